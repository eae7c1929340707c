/*
 * Checks functions that return a recoloured copy of an image, using pixels of known colour and
 * opacity. The copy keeps alpha and format, the source stays as it was, and an empty image gives
 * an empty one.
 */
#include "ui/widgets/ImageFunctions.h"

#include "tests/support/Rendering.h"

using juce::Colour;

namespace {

/// An opaque, a half-transparent and a transparent pixel.
juce::Image threePixels(Colour colour) {
    // The image starts out cleared, so the third pixel needs no call to be transparent.
    juce::Image image(juce::Image::ARGB, 3, 1, true);
    image.setPixelAt(0, 0, colour);
    image.setPixelAt(1, 0, colour.withAlpha(juce::uint8{128}));
    return image;
}

}  // namespace

TEST(ImageFunctions, ChangeTheColoursOfACopyAndKeepItsAlpha) {
    const Colour orange(200, 100, 0), green(55, 255, 0);
    const juce::Image source = threePixels(orange);
    // Darkening divides by 1 + amount: 200 / 1.25 = 160. Brightening divides the distance to 255
    // instead: 255 - 200 / 2 = 155. The tint's own alpha of 0x40 is ignored.
    const std::pair<juce::Image, Colour> cases[] = {
        {makeImageDarker(source, 0.25f), Colour(160, 80, 0)},
        {makeImageDarker(source, 1.5f), Colour(80, 40, 0)},
        {makeImageBrighter(threePixels(green), 1.0f), Colour(155, 255, 127)},
        {tintImage(source, Colour(0x40a0ff00)), Colour(0xffa0ff00)},
    };
    for (const auto& [image, expected] : cases) {
        EXPECT_EQ(image.getPixelAt(0, 0), expected);
        const Colour half = image.getPixelAt(1, 0);
        EXPECT_EQ(half.getAlpha(), 128);
        EXPECT_NEAR(half.getRed(), expected.getRed(), 3);  // stored premultiplied, so with a bit less
        EXPECT_EQ(image.getPixelAt(2, 0), Colour());
    }
    // Copies of a juce::Image share their pixels, so changing them without duplicating first would
    // show up here.
    EXPECT_EQ(source.getPixelAt(0, 0), orange);
}

TEST(ImageFunctions, KeepTheFormatOfAnImageWithoutAlpha) {
    const juce::Image darker =
        makeImageDarker(solidImage(3, 2, Colour(200, 100, 0)).convertedToFormat(juce::Image::RGB), 0.25f);
    EXPECT_TRUE(darker.isRGB());
    EXPECT_EQ(darker.getPixelAt(2, 1), Colour(160, 80, 0));
}

TEST(ImageFunctions, GiveAnEmptyImageForAnEmptyOne) {
    EXPECT_TRUE(makeImageDarker({}, 0.25f).isNull());
    EXPECT_TRUE(makeImageBrighter({}, 0.2f).isNull());
    EXPECT_TRUE(tintImage({}, juce::Colours::red).isNull());
}
