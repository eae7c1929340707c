# Adds `ordalix_image_codecs`, which JUCE needs in the Windows builds.
include(ExternalProject)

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
