/*
 * Expands one catalogue into both an enum and a table of file names and sizes, so the two keep the
 * same order and an enumerator is also its entry's index.
 */
#pragma once

#include <array>
#include <cstddef>

/// The images of the plug-in, named for what they show.
enum class Art {
#define ORDALIX_ART(name, file, width, height) name,
#include "resources/ArtCatalogue.inc"
#undef ORDALIX_ART
};

struct ArtInfo {
    Art art;
    const char* fileName;
    int width, height;
};

inline constexpr std::array artCatalogue{
#define ORDALIX_ART(name, file, width, height) ArtInfo{Art::name, #file ".png", width, height},
#include "resources/ArtCatalogue.inc"
#undef ORDALIX_ART
};

constexpr const ArtInfo& infoOf(Art art) {
    return artCatalogue[static_cast<std::size_t>(art)];
}
