#include "ui/widgets/MouseGestures.h"

namespace {

constexpr double wheelStep = 9.0;
constexpr double fineWheelStep = 0.9;

// In logical pixels: well above the rounding of JUCE's conversions, and a hand that moves on goes much further.
constexpr float samePlaceDistance = 0.5f;

bool isSamePlace(juce::Point<float> a, juce::Point<float> b) {
    return a.getDistanceFrom(b) < samePlaceDistance;
}

}  // namespace

void returnPointerToPress(const juce::MouseEvent& event) {
    if (!event.eventComponent->isShowing())
        return;
    // Not rounded to whole pixels: on a scaled display the pointer would land beside the press, and the value drift.
    const juce::Point<float> press = event.eventComponent->localPointToGlobal(event.mouseDownPosition);
    const juce::Point<float> eventPosition = event.eventComponent->localPointToGlobal(event.position);
    juce::MouseInputSource pointer = event.source;
    // A busy machine may deliver the event long after the hand made it. A pointer that has moved since then has made a
    // later event, which takes it back in turn, or it was let go and is on its way to the next click, which a return
    // now would move to the press. One at the press needs nothing, and so no request is sent that could arrive late.
    if (isSamePlace(eventPosition, press) || !isSamePlace(pointer.getScreenPosition(), eventPosition))
        return;
    pointer.setScreenPosition(press);
}

juce::MouseEvent withModifierKeys(const juce::MouseEvent& event, juce::ModifierKeys keys) {
    return {event.source,
            event.position,
            event.mods.withOnlyMouseButtons().withFlags(keys.getRawFlags()),
            event.pressure,
            event.orientation,
            event.rotation,
            event.tiltX,
            event.tiltY,
            event.eventComponent,
            event.originalComponent,
            event.eventTime,
            event.mouseDownPosition,
            event.mouseDownTime,
            event.getNumberOfClicks(),
            event.position != event.mouseDownPosition};
}

int wheelDirection(const juce::MouseWheelDetails& wheel) {
    return (wheel.deltaY > 0.0f) - (wheel.deltaY < 0.0f);
}

double knobWheelDelta(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    return wheelDirection(wheel) * (event.mods.isShiftDown() ? fineWheelStep : wheelStep);
}

int SteppedDrag::takeSteps(const juce::MouseEvent& drag) {
    const int pixels = dragRemainder - drag.getDistanceFromDragStartY();
    dragRemainder = pixels % pixelsPerStep;
    returnPointerToPress(drag);
    return pixels / pixelsPerStep;
}
