# Stands in for find_package(JUCE) in the Windows builds, and adds `ordalix_image_codecs`, which JUCE needs there.
include(AmendedCopy)
include(ExternalProject)

file(GLOB juce_config /usr/lib/*/cmake/JUCE-7.0.5/JUCEConfig.cmake)
if(NOT juce_config)
    message(FATAL_ERROR "JUCE 7.0.5 (Debian's juce-modules-source) is not installed")
endif()
cmake_path(GET juce_config PARENT_PATH juce_config_dir)
set(juce_modules /usr/share/juce/modules)
set(juce_copy "${PROJECT_BINARY_DIR}/juce")

file(COPY "${juce_modules}" DESTINATION "${juce_copy}"
     PATTERN juce_win32_ComSmartPtr.h EXCLUDE PATTERN juce_JPEGLoader.cpp EXCLUDE
     PATTERN juce_win32_Windowing.cpp EXCLUDE)

# JUCE's own __uuidof must take expressions as well as types. It must also know the interfaces of the system's headers:
# it would ask for those with an id of zero. Both word sizes take this road, so that the build we run tests it.
set(file juce_core/native/juce_win32_ComSmartPtr.h)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    "(JUCE_MINGW && JUCE_32BIT)" "JUCE_MINGW"
    "UUIDGetter<x>::get()" "UUIDGetter<__typeof(x)>::get()"
    "jassertfalse; return {};" "return __mingw_uuidof<Type>();")

# Windows has a `boolean` already.
set(file juce_graphics/image_formats/juce_JPEGLoader.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    "JUCE_WINDOWS && (JUCE_MSVC || JUCE_CLANG)" "JUCE_WINDOWS")

# JUCE holds every repaint back until the display's next vertical blank. Where none is reported, as under Wine, the
# panel would keep its first picture for ever; Windows gathers repaints by itself.
set(file juce_gui_basics/native/juce_win32_Windowing.cpp)
set(deferral "deferredRepaints.add ((area.toDouble() * getPlatformScaleFactor()).getSmallestIntegerContainer())")
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    "${deferral}" "${deferral}, dispatchDeferredRepaints()")

# The package's version check refuses a 32-bit target, and its module folder is fixed.
ordalix_amended_copy("${juce_config}" "${juce_copy}/JUCEConfig.cmake"
    "${juce_modules}" "${juce_copy}/modules"
    "\${CMAKE_CURRENT_LIST_DIR}" "${juce_config_dir}")
include("${juce_copy}/JUCEConfig.cmake")

set(codecs "${PROJECT_BINARY_DIR}/codecs")
set(codec_sources "${PROJECT_SOURCE_DIR}/build/sources")

# Builds one static library with its own CMake files: add_codec(<name> <target> <library file> <options>...)
function(add_codec name target library)
    if(NOT EXISTS "${codec_sources}/${name}")
        message(FATAL_ERROR "The source of ${name} is missing; scripts/build fetches it")
    endif()
    ExternalProject_Add(${name}
        SOURCE_DIR "${codec_sources}/${name}"
        BINARY_DIR "${codecs}/${name}"
        CMAKE_ARGS "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}" -DCMAKE_BUILD_TYPE=Release
                   "-DCMAKE_INSTALL_PREFIX=${codecs}" ${ARGN}
        BUILD_COMMAND "${CMAKE_COMMAND}" --build . --target ${target}
        BUILD_BYPRODUCTS "${codecs}/${name}/${library}"
        INSTALL_COMMAND ""
        LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
    add_dependencies(ordalix_image_codecs ${name})
    target_include_directories(ordalix_image_codecs SYSTEM INTERFACE "${codec_sources}/${name}" "${codecs}/${name}")
    target_link_libraries(ordalix_image_codecs INTERFACE "${codecs}/${name}/${library}")
endfunction()

add_library(ordalix_image_codecs INTERFACE)
add_codec(libpng png_static libpng16.a -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF)
add_codec(libjpeg jpeg-static libjpeg.a -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF)
target_link_libraries(ordalix_image_codecs INTERFACE z)
