#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/// A rotary slider drawn from images of its own size. The pointer is hidden while it is held, and comes back where it
/// vanished.
class WidgetRotary : public juce::Slider {
public:
    /// From the bottom: base, underlay, the swept part of one of `frames`, overlay, pointer. The pointer's image points
    /// at twelve o'clock. `hit` is never drawn: the knob takes clicks where it is not transparent.
    struct Images {
        juce::Image base, overlay, pointer, underlay;
        std::vector<juce::Image> frames;
        juce::Image hit;
    };

    explicit WidgetRotary(const juce::String& name);

    void setImages(const Images& newImages);

    /// Which of the frames the value arc is cut from.
    void setArcFrameIndex(int index);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    void paintArc(juce::Graphics& g, float angle) const;

    Images images;
    int arcFrameIndex = 0;
};
