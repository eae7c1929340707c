/*
 * Turns mouse motion on the knob into deltas for the listeners, and paints a glow under the rotary
 * whose width follows Push. A gesture does not change the knob's own values: listeners get the
 * deltas, and the owner sends new values back through `setValueAndRepaint` and `setMode`. Those
 * stored values decide in turn whether the next delta is worth reporting. A drag is framed by two
 * mouse state calls, while a wheel turn or a reset ends with `bigKnobMoveFinished`.
 */
#include "ui/widgets/WidgetBigKnob.h"

#include "ui/widgets/MouseGestures.h"
#include "ui/widgets/SetAndRepaint.h"

namespace {

constexpr double fineDragScale = 0.1;  // with shift; otherwise a pixel is one unit

// As shares of the radius. The glow is solid up to its core and gone at its rim, which a full push takes to 1.
constexpr double glowCore = 0.56;
constexpr double glowRimAtRest = 0.66;
constexpr double glowRimPerPush = 1.0 / 750.0;

// A zero delta has no room either, so an axis that did not move is not reported. At 255 only
// negative deltas pass, and at 0 only positive ones.
bool hasRoomToMove(double value, double delta) {
    return (delta > 0.0 && value < WidgetBigKnob::fullScale) || (delta < 0.0 && value > 0.0);
}

}  // namespace

void WidgetBigKnob::setCentreFromImage(const Images& newImages) {
    setImages(newImages);
    glowCentre = newImages.base.getBounds().toFloat().getCentre();
}

void WidgetBigKnob::setColours(juce::Colour inner, juce::Colour outer) {
    setAndRepaint(*this, glowInnerColour, inner);
    setAndRepaint(*this, glowOuterColour, outer);
}

void WidgetBigKnob::setMode(int value) {
    setAndRepaint(*this, pushValue, value);
}

void WidgetBigKnob::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void WidgetBigKnob::removeListener(Listener* listener) {
    if (listener != nullptr)
        listeners.remove(listener);
}

void WidgetBigKnob::mouseDown(const juce::MouseEvent& event) {
    held = true;
    // A ctrl-press resets the knob and starts no drag, so listeners hear of no mouse state for it.
    dragEnabled = !event.mods.isCtrlDown();
    if (dragEnabled) {
        WidgetRotary::mouseDown(withModifierKeys(event, {}));
        listeners.call(&Listener::bigKnobMouseStateChanged, this, true);
    } else {
        mouseDoubleClick(event);
    }
}

void WidgetBigKnob::mouseDrag(const juce::MouseEvent& event) {
    if (!dragEnabled)
        return;
    const double scale = event.mods.isShiftDown() ? fineDragScale : 1.0;
    if (const double delta = event.getDistanceFromDragStartX() * scale; hasRoomToMove(pushValue, delta))
        listeners.call(&Listener::bigKnobPushMoved, this, delta);
    if (const double delta = -event.getDistanceFromDragStartY() * scale; hasRoomToMove(getValue(), delta))
        listeners.call(&Listener::bigKnobRotMoved, this, delta);
    // Both deltas are distances from the press, so the pointer goes back there after each event.
    // Otherwise the next event would report the same distance again.
    returnPointerToPress(event);
}

void WidgetBigKnob::mouseUp(const juce::MouseEvent& event) {
    held = false;
    // Reads how the press began and allows dragging again in one step. Only a press that was
    // reported as down is reported as up.
    if (std::exchange(dragEnabled, true)) {
        WidgetRotary::mouseUp(event);
        listeners.call(&Listener::bigKnobMouseStateChanged, this, false);
    } else {
        juce::Slider::mouseUp(event);
    }
}

void WidgetBigKnob::mouseDoubleClick(const juce::MouseEvent&) {
    // Enough to bring any value to the bottom: from 100 it leads to -155, so the receiver has to
    // stop at 0.
    constexpr double allTheWayDown = -fullScale;
    listeners.call(&Listener::bigKnobRotMoved, this, allTheWayDown);
    listeners.call(&Listener::bigKnobPushMoved, this, allTheWayDown);
    listeners.call(&Listener::bigKnobMoveFinished, this, true, true);
}

void WidgetBigKnob::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    const double delta = knobWheelDelta(event, wheel);
    if (!hasRoomToMove(getValue(), delta))
        return;
    listeners.call(&Listener::bigKnobRotMoved, this, delta);
    listeners.call(&Listener::bigKnobMoveFinished, this, true, false);
}

void WidgetBigKnob::paint(juce::Graphics& g) {
    if (!glowInnerColour.isTransparent())
        paintGlow(g);
    WidgetRotary::paint(g);
}

void WidgetBigKnob::paintGlow(juce::Graphics& g) const {
    // The second point lies on the left edge at the same height, which makes the centre's x the
    // radius: 60 pixels for a base image 120 wide.
    juce::ColourGradient glow(glowInnerColour, glowCentre, glowOuterColour, glowCentre.withX(0.0f), true);
    glow.addColour(glowCore, glowInnerColour);
    // Push 0 puts the rim at 0.66 of the radius, and 255 at 0.66 + 0.34 = 1. Beyond it the outer
    // colour fills the rest.
    glow.addColour(glowRimAtRest + pushValue * glowRimPerPush, glowOuterColour);
    g.setGradientFill(std::move(glow));
    g.fillRect(getLocalBounds());
}
