/*
 * Drives a two-axis knob with a synthetic mouse and checks both what it reports and what it draws.
 * The fixture sets rot and push to known values, the mouse acts on the knob, and the listener
 * turns the callbacks into text that a test takes and compares. The knob only reports deltas, so
 * its values stay as the test set them. The drawing tests give it plainly coloured images and read
 * single pixels to tell which layer is on top.
 */
#include "tests/ui/widgets/WidgetRig.h"
#include "ui/widgets/WidgetBigKnob.h"

namespace {

constexpr int size = 160;

struct KnobLog : CallLog, WidgetBigKnob::Listener {
    void bigKnobMouseStateChanged(WidgetBigKnob*, bool isDown) override { note(isDown ? "down" : "up"); }
    void bigKnobRotMoved(WidgetBigKnob*, double delta) override { note("rot", delta); }
    void bigKnobPushMoved(WidgetBigKnob*, double delta) override { note("push", delta); }
    void bigKnobMoveFinished(WidgetBigKnob*, bool rot, bool push) override {
        note(juce::String("finished") + (rot ? " rot" : "") + (push ? " push" : ""));
    }
};

struct BigKnob : testing::Test {
    BigKnob() {
        knob.setRange(0.0, 255.0, 0.5);
        knob.setDoubleClickReturnValue(true, 0.0);
        show(knob, size, size);
        knob.addListener(&log);
        setValues(100, 100);
    }

    // Rot is the slider's own value, while push goes in through setMode, so getValue() tells only
    // about rot.
    void setValues(int rot, int push) {
        knob.setValueAndRepaint(rot);
        knob.setMode(push);
    }

    /// Clockwise from twelve o'clock.
    juce::Colour colourAt(float degrees, float radius) {
        const juce::Point<float> point =
            juce::Point(80.0f, 80.0f).getPointOnCircumference(radius, juce::degreesToRadians(degrees));
        // The cast drops the fraction, which picks the pixel that contains the point.
        return pixelOf(knob, static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // Declared before the knob and so destroyed after it, because the knob has this log registered
    // as a listener.
    KnobLog log;
    WidgetBigKnob knob{"Knob"};
};

}  // namespace

TEST_F(BigKnob, ReportsEachAxisOfADragWhileThatHasRoomToMove) {
    const struct {
        int rot, push, keys, right, down;
        const char* calls;
    } cases[] = {
        {100, 100, noKeys, 4, 0, "push 4"},
        {100, 100, noKeys, 0, -7, "rot 7"},
        {100, 100, noKeys, -2, 5, "push -2, rot -5"},
        {100, 100, shiftKey, 3, -3, "push 0.3, rot 0.3"},
        {100, 255, noKeys, 4, -7, "rot 7"},
        {255, 100, noKeys, 4, -7, "push 4"},
        {0, 0, noKeys, -4, 7, ""},
        {0, 0, noKeys, 4, -7, "push 4, rot 7"},
        {255, 255, noKeys, -4, 7, "push -4, rot -7"},
    };
    for (const auto& each : cases) {
        setValues(each.rot, each.push);
        SyntheticMouse mouse(knob);
        mouse.holding(each.keys).press();
        EXPECT_EQ(log.take(), "down");
        EXPECT_TRUE(knob.isHeld() && hidesPointer(knob));
        mouse.drag(each.right, each.down);
        EXPECT_EQ(log.take(), each.calls);
        mouse.release();
        EXPECT_EQ(log.take(), "up");
        EXPECT_FALSE(knob.isHeld() || hidesPointer(knob));
        EXPECT_EQ(knob.getValue(), each.rot) << "the knob never moves itself";
    }
}

TEST_F(BigKnob, WheelTurnsItByAFixedStep) {
    // Only the sign of the wheel's movement counts: 0.01 gives 9 and -3 gives -9. Shift makes it
    // 0.9, and nothing is reported for a zero movement or at the end of the range.
    const std::tuple<int, int, float, const char*> cases[] = {{100, noKeys, 0.01f, "rot 9, finished rot"},
                                                              {100, noKeys, -3.0f, "rot -9, finished rot"},
                                                              {100, shiftKey, 1.0f, "rot 0.9, finished rot"},
                                                              {100, noKeys, 0.0f, ""},
                                                              {255, noKeys, 1.0f, ""},
                                                              {0, noKeys, -1.0f, ""}};
    for (const auto& [rot, keys, deltaY, calls] : cases) {
        setValues(rot, 100);
        SyntheticMouse(knob).holding(keys).wheel(deltaY, 1.0f);
        EXPECT_EQ(log.take(), calls);
    }
}

TEST_F(BigKnob, DoubleClickAndCtrlClickResetBothAxesButAltClickDoesNot) {
    // A reset reports minus the whole range, not the distance to zero. Both axes stand at 100
    // here, so a listener that adds the delta gets -155 and has to limit it to 0.
    const std::string reset = "rot -255, push -255, finished rot push";
    SyntheticMouse mouse(knob);
    mouse.doubleClick();
    EXPECT_EQ(log.take(), "down, up, down, up, " + reset);

    mouse.holding(ctrlKey).press();
    EXPECT_FALSE(hidesPointer(knob));
    // The reset came with the press, so the rest of this gesture reports nothing, even though ctrl
    // is no longer held.
    mouse.holding(noKeys).drag(5, -5).release();
    EXPECT_EQ(log.take(), reset);

    mouse.holding(juce::ModifierKeys::altModifier).press().drag(5, 0).release();
    EXPECT_EQ(log.take(), "down, push 5, up");
    EXPECT_EQ(knob.getValue(), 100.0);

    knob.removeListener(&log);
    mouse.click();
    EXPECT_EQ(log.take(), "");
}

TEST_F(BigKnob, TakesClicksOnlyOnItsHitImage) {
    EXPECT_FALSE(knob.hitTest(80, 80));
    knob.setCentreFromImage(
        {solidImage(size, size, red), {}, {}, {}, {}, imageWithPatch(size, size, {50, 50, 60, 60}, white)});
    // The patch covers 50 to 109 on both axes, so (50, 109) is its lower left corner. The opaque
    // base image does not count.
    EXPECT_TRUE(knob.hitTest(50, 109));
    EXPECT_FALSE(knob.hitTest(49, 109));
}

TEST_F(BigKnob, ArcAndPointerSweepFrom237To483Degrees) {
    knob.setCentreFromImage({.base = solidImage(size, size, blue),
                             .overlay = imageWithPatch(size, size, {60, 60, 40, 40}, cyan),
                             .pointer = imageWithPatch(size, size, {78, 0, 4, 20}, white),
                             .underlay = imageWithPatch(size, size, {10, 10, 140, 140}, green),
                             .frames = {solidImage(size, size, yellow), solidImage(size, size, red)},
                             .hit = {}});
    knob.setArcFrameIndex(1);
    // The angle is 237 + value * 246 / 255, so 85 gives 237 + 82 = 319. 483 is 123 degrees after a
    // full turn.
    for (const auto& [value, angle] : {std::pair{0, 237.0f}, {85, 319.0f}, {255, 483.0f}}) {
        setValues(value, 0);
        EXPECT_EQ(colourAt(angle, 70), white);
        EXPECT_EQ(colourAt(234, 50), green);
        EXPECT_EQ(colourAt(240, 50), value > 0 ? red : green);
        EXPECT_EQ(colourAt(angle - 3, 50), value > 0 ? red : green);
        EXPECT_EQ(colourAt(angle + 3, 50), green);
    }
    // The value is still 255, so the arc passes under this point and the overlay has to be drawn
    // above it.
    EXPECT_EQ(colourAt(0, 15), cyan);
    EXPECT_EQ(colourAt(180, 75), blue);
    knob.setArcFrameIndex(2);
    EXPECT_EQ(colourAt(0, 50), green) << "there is no such frame";
}

TEST_F(BigKnob, GlowWidensWithPush) {
    knob.setCentreFromImage({solidImage(size, size, nothing), {}, {}, {}, {}, {}});
    knob.setColours(nothing, red);
    EXPECT_TRUE(drawnArea(knob).isEmpty());

    // Solid out to 0.56 of the radius of 80 pixels, then falling in a straight line to nothing at the rim.
    knob.setColours(red, red.withAlpha(0.0f));
    // The rim grows evenly with push: 0.66 + 0.34 * 150 / 255 = 0.86. At radius 60, which is 0.75
    // of 80, the opacity is then (0.86 - 0.75) / (0.86 - 0.56), about 0.37.
    for (const auto& [push, rim] : {std::pair{0, 0.66f}, {150, 0.86f}, {255, 1.0f}}) {
        setValues(0, push);
        for (const int radius : {43, 49, 60, 72, 79}) {
            const float expected = std::clamp((rim - static_cast<float>(radius) / 80.0f) / (rim - 0.56f), 0.0f, 1.0f);
            EXPECT_NEAR(pixelOf(knob, 80 + radius, 80).getFloatAlpha(), expected, 0.07f) << push << " at " << radius;
        }
    }
}
