#include "tests/ui/widgets/WidgetRig.h"
#include "ui/widgets/WidgetBigKnob.h"
#include "ui/widgets/WidgetBlinkDigits.h"
#include "ui/widgets/WidgetVolumeSlider.h"

namespace {

/// A control in a window of its own, where the pointer really is moved.
struct OnScreen {
    OnScreen(juce::Component& component, int width, int height) : control(component) {
        control.setBounds(windowPosition.x, windowPosition.y, width, height);
        control.addToDesktop(0);
        control.setVisible(true);
    }
    ~OnScreen() { control.removeFromDesktop(); }

    /// Where the pointer is, in the control.
    juce::Point<int> pointer() const { return control.getLocalPoint(nullptr, juce::Desktop::getMousePosition()); }

    static constexpr juce::Point<int> windowPosition{200, 150};
    juce::Component& control;
};

constexpr juce::Point<int> awayFromEverything{5, 5};

}  // namespace

/// On a busy machine an event may be handled long after the hand made it, and by then the hand may have let go and be
/// on its way to the next click. So only a pointer that is still where the event found it is put back.
TEST(EndlessDrags, PutThePointerBackAtThePressUnlessItHasMovedOnSinceTheEvent) {
    WidgetBigKnob knob("Knob");
    knob.setRange(0.0, 255.0, 0.5);
    knob.setCentreFromImage({{}, {}, {}, {}, {}, solidImage(160, 160, white)});
    WidgetBlinkDigits digits("Tempo");
    WidgetVolumeSlider volume("Volume", -9, 3);
    volume.setPartBounds({6, 121, 29, 13}, {11, 12, 20, 100});
    constexpr juce::Point<int> dragOffset{7, -33}, releaseOffset{-4, 9};

    // Only the knob puts it back at the release as well.
    const std::tuple<juce::Component*, juce::Point<int>, juce::Point<int>, bool> cases[] = {
        {&knob, {160, 160}, {80, 80}, true},
        {&digits, {60, 29}, {59, 28}, false},
        {&volume, {40, 140}, {20, 127}, false},
    };
    for (const auto& [control, size, press, returnsAtRelease] : cases) {
        SCOPED_TRACE(control->getName());
        OnScreen screen(*control, size.x, size.y);
        SyntheticMouse mouse(*control, press);
        const auto putPointerAt = [&](juce::Point<int> point) {
            juce::Desktop::setMousePosition(control->localPointToGlobal(point));
        };
        juce::Desktop::setMousePosition(awayFromEverything);
        mouse.press();
        EXPECT_EQ(juce::Desktop::getMousePosition(), awayFromEverything) << "a press leaves the pointer alone";

        // As under a hand, the pointer is where each event says.
        putPointerAt(press + dragOffset);
        mouse.drag(dragOffset.x, dragOffset.y);
        EXPECT_EQ(screen.pointer(), press);
        putPointerAt(press + releaseOffset);
        mouse.release(releaseOffset.x, releaseOffset.y);
        EXPECT_EQ(screen.pointer(), returnsAtRelease ? press : press + releaseOffset);

        // Each event handled after the pointer has moved on.
        mouse.press();
        juce::Desktop::setMousePosition(awayFromEverything);
        mouse.drag(dragOffset.x, dragOffset.y);
        EXPECT_EQ(juce::Desktop::getMousePosition(), awayFromEverything) << "after a late drag event";
        mouse.release(releaseOffset.x, releaseOffset.y);
        EXPECT_EQ(juce::Desktop::getMousePosition(), awayFromEverything) << "after a late release";
    }
}
