#include "ui/widgets/WidgetVolumeSlider.h"

#include "ui/widgets/Fade.h"

namespace {

constexpr int defaultValue = 0;
constexpr int fadeMs = 150;

}  // namespace

WidgetVolumeSlider::WidgetVolumeSlider(const juce::String& name, int minimum, int maximum) : juce::Component(name) {
    slider.setRange(minimum, maximum, 1.0);
    sliderBack.addAndMakeVisible(slider);
    sliderBack.setInterceptsMouseClicks(false, false);
    sliderBack.setAlpha(0.0f);
    addAndMakeVisible(sliderBack);
    addAndMakeVisible(label);  // on top, to show in the backdrop's window
}

void WidgetVolumeSlider::setImages(const juce::Image& back, const juce::Image& labelBackground,
                                   const juce::Image& track, const juce::Image& thumb) {
    sliderBack.setImage(back);
    sliderBack.setBounds(back.getBounds());
    label.setBackgroundImage(labelBackground);
    slider.setImages(track, thumb);
}

void WidgetVolumeSlider::setPartBounds(juce::Rectangle<int> labelBounds, juce::Rectangle<int> sliderBounds) {
    label.setBounds(labelBounds);
    slider.setBounds(sliderBounds);
}

void WidgetVolumeSlider::mouseDown(const juce::MouseEvent&) {
    toFront(false);
    setMouseCursor(juce::MouseCursor::NoCursor);
    fadeTo(animator, sliderBack, 1.0f, fadeMs);
}

void WidgetVolumeSlider::mouseDrag(const juce::MouseEvent& event) {
    if (const int steps = drag.takeSteps(event); steps != 0)
        stepBy(steps);
}

void WidgetVolumeSlider::mouseUp(const juce::MouseEvent&) {
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    fadeTo(animator, sliderBack, 0.0f, fadeMs);
}

void WidgetVolumeSlider::mouseDoubleClick(const juce::MouseEvent&) {
    show(defaultValue, juce::sendNotification);
}

void WidgetVolumeSlider::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) {
    if (const int steps = wheelDirection(wheel); steps != 0) {
        stepBy(steps);
        drag.dragRemainder = 0;
    }
}

void WidgetVolumeSlider::stepBy(int steps) {
    const double wanted = static_cast<double>(getValue()) + steps;
    show(juce::roundToInt(slider.getRange().clipValue(wanted)), juce::sendNotification);
}

void WidgetVolumeSlider::show(int value, juce::NotificationType notification) {
    slider.setValue(value, juce::dontSendNotification);
    label.setText(juce::String(value), notification);
}
