#include "resources/Artwork.h"

#include <ArtworkData.h>

juce::Image loadArtwork(Art art) {
    switch (art) {
#define ORDALIX_ART(name, file, width, height)                                                                         \
    case Art::name:                                                                                                    \
        return juce::ImageCache::getFromMemory(ArtworkData::file##_png, ArtworkData::file##_pngSize);
#include "resources/ArtCatalogue.inc"
#undef ORDALIX_ART
    }
    return {};
}
