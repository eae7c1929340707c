#pragma once

#include "tests/support/JuceEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

inline constexpr int noKeys = juce::ModifierKeys::noModifiers;
inline constexpr int shiftKey = juce::ModifierKeys::shiftModifier;
inline constexpr int ctrlKey = juce::ModifierKeys::ctrlModifier;

/// Sends a component the events of a real mouse, in their order, without a window or a display. JUCE's own pointer
/// stays where it is, so `isMouseOver` and `isMouseButtonDown` do not see this one; `ModifierKeys::currentModifiers`
/// does.
class SyntheticMouse {
public:
    /// Over the centre of `component`, whatever may cover it.
    explicit SyntheticMouse(juce::Component& component)
        : target(&component), position(component.getLocalBounds().getCentre()) {}

    /// Over whatever takes the clicks at `point` of `parent`, which must be visible.
    SyntheticMouse(juce::Component& parent, juce::Point<int> point) : target(parent.getComponentAt(point)) {
        if (target == nullptr)
            throw std::invalid_argument("nothing takes clicks at " + point.toString().toStdString());
        position = target->getLocalPoint(&parent, point);
    }

    ~SyntheticMouse() { juce::ModifierKeys::currentModifiers = {}; }

    juce::Component& component() const { return *target; }

    /// The keys that are down from now on.
    SyntheticMouse& holding(int newKeys) {
        keys = newKeys;
        return *this;
    }

    SyntheticMouse& press() {
        target->mouseDown(makeEvent(position, leftButton));
        return *this;
    }

    /// One drag event this far from the press. Endless controls put the pointer back there after every event.
    SyntheticMouse& drag(int right, int down) {
        target->mouseDrag(makeEvent(position.translated(right, down), leftButton));
        return *this;
    }

    /// At the press, or this far from it.
    SyntheticMouse& release(int right = 0, int down = 0) {
        // A release still names the button that was down.
        const juce::MouseEvent event = makeEvent(position.translated(right, down), leftButton);
        juce::ModifierKeys::currentModifiers = keys;
        target->mouseUp(event);
        return *this;
    }

    SyntheticMouse& click() { return press().release(); }

    SyntheticMouse& doubleClick() {
        click().click();
        target->mouseDoubleClick(makeEvent(position, noButton));
        return *this;
    }

    /// One wheel event; positive is upwards.
    SyntheticMouse& wheel(float deltaY, float deltaX = 0.0f) {
        target->mouseWheelMove(makeEvent(position, noButton), {deltaX, deltaY, false, false, false});
        return *this;
    }

private:
    static constexpr int noButton = 0;
    static constexpr int leftButton = juce::ModifierKeys::leftButtonModifier;

    juce::MouseEvent makeEvent(juce::Point<int> at, int button) const {
        using Source = juce::MouseInputSource;
        const juce::Time now = juce::Time::getCurrentTime();
        juce::ModifierKeys::currentModifiers = keys | button;
        return {juce::Desktop::getInstance().getMainMouseSource(),
                at.toFloat(),
                keys | button,
                Source::defaultPressure,
                Source::defaultOrientation,
                Source::defaultRotation,
                Source::defaultTiltX,
                Source::defaultTiltY,
                target,
                target,
                now,
                position.toFloat(),
                now,
                1,
                at != position};
    }

    juce::Component* target;
    juce::Point<int> position;  // in the target
    int keys = noKeys;
};
