#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// A label without a border that lets every click through.
class WidgetLabel : public juce::Label {
public:
    explicit WidgetLabel(const juce::String& name, const juce::String& text = {}) : juce::Label(name, text) {
        setBorderSize({});
    }

    bool hitTest(int, int) override { return false; }
};
