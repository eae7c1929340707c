# shellcheck shell=bash
# Shared by every script. Leaves the project's root as the working folder.

set -Eeuo pipefail
script=$(realpath "$0")
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/lib/packages.sh

readonly product="Ordalix Plug-in"
readonly library_folder="Velmora/$product/Lib"  # under XDG_DATA_HOME or Program Files
readonly built_vst="build/linux/Ordalix_artefacts/Release/VST/lib$product.so"  # with its symbols, for a profiler
readonly virtual_display=(xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24 -noreset')

say() {
    printf '\n== %s\n' "$*"
}

fail() {
    printf '%s: %s\n' "$0" "$*" >&2
    exit 1
}

trap 'fail "stopped, because this failed: $BASH_COMMAND"' ERR

# Prints the comment at the top of the running script.
usage() {
    sed -n '2,/^[^#]/s/^# \?//p' "$script" >&2
    exit 2
}

as_root() {
    if ((EUID == 0)); then
        "$@"
    else
        command -v sudo >/dev/null || fail "needs root or sudo to run: $*"
        sudo "$@"
    fi
}

# Runs apt-get as root. Another apt-get or dpkg may hold the package system meanwhile, as the daily update does soon after
# a new machine starts; then this says so and waits for it, up to half an hour. After the first try, which tells who
# holds a lock, apt-get waits for dpkg's locks itself, for the time that is left. For those of the package lists
# (update) and of the downloaded packages (install) it has no timeout, and it is tried again every few seconds.
apt_patience=1800  # seconds; shortened only by the test of this wait
apt_get() {
    local deadline=$((SECONDS + apt_patience)) lock_timeout=0 waiting=0 left errors
    until { errors=$(as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C \
        apt-get -o DPkg::Lock::Timeout=$lock_timeout "$@" 2>&1 >&3 </dev/null); } 3>&1; do
        left=$((deadline - SECONDS))
        if [[ $errors != *"Could not get lock"* ]] || ((left <= 0)); then
            printf '%s\n' "$errors" >&2
            return 1
        fi
        ((waiting)) || echo "Waiting for another program to let go of the package system. ${errors%%$'\n'*}" >&2
        waiting=1
        sleep $((left < 5 ? left : 5))
        # apt-get would wait for ever on a negative timeout.
        lock_timeout=$((deadline > SECONDS ? deadline - SECONDS : 0))
    done
    [[ -z $errors ]] || printf '%s\n' "$errors" >&2
}

# Installs those of the packages that are missing. One of another architecture than the machine's is named
# <package>:<architecture>, and that architecture is added first; the update then brings its package lists.
need() {
    command -v apt-get >/dev/null || fail "needs Debian 12, for these packages: $*"
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null || true) == installed* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    local architecture known
    for package in "${missing[@]}"; do
        [[ $package == *:* ]] || continue
        architecture=${package#*:}
        known=" $(dpkg --print-architecture) $(dpkg --print-foreign-architectures | xargs) "
        [[ $known != *" $architecture "* ]] || continue
        say "Adding the $architecture architecture"
        as_root dpkg --add-architecture "$architecture"
    done
    say "Installing ${missing[*]}"
    apt_get update -qq || echo "Some package lists could not be updated; trying those at hand." >&2
    apt_get install -qq -y --no-install-recommends "${missing[@]}" || fail "could not install ${missing[*]}"
}

# Unpacks a source package as build/sources/<folder>: need_source <folder> <package>
# A source list of our own, made from the machine's main suite, leaves the system's apt set-up alone.
need_source() {
    local folder=$PWD/build/sources/$1 package=$2 apt=$PWD/build/sources/apt
    [[ ! -d $folder ]] || return 0

    say "Fetching the source of $package"
    local options=(-qq -o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/parts"
        -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt" -o "APT::Sandbox::User=$(id -un)")
    rm -rf "$apt/download"
    mkdir -p "$apt"/{parts,lists/partial,download}
    # shellcheck disable=SC2016  # the fields are apt's
    apt-get indextargets --no-release-info --format 'deb-src $(REPO_URI) $(RELEASE) main' 'Component: main' \
        "Release: $(source /etc/os-release && echo "$VERSION_CODENAME")" | sort -u >"$apt/sources.list"
    (cd "$apt/download" && apt-get "${options[@]}" update && apt-get "${options[@]}" source "$package" >/dev/null) ||
        fail "could not fetch the source package $package"
    mv "$apt"/download/*/ "$folder"
}

need_tools_for() {
    case $1 in
    windows-x86) need "${windows_x86_packages[@]}" ;;
    windows-x64) need "${windows_x64_packages[@]}" ;;
    *) need "${linux_packages[@]}" ;;
    esac
    local entry
    if [[ $1 == windows-* ]]; then
        for entry in "${windows_source_packages[@]}"; do
            need_source "${entry%=*}" "${entry#*=}"
        done
    fi
}

# Builds some targets of a CMake preset, or all of them: build <preset> [<target>...]
build() {
    local preset=$1
    shift
    need_tools_for "$preset"
    say "Building $preset"
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build "build/$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${@:-all}"
}

# Builds the files that users get and puts them, stripped, in dist/<preset>.
stage() {
    build "$1" release_files
    rm -rf "dist/$1"
    cmake --install "build/$1" --prefix "dist/$1" --component release >/dev/null
}

# Runs a command on a screen of its own, which nobody's mouse disturbs.
on_virtual_display() {
    need "${display_packages[@]}"
    "${virtual_display[@]}" "$@"
}
