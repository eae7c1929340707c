/*
 * Drives the linear and volume sliders with synthetic mouse gestures and checks the values,
 * listener calls and pixels that result. The fixtures give the parts of a slider different plain
 * colours, so that one pixel tells which part was drawn, and attach a SliderLog. Tests act through
 * SyntheticMouse or the setters, then compare the calls as one string. Since take() also empties
 * the log, an expectation covers just the gestures since the take() before it.
 */
#include "tests/ui/widgets/WidgetRig.h"
#include "ui/widgets/WidgetLinearSlider.h"
#include "ui/widgets/WidgetVolumeSlider.h"

namespace {

struct SliderLog : CallLog, juce::Slider::Listener, juce::Label::Listener {
    void sliderDragStarted(juce::Slider*) override { note("start"); }
    void sliderValueChanged(juce::Slider* slider) override { note("value", slider->getValue()); }
    void sliderDragEnded(juce::Slider*) override { note("end"); }
    // A label is noted by its bare text, so a volume log reads "2, 0, -9", without the word in
    // front that slider calls have.
    void labelTextChanged(juce::Label* label) override { note(label->getText()); }
};

// Both are 65 pixels long with a thumb of radius 3, which leaves a travel of 59 pixels.
struct LinearSlider : testing::Test {
    LinearSlider() {
        upright.setImages(solidImage(8, 61, blue), solidImage(8, 5, red), solidImage(16, 65, white));
        show(upright, 16, 65);
        level.setImages(solidImage(61, 8, blue), solidImage(5, 8, red), solidImage(65, 16, white));
        show(level, 65, 16);
        // Both sliders report to one log that does not say which of them called, so a test that
        // reads calls should move one slider at a time.
        for (WidgetLinearSlider* slider : {&upright, &level}) {
            slider->setRange(0.0, 255.0, 0.5);
            slider->setDoubleClickReturnValue(true, 0.0);
            slider->addListener(&log);
        }
    }

    // Declared before the sliders and so destroyed after them, since they hold a pointer to it as
    // their listener.
    SliderLog log;
    WidgetLinearSlider upright{"Rot", juce::Slider::LinearVertical};
    WidgetLinearSlider level{"Push", juce::Slider::LinearHorizontal};
};

struct Volume : testing::Test {
    Volume() {
        volume.setImages(solidImage(40, 140, blue), solidImage(29, 13, green), solidImage(20, 100, yellow),
                         solidImage(20, 5, red));
        volume.setPartBounds({6, 121, 29, 13}, {11, 12, 20, 100});
        volume.setSize(40, 140);
        volume.label.addListener(&log);
        show(panel, 40, 140);
        panel.addAndMakeVisible(volume);
    }

    // The middle of the number, which covers x 6 to 34 and y 121 to 133. The volume sits at the
    // panel's origin, so panel and volume coordinates agree.
    SyntheticMouse onNumber() { return {panel, {20, 127}}; }

    SliderLog log;
    juce::Component panel;
    WidgetVolumeSlider volume{"Volume", -9, 3};
};

}  // namespace

TEST_F(LinearSlider, ThumbShowsAValueWithoutSendingItBack) {
    // The upright slider counts from the bottom: 0 is at y 62 and 255 at y 3. The value 100 is
    // worth 100 / 255 * 59 = 23.1 pixels, which gives 26.1 and 38.9; both expected positions drop
    // the fraction.
    for (const auto& [value, x, y] : {std::tuple{0.0, 3, 62}, {100.0, 26, 38}, {255.0, 62, 3}}) {
        level.setValueAndThumb(value);
        upright.setValueAndThumb(value);
        EXPECT_EQ(juce::Point(level.getThumbX(), level.getThumbY()), juce::Point(x, 8).toFloat());
        EXPECT_EQ(juce::Point(upright.getThumbX(), upright.getThumbY()), juce::Point(8, y).toFloat());
        // Opposite corners of the 5 by 8 thumb: it reaches from 3 pixels before its position to 1
        // after it, and across from 4 to 11.
        EXPECT_EQ(pixelOf(level, x - 3, 4), red);
        EXPECT_EQ(pixelOf(level, x + 1, 11), red);
        EXPECT_EQ(pixelOf(upright, 4, y - 3), red);
        EXPECT_EQ(pixelOf(upright, 11, y + 1), red);
    }
    // Gives a notification that was merely posted the chance to arrive, without which the empty
    // log would prove little.
    deliverMessages();
    EXPECT_EQ(log.take(), "");
}

TEST_F(LinearSlider, FollowsThePointerAndLightsItsTrackWhileHeld) {
    EXPECT_NEAR(pixelOf(level, 50, 8).getFloatAlpha(), 0.4f, 0.01f);
    SyntheticMouse mouse(level, {32, 8});
    // JUCE sliders by default take an Alt-click as a reset to the double-click value. Here the
    // press must still go to the pointer: 29 / 59 * 255 = 125.3, which the step of 0.5 rounds to
    // 125.5.
    mouse.holding(juce::ModifierKeys::altModifier).press();
    EXPECT_EQ(pixelOf(level, 50, 8), blue);
    EXPECT_TRUE(level.isHeld());
    // The second drag leaves the slider, so the value stops at the end of the range.
    mouse.drag(10, 0).drag(100, 0).release();
    EXPECT_EQ(log.take(), "start, value 125.5, value 168.5, value 255, end");  // 29 and 39 of 59 pixels
    EXPECT_FALSE(level.isHeld());
}

TEST_F(LinearSlider, ShiftMakesADragFine) {
    SyntheticMouse mouse(level, {32, 8});
    // Shift goes down after the press, so the press still jumps to 125.5 and the fine travel is
    // counted from there. The limit of 8.6 is a tenth of what the drag is normally worth.
    mouse.press().holding(shiftKey).drag(20, 0).release();
    // The 20 pixels would otherwise be worth 86.
    EXPECT_THAT(level.getValue() - 125.5, testing::AllOf(testing::Gt(0.0), testing::Lt(8.6)));
}

TEST_F(LinearSlider, CtrlClickResetsItAndIgnoresOnlyThatDrag) {
    upright.setValueAndThumb(200.0);
    // y 3 is the place of 255, so a Ctrl-press that followed the pointer would show up as 255 and
    // not as 0.
    SyntheticMouse mouse(upright, {8, 3});
    mouse.holding(ctrlKey).press().drag(0, 10).release();
    EXPECT_EQ(log.take(), "start, value 0, end");
    mouse.holding(noKeys).press().drag(0, 10).release();
    EXPECT_EQ(log.take(), "start, value 255, value 212, end");  // 49 of 59 pixels
}

TEST_F(LinearSlider, WheelStepsWithinTheRange) {
    // A small turn of 0.1 is already worth 9, and Shift brings a full turn down to 1. 250 and 5
    // stop at the ends of the range, and a turn of 0 makes no call. No "start" or "end" is
    // expected, as the wheel is not a drag.
    const std::tuple<double, int, float, const char*> cases[] = {{100, noKeys, 0.1f, "value 109"},
                                                                 {250, noKeys, 1.0f, "value 255"},
                                                                 {5, noKeys, -1.0f, "value 0"},
                                                                 {100, shiftKey, -1.0f, "value 99"},
                                                                 {100, noKeys, 0.0f, ""}};
    for (const auto& [from, keys, deltaY, calls] : cases) {
        upright.setValueAndThumb(from);
        SyntheticMouse(upright).holding(keys).wheel(deltaY);
        deliverMessages();
        EXPECT_EQ(log.take(), calls);
    }
}

TEST_F(Volume, StepsEveryThirtyPixelsWithinItsRange) {
    volume.setValue(3);
    SyntheticMouse mouse = onNumber();
    // At the top of the range the 60 upward pixels are not saved up: 29 pixels down change nothing
    // yet, and the 30th makes the first step, to 2.
    mouse.press().drag(0, -60).drag(0, 29);
    EXPECT_EQ(log.take(), "");
    EXPECT_TRUE(hidesPointer(volume.label));
    mouse.drag(0, 1).drag(0, 60).drag(0, 900).release();
    EXPECT_EQ(log.take(), "2, 0, -9");
    EXPECT_FALSE(hidesPointer(volume.label));
}

TEST_F(Volume, LeftOverPixelsLastUntilTheWheelTurns) {
    SyntheticMouse mouse = onNumber();
    // 20 pixels stay over from the first drag, and 10 more in a second one complete a step.
    mouse.press().drag(0, -20).release().press().drag(0, -10).release();
    EXPECT_EQ(log.take(), "1");
    // The 20 left-over pixels are dropped as the wheel steps down to 0, so the last 10 do not add
    // up to a step.
    mouse.press().drag(0, -20).release().wheel(-0.1f).press().drag(0, -10).release();
    EXPECT_EQ(log.take(), "0");
    // A vertical turn of 0 does nothing, 5.0 counts as one step just as 1.0 does, and the last
    // turn finds the volume at its maximum and makes no call.
    mouse.wheel(0.0f, 1.0f).wheel(5.0f).wheel(1.0f).wheel(1.0f).wheel(1.0f);
    EXPECT_EQ(log.take(), "1, 2, 3");
}

TEST_F(Volume, DoubleClickAndCtrlClickResetIt) {
    SyntheticMouse mouse = onNumber();
    // Setting the value from code is not logged, so what follows stems from the mouse alone.
    volume.setValue(-4);
    mouse.doubleClick();
    EXPECT_EQ(log.take(), "0");
    volume.setValue(2);
    // The 90 pixels would be three steps down. With Ctrl they are ignored after the reset; without
    // it, below, they lead to -3.
    mouse.holding(ctrlKey).press().drag(0, 90).release();
    EXPECT_EQ(log.take(), "0");
    mouse.holding(noKeys).press().drag(0, 90).release();
    EXPECT_EQ(log.take(), "-3");
}

TEST_F(Volume, BarShowsOverItsNeighboursOnlyWhileHeldAndTakesNoClicks) {
    // Polls for up to about ten seconds, since the bar appears and goes over time. Messages are
    // delivered by hand between the tries, and the condition is tested once more at the end.
    const auto becomes = [&](auto condition) {
        for (int tries = 0; tries < 2000 && !condition(); ++tries) {
            juce::Thread::sleep(5);
            deliverMessages();
        }
        return condition();
    };
    const auto onlyNumberShows = [&] { return drawnArea(volume) == volume.label.getBounds(); };
    juce::Component neighbour;
    neighbour.setSize(40, 100);
    // Added after the volume and thus in front of it at first, so the bar has to come forward to
    // be seen.
    panel.addAndMakeVisible(neighbour);
    EXPECT_TRUE(onlyNumberShows());

    SyntheticMouse mouse = onNumber();
    mouse.press().drag(0, 90);
    ASSERT_TRUE(becomes([&] { return pixelOf(volume, 1, 1) == blue; }));
    EXPECT_EQ(panel.getChildren().getLast(), &volume);
    // The volume is in front here, yet the point over its bar still finds the neighbour.
    EXPECT_EQ(panel.getComponentAt(20, 60), &neighbour);

    // -3 is the middle of the range, and the middle of the bar is row 62.
    for (const auto& [y, colour] :
         {std::pair{59, blue}, {60, red}, {64, red}, {65, yellow}, {111, yellow}, {112, blue}})
        EXPECT_EQ(pixelOf(volume, 20, y), colour) << "row " << y;
    EXPECT_EQ(pixelOf(volume, 6, 121), green);

    mouse.release();
    EXPECT_TRUE(becomes(onlyNumberShows));
}
