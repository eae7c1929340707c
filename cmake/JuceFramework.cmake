# Declares the plug-in to JUCE. The `Ordalix` target holds JUCE's modules and nothing of ours, so that they are compiled
# once per configuration; our libraries and tests use them through `ordalix_juce`.

find_package(JUCE CONFIG REQUIRED)

# JUCE looks for the VST 2.4 declarations in pluginterfaces/vst2.x.
find_path(FST_HEADER_DIR fst.h PATHS /usr/include/pluginterfaces/fst NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ORDALIX_VST2_DIR "${PROJECT_BINARY_DIR}/vst2")
file(MAKE_DIRECTORY "${ORDALIX_VST2_DIR}/pluginterfaces")
file(CREATE_LINK "${FST_HEADER_DIR}" "${ORDALIX_VST2_DIR}/pluginterfaces/vst2.x" SYMBOLIC)
juce_set_vst2_sdk_path("${ORDALIX_VST2_DIR}")

juce_add_plugin(Ordalix
    PRODUCT_NAME "Ordalix Plug-in"
    DESCRIPTION "Ordalix Plug-in"
    COMPANY_NAME "Velmora Corporation"
    BUNDLE_ID com.velmora.ordalix
    PLUGIN_MANUFACTURER_CODE Vlmr
    PLUGIN_CODE bg3g
    FORMATS VST VST3 Standalone)

target_compile_definitions(Ordalix PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_VST3_CAN_REPLACE_VST2=0)
target_link_libraries(Ordalix PRIVATE juce::juce_audio_utils)

add_library(ordalix_juce INTERFACE)
target_link_libraries(ordalix_juce INTERFACE Ordalix)
target_compile_definitions(ordalix_juce INTERFACE $<TARGET_PROPERTY:Ordalix,COMPILE_DEFINITIONS>)
target_include_directories(ordalix_juce SYSTEM INTERFACE $<TARGET_PROPERTY:Ordalix,INCLUDE_DIRECTORIES>)

# The plug-in files need the processor's factory before they link.
set_target_properties(Ordalix_VST Ordalix_VST3 Ordalix_Standalone Ordalix_All PROPERTIES EXCLUDE_FROM_ALL ON)
