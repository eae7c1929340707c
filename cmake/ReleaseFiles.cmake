# The files that users get: what they export, and where `cmake --install --component release` stages them.

get_target_property(product Ordalix JUCE_PRODUCT_NAME)

add_custom_target(release_files)
add_dependencies(release_files Ordalix_All companion_libraries)

if(WIN32)
    # Older hosts look for `main`, which JUCE leaves out under MinGW.
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/Ordalix_VST.def" CONTENT "EXPORTS\nVSTPluginMain\nmain=VSTPluginMain\n")
    target_sources(Ordalix_VST PRIVATE "${PROJECT_BINARY_DIR}/Ordalix_VST.def")

    # Hosts look for GetPluginFactory without the "@0" of its 32-bit calling convention.
    target_link_options(Ordalix_VST3 PRIVATE LINKER:--kill-at)
else()
    # Hidden visibility is not enough: the standard library's templates would still be exported, and some of them would
    # keep the file from ever being unloaded.
    function(export_only target)
        set(script "${PROJECT_BINARY_DIR}/${target}.exports")
        file(CONFIGURE OUTPUT "${script}" CONTENT "{ global: ${ARGN}; local: *; };\n")
        target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
    endfunction()

    export_only(Ordalix_VST VSTPluginMain main)
    export_only(Ordalix_VST3 GetPluginFactory ModuleEntry ModuleExit)
endif()

# Stages a stripped copy. install(TARGETS) could not rename it.
function(stage target path)
    cmake_path(GET path FILENAME name)
    cmake_path(GET path PARENT_PATH folder)
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION "./${folder}" RENAME "${name}" COMPONENT release)
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${CMAKE_INSTALL_PREFIX}/${path}\" COMMAND_ERROR_IS_FATAL ANY)"
            COMPONENT release)
endfunction()

if(NOT WIN32)
    set(bundled_file "${JUCE_TARGET_ARCHITECTURE}-linux/${product}.so")
elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(bundled_file "x86_64-win/${product}.vst3")
else()
    set(bundled_file "x86-win/${product}.vst3")
endif()

stage(Ordalix_VST "${product}${CMAKE_SHARED_MODULE_SUFFIX}")
stage(Ordalix_VST3 "${product}.vst3/Contents/${bundled_file}")
stage(Ordalix_Standalone "${product}${CMAKE_EXECUTABLE_SUFFIX}")
stage(ordalix_hid_library "Lib/$<TARGET_FILE_NAME:ordalix_hid_library>")
stage(ordalix_counter_library "Lib/$<TARGET_FILE_NAME:ordalix_counter_library>")
