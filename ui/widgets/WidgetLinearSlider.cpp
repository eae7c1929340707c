/*
 * Leaves the dragging to juce::Slider but changes the modifier keys it sees, and paints the slider
 * from a track and a thumb image. A third image only decides where clicks land. `getThumbX` and
 * `getThumbY` give the middle of the thumb for either direction, from the slider's position along
 * its travel and half its size across it. A press sets `held`, which keeps the track bright until
 * the release.
 */
#include "ui/widgets/WidgetLinearSlider.h"

#include "ui/widgets/ImageFunctions.h"
#include "ui/widgets/MouseGestures.h"

namespace {

constexpr float idleTrackOpacity = 0.4f;

// On whole pixels, since an image centred on half a pixel would be blurred.
void drawCentred(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area) {
    const juce::Rectangle<int> place = area.withSizeKeepingCentre(image.getWidth(), image.getHeight());
    g.drawImageAt(image, place.getX(), place.getY());
}

}  // namespace

WidgetLinearSlider::WidgetLinearSlider(const juce::String& name, SliderStyle style) : ImageSlider(name, style) {
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void WidgetLinearSlider::setImages(const juce::Image& track, const juce::Image& thumb, const juce::Image& hit) {
    hitImage = hit;
    // The shorter side is taken to lie along the travel. Half of it, rounded up, is the radius: 8
    // for a thumb 15 pixels thick.
    const int thumbThickness = std::min(thumb.getWidth(), thumb.getHeight());
    setTrackAndThumb(track, thumb, (thumbThickness + 1) / 2);
}

float WidgetLinearSlider::getThumbX() const {
    return isVertical() ? static_cast<float>(getWidth()) * 0.5f : static_cast<float>(getThumbPosition());
}

float WidgetLinearSlider::getThumbY() const {
    return isVertical() ? static_cast<float>(getThumbPosition()) : static_cast<float>(getHeight()) * 0.5f;
}

void WidgetLinearSlider::mouseDown(const juce::MouseEvent& event) {
    held = true;
    // With ctrl, the press goes to the double click handler of juce::Slider instead, and
    // `mouseDrag` then ignores motion until the release.
    dragEnabled = !event.mods.isCtrlDown();
    // The keys are removed so that juce::Slider does not give the press a meaning of its own for
    // them.
    if (dragEnabled)
        juce::Slider::mouseDown(withModifierKeys(event, {}));
    else
        mouseDoubleClick(event);
}

void WidgetLinearSlider::mouseDrag(const juce::MouseEvent& event) {
    // To juce::Slider ctrl means a fine drag, by velocity. On this panel that is shift.
    using Keys = juce::ModifierKeys;
    if (dragEnabled)
        juce::Slider::mouseDrag(
            withModifierKeys(event, event.mods.isShiftDown() ? Keys::ctrlModifier : Keys::noModifiers));
}

void WidgetLinearSlider::mouseUp(const juce::MouseEvent& event) {
    held = false;
    dragEnabled = true;
    juce::Slider::mouseUp(event);
}

void WidgetLinearSlider::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    // `setValue` keeps the sum within the slider's range. Listeners are told afterwards through
    // the message queue, and only if the value changed.
    setValue(getValue() + knobWheelDelta(event, wheel), juce::sendNotificationAsync);
}

bool WidgetLinearSlider::hitTest(int x, int y) {
    return coversPoint(hitImage, x, y);
}

void WidgetLinearSlider::paint(juce::Graphics& g) {
    const juce::Rectangle<int> bounds = getLocalBounds();
    g.setOpacity(held || isMouseOverOrDragging() ? 1.0f : idleTrackOpacity);
    drawCentred(g, trackImage, bounds);

    // With the thumb position at 50 and a radius of 8, the image starts at 42.
    const int thumbStart = getThumbPosition() - getThumbRadius();
    // The opacity set for the track would otherwise dim the thumb as well.
    g.setOpacity(1.0f);
    // The area is exactly as long as the thumb along the travel, so centring moves the image only
    // across it.
    drawCentred(g, thumbImage,
                isVertical() ? bounds.withY(thumbStart).withHeight(thumbImage.getHeight())
                             : bounds.withX(thumbStart).withWidth(thumbImage.getWidth()));
}
