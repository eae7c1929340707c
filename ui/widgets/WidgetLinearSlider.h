#pragma once

#include "ui/widgets/ImageSlider.h"

/// One axis of a big knob as a slider. Ctrl-click resets it; shift makes both drag and wheel fine.
class WidgetLinearSlider : public ImageSlider {
public:
    /// `style` is `LinearVertical` or `LinearHorizontal`.
    WidgetLinearSlider(const juce::String& name, SliderStyle style);

    /// `hit` is never drawn: the slider takes clicks where it is not transparent.
    void setImages(const juce::Image& track, const juce::Image& thumb, const juce::Image& hit);

    /// Shows a value without telling the listeners.
    void setValueAndThumb(double value) { setValue(value, juce::dontSendNotification); }

    /// The thumb's centre, for the current value and size.
    float getThumbX() const;
    float getThumbY() const;

    /// True from a press to its release.
    bool isHeld() const { return held; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    juce::Image hitImage;
    bool held = false;
    bool dragEnabled = true;  // false from a ctrl-press to its release
};
