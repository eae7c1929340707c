set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Everything ends up in a shared object, and two plug-in files in one host must not share symbols.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# No fused multiply-add, so that a project sounds the same on every processor.
add_compile_options(-ffp-contract=off)

# JUCE names libraries that a plug-in never calls, and a user should not have to install those.
add_link_options(LINKER:--as-needed)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # With relative paths, every checkout shares one cache.
    set(launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
                 CCACHE_SLOPPINESS=time_macros "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

set(ORDALIX_SANITIZERS "" CACHE STRING "Value for -fsanitize=, or empty")
if(ORDALIX_SANITIZERS)
    set(CMAKE_CXX_FLAGS_DEBUG "-g1")
    add_compile_options(-fsanitize=${ORDALIX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ORDALIX_SANITIZERS})
endif()

# Linked privately by every target of our own.
add_library(ordalix_settings INTERFACE)
target_include_directories(ordalix_settings INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(ordalix_settings INTERFACE -Wall -Wextra -Werror)

# A static library of our own: ordalix_add_library(<name> SOURCES <files> [USES <targets>])
function(ordalix_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ordalix_settings PUBLIC ${arg_USES})
endfunction()
