/*
 * Checks the display widgets by what they draw and, for the digits and the peak meter, by the
 * callbacks they send. Small marked images stand in for the digits' segments, so a rendering can
 * be turned back into segment letters. The meter's timer callback is called by hand, which lets
 * its decay run without waiting. The ring and the guide lines are checked at single pixels on both
 * sides of their edges.
 */
#include "resources/Artwork.h"
#include "tests/ui/widgets/WidgetRig.h"
#include "ui/widgets/WidgetAssistLine.h"
#include "ui/widgets/WidgetBlinkDigits.h"
#include "ui/widgets/WidgetPeakMeter.h"
#include "ui/widgets/WidgetRingSection.h"

namespace {

struct DisplayLog : CallLog, WidgetBlinkDigits::Listener, WidgetPeakMeter::Listener {
    void blinkDigitsDragStarted() override { note("start"); }
    void blinkDigitsDragEnded() override { note("end"); }
    void blinkDigitsDoubleClicked() override { note("double"); }
    void blinkDigitsStepped(int steps, bool isDrag) override { note(isDrag ? "drag" : "wheel", steps); }
    void peakMeterLevelChanged(WidgetPeakMeter*, int level) override { note(juce::String(level)); }
};

// Each segment's image is one pixel of the top row.
struct Digits : testing::Test {
    Digits() {
        WidgetBlinkDigits::SegmentImages images;
        for (int x = 0; juce::Image & image : images)
            image = imageWithPatch(18, 25, {x++, 0, 1, 1}, red);
        digits.setSegmentImages(images, solidImage(6, 5, red), pitch);
        show(digits, 60, 29);
        digits.addListener(&log);
    }

    /// The letters of the segments that are drawn, digit by digit.
    std::string drawnSegments() {
        const juce::Image image = render(digits);
        std::string drawn = "|";
        // The step expression adds the closing bar after each digit, so a blank digit leaves two
        // bars side by side.
        for (int digit = 0; digit < 3; ++digit, drawn += '|')
            for (int segment = 0; segment < 7; ++segment)
                if (image.getPixelAt(digit * pitch + segment, 0) == red)
                    drawn += static_cast<char>('a' + segment);
        return drawn;
    }

    static constexpr int pitch = 20;
    DisplayLog log;
    WidgetBlinkDigits digits{"Tempo"};
};

}  // namespace

TEST_F(Digits, ShowsTextRightAlignedOrOneDigitAtATime) {
    constexpr int whole = WidgetBlinkDigits::wholeDisplay;
    // The rows build on one another, as each changes the display that the row before it left. Text
    // for the whole display is cut after three characters, so "1234" shows 123. With a position
    // only the first character counts: "76" at 1 puts a 7 in the middle digit. Positions 3 and -1
    // change nothing, and a character without a shape, such as the question mark, is blank.
    const std::tuple<const char*, int, const char*> sequence[] = {{"98", whole, "||abcdfg|abcdefg|"},
                                                                  {"1234", whole, "|bc|abdeg|abcdg|"},
                                                                  {"76", 1, "|bc|abc|abcdg|"},
                                                                  {"", 2, "|bc|abc||"},
                                                                  {"8", 3, "|bc|abc||"},
                                                                  {"8", -1, "|bc|abc||"},
                                                                  {"456", whole, "|bcfg|acdfg|acdefg|"},
                                                                  {"-0.", whole, "|g|abcdef||"},
                                                                  {"bB?", whole, "|cdefg|cdefg||"},
                                                                  {"", whole, "||||"}};
    for (const auto& [text, position, expected] : sequence) {
        digits.setText(text, position);
        EXPECT_EQ(drawnSegments(), expected) << text;
    }
}

TEST_F(Digits, OnlyTheDotsStayWhileDarkOrDisabled) {
    digits.setText("888", WidgetBlinkDigits::wholeDisplay);
    digits.startBlinkingDark();
    digits.setIndicators(WidgetBlinkDigits::dotAfterSecondDigit);
    // The dots lie one pitch apart: 16 after the first digit and 16 + 20 = 36 after the second.
    // The size of 6 by 5 is that of the dot's image.
    EXPECT_EQ(drawnArea(digits), juce::Rectangle(36, 24, 6, 5));
    digits.setBlinkPhase(true);
    EXPECT_EQ(drawnSegments(), "|abcdefg|abcdefg|abcdefg|");
    // The blink is in its lit phase here, so it is being disabled that hides the segments.
    digits.setEnabled(false);
    digits.setIndicators(WidgetBlinkDigits::dotAfterFirstDigit);
    EXPECT_EQ(drawnArea(digits), juce::Rectangle(16, 24, 6, 5));
}

TEST_F(Digits, StepEveryTenPixelsAndEveryTurnOfTheWheel) {
    SyntheticMouse mouse(digits, {59, 28});
    // Each drag goes on from the one before. Of the 25 pixels upwards 20 make two steps and 5
    // remain, 4 more make 9, and 1 more completes a step. The 19 downwards make one step back and
    // leave 9.
    mouse.press().drag(0, -25).drag(0, -4).drag(0, -1).drag(0, 19);
    EXPECT_TRUE(hidesPointer(digits));
    mouse.release();
    EXPECT_FALSE(hidesPointer(digits));
    EXPECT_EQ(log.take(), "start, drag 2, drag 1, drag -1, end");

    // The wheel drops the nine pixels that are left over.
    mouse.wheel(0.0f, 1.0f).wheel(0.1f).wheel(-4.0f).press().drag(0, 9).release();
    EXPECT_EQ(log.take(), "wheel 1, wheel -1, start, end");
    mouse.doubleClick();
    EXPECT_EQ(log.take(), "start, end, start, end, double");
}

TEST(PeakMeter, HoldsItsPeakAndFallsAStepAtATime) {
    constexpr int timer = WidgetPeakMeter::TIMER_PEAK_DECAY;
    DisplayLog log;
    WidgetPeakMeter meter("Peak");
    meter.addListener(&log);
    meter.setLevel(5);
    EXPECT_EQ(meter.getTimerInterval(timer), 200);
    meter.timerCallback(timer);
    // Only the falling steps are reported. The rise to 6 does not appear in the log, which goes
    // from 4 to the 5 of the next tick.
    meter.setLevel(6);

    // Stopped by hand, so that a running timer afterwards can only mean that setLevel() has
    // started it again.
    meter.stopTimer(timer);
    meter.setLevel(3);
    EXPECT_FALSE(meter.isTimerRunning(timer)) << "a lower level must not prolong the hold";
    // A level equal to the peak does start the hold again.
    meter.setLevel(6);
    // The timer has to stop by itself at 0. The limit of 30 ticks keeps the test from hanging if
    // it does not.
    for (int tick = 0; tick < 30 && meter.isTimerRunning(timer); ++tick)
        meter.timerCallback(timer);
    EXPECT_EQ(log.take(), "4, 5, 4, 3, 2, 1, 0");
}

TEST(PeakMeter, TurnsFromGreenThroughYellowToRed) {
    WidgetPeakMeter meter("Peak");
    meter.setFrames(solidImage(4, 8, white));
    show(meter, 4, 8);
    // The white frame takes on the level's colour. Levels 0 and 21 draw nothing, and the colour
    // changes between neighbours at 7 and 8 and at 19 and 20.
    for (const auto& [level, argb] :
         {std::pair{0, 0u}, {7, 0xffa0ff00}, {8, 0xffffe000}, {19, 0xffff8800}, {20, 0xffff0000}, {21, 0u}}) {
        meter.setLevel(level);
        EXPECT_EQ(pixelOf(meter, 1, 1), juce::Colour(argb)) << "level " << level;
    }
    EXPECT_FALSE(meter.hitTest(1, 1));
}

TEST(RingSection, DimsItsQuadrantsButNotItsCentre) {
    const auto quadrant = [](juce::Colour colour) { return solidImage(151, 151, colour); };
    WidgetRingSection ring("Ring");
    ring.setImages(quadrant(red), quadrant(green), quadrant(blue), quadrant(yellow), solidImage(20, 20, white));
    show(ring, 302, 302);
    // The quadrants are 151 pixels wide, so 150 is the last pixel of one and 151 the first of the
    // next.
    for (const auto& [x, y, colour] :
         {std::tuple{150, 150, red}, {151, 150, green}, {150, 151, blue}, {151, 151, yellow}})
        EXPECT_EQ(pixelOf(ring, x, y), colour);
    ring.setAllOpacities(0.0f);
    EXPECT_EQ(drawnArea(ring), juce::Rectangle(18, 17, 20, 20));
    EXPECT_EQ(pixelOf(ring, 20, 20), white);
    EXPECT_FALSE(ring.hitTest(20, 20));
}

TEST(AssistLine, DrawsItsGuidesFromTheThumbsInTheSectionsColour) {
    using enum WidgetAssistLine::ColourPreset;
    WidgetAssistLine line("Assist");
    show(line, 160, 160);
    // They cross at the pixel before (3 + 47, 62 + 47), and start at 8 + 14.
    line.setVerticalLine(true, 3.0f, 8.0f);
    line.setHorizontalLine(false, 62.0f, 8.0f);
    const juce::Image background = loadArtwork(Art::assistBackground);

    const std::pair<WidgetAssistLine::ColourPreset, juce::uint32> presets[] = {{rhythmNeutral, 0xffffffff},
                                                                               {rhythmActive, 0xfffe7b14},
                                                                               {sceneNeutral, 0xffffffff},
                                                                               {sceneBuildUp, 0xffe9989b},
                                                                               {sceneBreakDown, 0xff00ffff}};
    for (const auto& [preset, argb] : presets) {
        line.setColourPreset(preset);
        const juce::Image image = render(line);
        // Rows 25 and 26 would be a gap if this line were dashed like the other one, so they show
        // that it is solid. Rows 22 and 132 are its ends.
        for (const int y : {22, 25, 26, 132})
            EXPECT_EQ(image.getPixelAt(49, y), juce::Colour(argb)) << "row " << y;
        // The dashes are 3 pixels long with gaps of 2, counted from the start at 22: columns 72 to
        // 74 are drawn, 75 and 76 are not.
        for (int x = 72; x < 130; ++x)
            EXPECT_EQ(image.getPixelAt(x, 108) == juce::Colour(argb), (x - 22) % 5 < 3) << "column " << x;
        // These lie just past both ends and one column to the right, so the line is also shown to
        // be a single pixel wide.
        for (const juce::Point beyond : {juce::Point(49, 21), {49, 133}, {50, 60}})
            EXPECT_EQ(image.getPixelAt(beyond.x, beyond.y).getAlpha(),
                      background.getPixelAt(beyond.x, beyond.y).getAlpha());
    }

    // Between the lines, in the corner above and left of the crossing, only the marker changes.
    const juce::Image blueMarker = render(line).getClippedImage({35, 94, 14, 14});
    line.setColourPreset(sceneBuildUp);
    EXPECT_FALSE(differingArea(blueMarker, render(line).getClippedImage({35, 94, 14, 14})).isEmpty());
    EXPECT_FALSE(line.hitTest(49, 108));
}
