#pragma once

#include "ui/widgets/WidgetGateButton.h"

/// A gate button with one look for each toggle state. A click does not toggle it: it shows what it is told.
class WidgetToggleButton : public WidgetGateButton {
public:
    explicit WidgetToggleButton(const juce::String& name) : WidgetGateButton(name) {}

    void setImages(const juce::Image& offNormal, const juce::Image& offOver, const juce::Image& offDown,
                   const juce::Image& onNormal, const juce::Image& onOver, const juce::Image& onDown,
                   const juce::Image& disabled);

    /// By the off image in either state, so that a glow does not change the button's shape.
    bool hitTest(int x, int y) override;

protected:
    void paintButton(juce::Graphics& g, bool over, bool down) override;

private:
    ButtonImages offImages, onImages;
    juce::Image disabledImage;
};
