#include "ui/widgets/WidgetRotary.h"

#include "ui/widgets/ImageFunctions.h"
#include "ui/widgets/MouseGestures.h"
#include "ui/widgets/SetAndRepaint.h"

namespace {

// Radians, clockwise from twelve o'clock: 123 degrees to either side of it.
constexpr float startAngle = 4.13643f;
constexpr float endAngle = 8.42994f;

constexpr float arcHole = 0.1f;  // of the radius

}  // namespace

WidgetRotary::WidgetRotary(const juce::String& name) : juce::Slider(RotaryVerticalDrag, NoTextBox) {
    setName(name);
    setRotaryParameters(startAngle, endAngle, true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setRepaintsOnMouseActivity(false);
}

void WidgetRotary::setImages(const Images& newImages) {
    images = newImages;
    repaint();
}

void WidgetRotary::setArcFrameIndex(int index) {
    setAndRepaint(*this, arcFrameIndex, index);
}

void WidgetRotary::mouseDown(const juce::MouseEvent& event) {
    juce::Slider::mouseDown(event);
    setMouseCursor(juce::MouseCursor::NoCursor);
}

void WidgetRotary::mouseUp(const juce::MouseEvent& event) {
    juce::Slider::mouseUp(event);
    returnPointerToPress(event);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

bool WidgetRotary::hitTest(int x, int y) {
    return coversPoint(images.hit, x, y);
}

void WidgetRotary::paint(juce::Graphics& g) {
    const float angle = juce::jmap(static_cast<float>(valueToProportionOfLength(getValue())), startAngle, endAngle);
    const juce::Point<float> centre = getLocalBounds().toFloat().getCentre();

    g.drawImageAt(images.base, 0, 0);
    g.drawImageAt(images.underlay, 0, 0);
    paintArc(g, angle);
    g.drawImageAt(images.overlay, 0, 0);
    g.drawImageTransformed(images.pointer, juce::AffineTransform::rotation(angle, centre.x, centre.y));
}

void WidgetRotary::paintArc(juce::Graphics& g, float angle) const {
    if (!juce::isPositiveAndBelow(arcFrameIndex, images.frames.size()))
        return;
    juce::Path sweep;
    sweep.addPieSegment(getLocalBounds().toFloat(), startAngle, angle, arcHole);

    const juce::Graphics::ScopedSaveState unclipped(g);
    g.reduceClipRegion(sweep);
    g.drawImageAt(images.frames[static_cast<size_t>(arcFrameIndex)], 0, 0);
}
