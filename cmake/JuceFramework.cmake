# Declares the plug-in to JUCE. The `Ordalix` target holds JUCE's modules and nothing of ours, so that they are compiled
# once per configuration; our libraries and tests use them through `ordalix_juce`.

include(JuceCopy)
if(MINGW)
    include(JuceForMinGW)
endif()

include(Vst2Declarations)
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
    JUCE_VST3_CAN_REPLACE_VST2=0
    # Shared memory images would have JUCE swap the host's X error handler for its own while it tries them.
    JUCE_USE_XSHM=0)
target_link_libraries(Ordalix PRIVATE juce::juce_audio_utils)

if(MINGW)
    target_link_libraries(Ordalix PRIVATE ordalix_image_codecs)
    foreach(target Ordalix Ordalix_VST Ordalix_VST3 Ordalix_Standalone)
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpermissive -w>)
    endforeach()
endif()

# A VST 2.4 host is told version 1.0.1 as the decimal number 101. Given as a macro, JUCE would warn about that number.
file(CONFIGURE OUTPUT "${ORDALIX_VST2_DIR}/DecimalVersion.h" CONTENT [[
#undef JucePlugin_VersionCode
enum { JucePlugin_VersionCode = @PROJECT_VERSION_MAJOR@@PROJECT_VERSION_MINOR@@PROJECT_VERSION_PATCH@ };
#define JUCE_VST_RETURN_HEX_VERSION_NUMBER_DIRECTLY 1
]])
target_compile_options(Ordalix_VST PRIVATE -include "${ORDALIX_VST2_DIR}/DecimalVersion.h")

add_library(ordalix_juce INTERFACE)
target_link_libraries(ordalix_juce INTERFACE Ordalix)
target_compile_definitions(ordalix_juce INTERFACE $<TARGET_PROPERTY:Ordalix,COMPILE_DEFINITIONS>)
target_include_directories(ordalix_juce SYSTEM INTERFACE $<TARGET_PROPERTY:Ordalix,INCLUDE_DIRECTORIES>)
