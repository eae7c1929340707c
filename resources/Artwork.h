#pragma once

#include "resources/Art.h"

#include <juce_graphics/juce_graphics.h>

/// The pixels are shared through JUCE's image cache: copy the image before drawing on it.
juce::Image loadArtwork(Art art);
