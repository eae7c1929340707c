# Lays out the free VST 2.4 declarations in ORDALIX_VST2_DIR the way JUCE expects them.
include(AmendedCopy)

find_path(FST_HEADER_DIR fst.h PATHS /usr/include/pluginterfaces/fst NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ORDALIX_VST2_DIR "${PROJECT_BINARY_DIR}/vst2.4")
file(COPY "${FST_HEADER_DIR}/aeffect.h" "${FST_HEADER_DIR}/aeffectx.h"
     DESTINATION "${ORDALIX_VST2_DIR}/pluginterfaces/vst2.x")

# The package gives placeholder numbers to what it is unsure of. With those, a host's bypass switch would do nothing
# (JUCE tells the host that it handles bypass), and no host would learn of the tail or of the stereo pairs.
ordalix_amended_copy("${FST_HEADER_DIR}/fst.h" "${ORDALIX_VST2_DIR}/pluginterfaces/vst2.x/fst.h"
    "FST_EFFECT_OPCODE_UNKNOWN(SetBypass)" "FST_EFFECT_OPCODE(SetBypass, 44)"
    "FST_EFFECT_OPCODE_UNKNOWN(GetTailSize)" "FST_EFFECT_OPCODE(GetTailSize, 52)"
    "FST_FLAG_UNKNOWN(PinIsActive)" "FST_FLAG(PinIsActive, 0)"
    "FST_FLAG_UNKNOWN(PinIsStereo)" "FST_FLAG(PinIsStereo, 1)"
    "FST_FLAG_UNKNOWN(PinUseSpeaker)" "FST_FLAG(PinUseSpeaker, 2)"
    "# warning" "//")
