#pragma once

#include <juce_graphics/juce_graphics.h>

// The three variants are new images with the source's format and alpha. An empty source gives an empty image.

/// Every colour channel divided by 1 + `amount`.
juce::Image makeImageDarker(const juce::Image& source, float amount);

/// Every colour channel's distance from full brightness divided by 1 + `amount`.
juce::Image makeImageBrighter(const juce::Image& source, float amount);

/// The source's shape in one colour. The colour's own alpha plays no part.
juce::Image tintImage(const juce::Image& source, juce::Colour colour);

inline constexpr float pressedDarkening = 0.25f;  // how buttons show a press: channels at 80 %
inline constexpr float hoverBrightening = 0.2f;   // for the buttons that light up under the pointer

/// False where the image is fully transparent, and outside it.
inline bool coversPoint(const juce::Image& image, int x, int y) {
    return !image.getPixelAt(x, y).isTransparent();
}

inline const juce::Image& imageOr(const juce::Image& wanted, const juce::Image& fallback) {
    return wanted.isValid() ? wanted : fallback;
}
