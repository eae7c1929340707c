#pragma once

#include "ui/widgets/MouseGestures.h"
#include "ui/widgets/VolumeLabel.h"
#include "ui/widgets/VolumeSlider.h"

/// A level as a small number that is dragged, wheeled or reset. While it is held, a bar fades in beside it. The user's
/// changes are told to the listeners of `label`.
class WidgetVolumeSlider : public juce::Component {
public:
    WidgetVolumeSlider(const juce::String& name, int minimum, int maximum);

    void setImages(const juce::Image& back, const juce::Image& labelBackground, const juce::Image& track,
                   const juce::Image& thumb);
    void setPartBounds(juce::Rectangle<int> labelBounds, juce::Rectangle<int> sliderBounds);

    /// Shows a value, as number and bar, without telling the label's listeners.
    void setValue(int value) { show(value, juce::dontSendNotification); }
    int getValue() const { return label.getText().getIntValue(); }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /// Only the number takes clicks: the bar lies over other controls.
    bool hitTest(int x, int y) override { return label.getBounds().contains(x, y); }

    VolumeLabel label{"VolumeLabel", "0"};

private:
    void stepBy(int steps);
    void show(int value, juce::NotificationType notification);

    juce::ImageComponent sliderBack{"SliderBack"};
    VolumeSlider slider{"VolumeSlider"};
    SteppedDrag drag{.pixelsPerStep = 30};
    juce::ComponentAnimator animator;
};
