#pragma once

#include "resources/Artwork.h"

/// Decodes the artwork into the shared cache on another thread for as long as it lives. The first editor of a process
/// waits about as long for the window system and the list of fonts as the decoding takes, so the two had best overlap.
class ArtworkPreloader final : private juce::Thread {
public:
    ArtworkPreloader() : juce::Thread("Artwork") { startThread(); }

    ~ArtworkPreloader() override {
        signalThreadShouldExit();
        waitForThreadToExit(-1);
    }

private:
    ArtworkUse use;  // keeps what it decodes until the editor holds the cache too

    void run() override {
        for (const ArtInfo& image : artCatalogue)
            if (!threadShouldExit())
                loadArtwork(image.art);
    }
};
