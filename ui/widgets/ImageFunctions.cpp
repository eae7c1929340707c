/*
 * Makes recoloured copies of images: each public function hands its own colour rule to one shared
 * pixel loop.
 */
#include "ui/widgets/ImageFunctions.h"

namespace {

template <typename Recolour>
juce::Image recolourVisiblePixels(const juce::Image& source, Recolour recolour) {
    if (source.isNull())
        return {};
    // Copied images share their pixels, so without a real copy the writes below would change the
    // source too.
    juce::Image result = source.createCopy();
    const juce::Image::BitmapData pixels(result, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (const juce::Colour colour = pixels.getPixelColour(x, y); !colour.isTransparent())
                pixels.setPixelColour(x, y, recolour(colour));
    return result;
}

}  // namespace

// With an amount of 0.25, a channel of 200 becomes 200 / 1.25 = 160.
juce::Image makeImageDarker(const juce::Image& source, float amount) {
    return recolourVisiblePixels(source, [=](juce::Colour pixel) { return pixel.darker(amount); });
}

juce::Image makeImageBrighter(const juce::Image& source, float amount) {
    return recolourVisiblePixels(source, [=](juce::Colour pixel) { return pixel.brighter(amount); });
}

// Each pixel keeps its own alpha, so smooth edges stay smooth.
juce::Image tintImage(const juce::Image& source, juce::Colour colour) {
    return recolourVisiblePixels(source, [=](juce::Colour pixel) { return colour.withAlpha(pixel.getAlpha()); });
}
