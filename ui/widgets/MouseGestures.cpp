#include "ui/widgets/MouseGestures.h"

namespace {

constexpr double wheelStep = 9.0;
constexpr double fineWheelStep = 0.9;

}  // namespace

void returnPointerToPress(const juce::MouseEvent& event) {
    if (!event.eventComponent->isShowing())
        return;
    // Not rounded to whole pixels: on a scaled display the pointer would land beside the press, and the value drift.
    juce::MouseInputSource pointer = event.source;
    pointer.setScreenPosition(event.eventComponent->localPointToGlobal(event.mouseDownPosition));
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
