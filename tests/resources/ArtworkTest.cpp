/*
 * Loads the artwork and checks the sizes of the images and which of their pixels are covered. The
 * tests work on lists of rectangles that hold the covered pixels, moved to where a pad stands when
 * pads are compared with one another. The catalogue supplies the expected sizes, while the places
 * of the pads are written out here.
 */
#include "resources/Artwork.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace {

class Artwork : public testing::Test {
    juce::ScopedJuceInitialiser_GUI juceForTheImageCache;
};

// Both pictures share one top left corner, so a pad lights up without moving.
struct PlacedPad {
    Art unlit, lit;
    int x, y;
};

constexpr PlacedPad pads[] = {
    {Art::padRoll, Art::padRollLit, 91, 70},
    {Art::padTrans, Art::padTransLit, 128, 48},
    {Art::padAdd, Art::padAddLit, 178, 45},
    {Art::padRevDelay, Art::padRevDelayLit, 222, 48},
    {Art::padOffset, Art::padOffsetLit, 252, 70},
    {Art::padKick, Art::padKickLit, 91, 216},
    {Art::padSnare, Art::padSnareLit, 128, 241},
    {Art::padClap, Art::padClapLit, 178, 254},
    {Art::padHihat, Art::padHihatLit, 222, 241},
    {Art::padCymbal, Art::padCymbalLit, 252, 217},
    {Art::padMod, Art::padModLit, 480, 70},
    {Art::padEcho, Art::padEchoLit, 517, 48},
    {Art::padNoise, Art::padNoiseLit, 567, 45},
    {Art::padSpiralUp, Art::padSpiralUpLit, 611, 48},
    {Art::padReverbUp, Art::padReverbUpLit, 641, 70},
    {Art::padHpf, Art::padHpfLit, 480, 217},
    {Art::padLpf, Art::padLpfLit, 517, 241},
    {Art::padZip, Art::padZipLit, 567, 254},
    {Art::padSpiralDown, Art::padSpiralDownLit, 611, 241},
    {Art::padReverbDown, Art::padReverbDownLit, 641, 216},
};

/// The pixels that are not wholly transparent, which are the ones that take a click.
juce::RectangleList<int> coveredArea(Art art, int left = 0, int top = 0) {
    const juce::Image image = loadArtwork(art);
    juce::RectangleList<int> area;
    // One step of 255 is the least alpha above zero, so even the faintest pixel counts as covered.
    image.createSolidAreaMask(area, 1 / 255.0f);
    area.offsetAll(left, top);
    return area;
}

TEST_F(Artwork, EveryImageDecodesAtItsSizeAndShowsSomething) {
    for (const ArtInfo& info : artCatalogue) {
        SCOPED_TRACE(info.fileName);
        const juce::Image image = loadArtwork(info.art);
        EXPECT_EQ(image.getWidth(), info.width);
        EXPECT_EQ(image.getHeight(), info.height);
        EXPECT_FALSE(coveredArea(info.art).isEmpty());
    }
}

TEST_F(Artwork, EachPadCoversItsMiddleAndItsLampButNoOtherPad) {
    juce::RectangleList<int> taken;
    for (const auto& [unlit, lit, x, y] : pads) {
        const ArtInfo& info = infoOf(unlit);
        SCOPED_TRACE(info.fileName);
        const auto area = coveredArea(unlit, x, y);
        EXPECT_TRUE(area.containsPoint(x + info.width / 2, y + info.height / 2));
        EXPECT_FALSE(area.intersects(taken));
        // Added after the overlap check, or the pad would collide with itself. Each pair of pads
        // is thus compared once.
        taken.add(area);

        // What is left of the lit picture after taking away the unlit one would be light outside
        // the area that takes the click.
        auto strayLight = coveredArea(lit, x, y);
        strayLight.subtract(area);
        EXPECT_TRUE(strayLight.isEmpty());
    }
}

TEST_F(Artwork, HitAreasAreWholeRectangles) {
    const std::pair<Art, juce::Rectangle<int>> cases[] = {
        {Art::knobHitArea, {50, 50, 60, 60}}, {Art::pushHitArea, {0, 0, 65, 16}}, {Art::rotHitArea, {0, 0, 16, 65}}};
    for (const auto& [art, expected] : cases) {
        SCOPED_TRACE(infoOf(art).fileName);
        EXPECT_TRUE(coveredArea(art).getBounds() == expected);
        // The bounds alone would also fit a shape with holes or missing corners.
        EXPECT_TRUE(coveredArea(art).containsRectangle(expected));
    }
}

}  // namespace
