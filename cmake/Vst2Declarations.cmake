# Lays out the free VST 2.4 declarations in ORDALIX_VST2_DIR the way JUCE expects them.
include(AmendedCopy)

find_path(FST_HEADER_DIR fst.h PATHS /usr/include/pluginterfaces/fst NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ORDALIX_VST2_DIR "${PROJECT_BINARY_DIR}/vst2.4")
file(COPY "${FST_HEADER_DIR}/aeffect.h" "${FST_HEADER_DIR}/aeffectx.h"
     DESTINATION "${ORDALIX_VST2_DIR}/pluginterfaces/vst2.x")

# The package gives placeholder numbers to what it is unsure of. With those, a host's bypass switch would do nothing
# (JUCE tells the host that it handles bypass), no host would learn of the tail, of the stereo pairs or of a new delay,
# and surround layouts and time codes would be misread. These are the published numbers of every such name that JUCE's
# wrapper or our host uses: ordalix_vst2_numbers(<kind> <name>=<number>...), where a flag's number is its bit.
set(amendments)
function(ordalix_vst2_numbers kind)
    foreach(name_and_number ${ARGN})
        string(REPLACE "=" ", " numbered "${name_and_number}")
        string(REGEX REPLACE "=.*" "" name "${name_and_number}")
        list(APPEND amendments "FST_${kind}_UNKNOWN(${name})" "FST_${kind}(${numbered})")
    endforeach()
    set(amendments "${amendments}" PARENT_SCOPE)
endfunction()
ordalix_vst2_numbers(HOST_OPCODE IOChanged=13 VendorSpecific=35 UpdateDisplay=42)
ordalix_vst2_numbers(EFFECT_OPCODE
    SetBypass=44 GetTailSize=52 KeysRequired=57 GetNumMidiInputChannels=78 GetNumMidiOutputChannels=79)
ordalix_vst2_numbers(FLAG PinIsActive=0 PinIsStereo=1 PinUseSpeaker=2)
ordalix_vst2_numbers(SPEAKER
    ArrStereoSurround=2 ArrStereoCenter=3 ArrStereoSide=4 ArrStereoCLfe=5 Arr30Cine=6 Arr30Music=7 Arr31Cine=8
    Arr31Music=9 Arr40Cine=10 Arr40Music=11 Arr41Cine=12 Arr41Music=13 Arr50=14 Arr51=15 Arr60Cine=16 Arr60Music=17
    Arr61Cine=18 Arr61Music=19 Arr70Cine=20 Arr70Music=21 Arr71Cine=22 Arr71Music=23 Arr80Cine=24 Arr80Music=25
    Arr81Cine=26 Arr81Music=27
    C=3 Lfe=4 Ls=5 Rs=6 Lc=7 Rc=8 S=9 Sl=10 Sr=11 Tm=12 Tfl=13 Tfc=14 Tfr=15 Trl=16 Trc=17 Trr=18 Lfe2=19)
ordalix_vst2_numbers(CONSTANT
    Smpte24fps=0 Smpte25fps=1 Smpte2997fps=2 Smpte30fps=3 Smpte2997dfps=4 Smpte30dfps=5 SmpteFilm16mm=6 SmpteFilm35mm=7
    Smpte239fps=10 Smpte249fps=11 Smpte599fps=12 Smpte60fps=13)

# Every other placeholder is an error wherever it is used, so that none can reach a file: not a warning, which the
# Windows builds silence, and with no way of opting out. The notes that the header's authors left themselves as
# warnings become comments.
ordalix_amended_copy("${FST_HEADER_DIR}/fst.h" "${ORDALIX_VST2_DIR}/pluginterfaces/vst2.x/fst.h" ${amendments}
    "x __attribute__ ((deprecated))" "x __attribute__ ((unavailable (\"has no published number\")))"
    "#ifdef FST_DONT_DEPRECATE_UNKNOWN" "#if 0"
    EVERY "# warning" "//")
