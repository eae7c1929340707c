#pragma once

#include "tests/support/Rendering.h"
#include "tests/support/SyntheticMouse.h"

#include <gmock/gmock.h>

// Test images are plain colours, so that one pixel tells which of them was drawn.
inline const juce::Colour nothing, red{0xffff0000}, green{0xff00ff00}, blue{0xff0000ff}, yellow{0xffffff00},
    cyan{0xff00ffff}, magenta{0xffff00ff}, white{0xffffffff};

/// Transparent but for `area`.
inline juce::Image imageWithPatch(int width, int height, juce::Rectangle<int> area, juce::Colour colour) {
    juce::Image image = solidImage(width, height, nothing);
    image.clear(area, colour);
    return image;
}

inline void show(juce::Component& component, int width, int height) {
    component.setSize(width, height);
    component.setVisible(true);
}

inline bool hidesPointer(juce::Component& component) {
    return component.getMouseCursor() == juce::MouseCursor::NoCursor;
}

/// The smallest rectangle round what a component draws.
inline juce::Rectangle<int> drawnArea(juce::Component& component) {
    return differingArea(render(component), solidImage(component.getWidth(), component.getHeight(), nothing));
}

/// Base of listeners that write down their calls, for comparison as one line of text.
class CallLog {
public:
    /// The calls since the last time, separated by commas.
    std::string take() { return std::exchange(calls, {}).joinIntoString(", ").toStdString(); }

protected:
    void note(const juce::String& call) { calls.add(call); }
    void note(const juce::String& call, double value) { note(call + juce::String::formatted(" %g", value)); }

private:
    juce::StringArray calls;
};
