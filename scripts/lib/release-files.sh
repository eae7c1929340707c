# shellcheck shell=bash
# Checks of the files staged in dist/.

# expect <file> <what> <expected> <found>
expect() {
    [[ $3 == "$4" ]] || fail "$1: $2 should be '$3' but is '$4'"
}

# Sorts its input lines into one line.
in_one_line() {
    LC_ALL=C sort | xargs
}

# Prints those of its input lines that are none of the alternatives in $1.
all_but() {
    { grep -viEx "$1" || true; } | in_one_line
}

# check_elf <file> [<exports>]
check_elf() {
    local allowed='(libc|libm|libgcc_s|libstdc\+\+|ld-linux-x86-64|libz|libpng16|libjpeg|libfreetype)\.so.*'
    [[ $1 == *.so ]] || allowed+='|libasound\.so.*'
    [[ -f $1 ]] || fail "$1 is missing"
    expect "$1" "its symbol table" "" "$(readelf -SW "$1" | awk '/\.symtab/')"
    expect "$1" "the list of needless libraries" "" \
        "$(objdump -p "$1" | awk '$1 == "NEEDED" {print $2}' | all_but "$allowed")"
    (($# < 2)) || expect "$1" "the list of exports" "$2" "$(nm -D --defined-only -j "$1" | in_one_line)"
}

check_linux_files() {
    check_elf "dist/linux/$product.so" "VSTPluginMain main"
    check_elf "dist/linux/$product.vst3/Contents/x86_64-linux/$product.so" "GetPluginFactory ModuleEntry ModuleExit"
    check_elf "dist/linux/$product"
    check_elf dist/linux/Lib/libordalixhid.so
    check_elf dist/linux/Lib/libPlenoscan.so
    echo "dist/linux: stripped, with the right exports and libraries"
}

# check_pe <processor> <file> [<exports>]
check_pe() {
    local -A formats=([i686]=pei-i386 [x86_64]=pei-x86-64)
    local own='advapi32|comdlg32|dxgi|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|shell32|shlwapi|user32|version'
    own+='|wininet|winmm|ws2_32|wsock32'
    local headers
    headers=$("$1-w64-mingw32-objdump" -p "$2")
    expect "$2" "the machine type" "${formats[$1]}" "$(awk '/file format/ {print $NF}' <<<"$headers")"
    expect "$2" "its symbol table" "" "$("$1-w64-mingw32-nm" "$2" 2>/dev/null | tail -1)"
    expect "$2" "the list of imports from outside Windows" "" \
        "$(awk '/DLL Name:/ {print $3}' <<<"$headers" | all_but "($own)\.dll")"
    (($# < 3)) || expect "$2" "the list of exports" "$3" \
        "$(sed -n '/Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[.*\] //p' <<<"$headers" | in_one_line)"
}

# check_windows_files <preset> <processor> <folder in the VST3 bundle>
check_windows_files() {
    check_pe "$2" "dist/$1/$product.dll" "VSTPluginMain main"
    check_pe "$2" "dist/$1/$product.vst3/Contents/$3/$product.vst3" "ExitDll GetPluginFactory InitDll"
    check_pe "$2" "dist/$1/$product.exe"
    check_pe "$2" "dist/$1/Lib/ordalixhid.dll"
    check_pe "$2" "dist/$1/Lib/Plenoscan.dll"
    echo "dist/$1: stripped, with the right machine type, exports and imports"
}
