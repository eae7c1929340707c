#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// The number of a `WidgetVolumeSlider`. It hands the mouse to its parent, a ctrl-click as a double click.
class VolumeLabel : public juce::Label {
public:
    VolumeLabel(const juce::String& name, const juce::String& text);

    void setBackgroundImage(const juce::Image& image);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    void passToParent(void (juce::Component::*handler)(const juce::MouseEvent&), const juce::MouseEvent& event);

    juce::Image backgroundImage;
    bool dragAllowed = true;  // false from a ctrl-press to its release
};
