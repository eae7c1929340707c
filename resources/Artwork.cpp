/*
 * Decodes the embedded PNGs and keeps the results in one cache while any `ArtworkUse` lives. One
 * mutex guards both the count of users and the images. Decoding happens between two short locks,
 * so what the first lock saw has to be checked again under the second.
 */
#include "resources/Artwork.h"

#include <ArtworkData.h>

#include <mutex>

namespace {

struct ArtworkCache {
    std::mutex mutex;
    int users = 0;
    std::array<juce::Image, artCatalogue.size()> images;
};

ArtworkCache& cache() {
    static ArtworkCache shared;
    return shared;
}

juce::Image decode(Art art) {
    switch (art) {
#define ORDALIX_ART(name, file, width, height)                                                                         \
    case Art::name:                                                                                                    \
        return juce::ImageFileFormat::loadFrom(ArtworkData::file##_png, ArtworkData::file##_pngSize);
#include "resources/ArtCatalogue.inc"
#undef ORDALIX_ART
    }
    return {};
}

}  // namespace

ArtworkUse::ArtworkUse() {
    const std::scoped_lock lock(cache().mutex);
    ++cache().users;
}

ArtworkUse::~ArtworkUse() {
    ArtworkCache& shared = cache();
    // Declared before the lock, and so destroyed after it: the mutex is free again by the time the
    // images go.
    std::array<juce::Image, artCatalogue.size()> released;  // freed outside the lock
    const std::scoped_lock lock(shared.mutex);
    if (--shared.users == 0)
        std::swap(released, shared.images);
}

juce::Image loadArtwork(Art art) {
    ArtworkCache& shared = cache();
    // Only the address is taken here; the image behind it may be read or set only under the lock.
    juce::Image& cached = shared.images[static_cast<std::size_t>(art)];
    {
        const std::scoped_lock lock(shared.mutex);
        if (cached.isValid())
            return cached;
    }

    // Decoded without the lock, so that two threads that want different images need not wait for each other.
    juce::Image decoded = decode(art);
    const std::scoped_lock lock(shared.mutex);
    // The last user may have left during the decoding. An image stored now would have nobody to
    // release it.
    if (shared.users == 0)
        return decoded;
    // Another thread may have stored the same image meanwhile; the first one stays, so that
    // callers share one copy.
    if (!cached.isValid())
        cached = decoded;
    return cached;
}
