#pragma once

#include "resources/Art.h"

#include <juce_graphics/juce_graphics.h>

/// Keeps the decoded artwork for as long as one of these lives, so that every editor of the plug-in file shares one
/// copy and the last to close lets it go. JUCE's own image cache would purge on a timer, which a host that unloads
/// the plug-in soon after closing its window stops from its own thread.
class ArtworkUse {
public:
    ArtworkUse();
    ~ArtworkUse();
    ArtworkUse(const ArtworkUse&) = delete;
    ArtworkUse& operator=(const ArtworkUse&) = delete;
};

/// Decodes an image, or shares the decoded one while an `ArtworkUse` lives; from any thread. The pixels may be shared:
/// copy the image before drawing on it.
juce::Image loadArtwork(Art art);
