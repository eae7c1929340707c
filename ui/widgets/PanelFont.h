#pragma once

#include <juce_graphics/juce_graphics.h>

/// The font of all text on the panel: Arial, else Liberation Sans, which has the same metrics, else the default sans.
juce::Font panelFont(float height, juce::Font::FontStyleFlags style = juce::Font::plain);
