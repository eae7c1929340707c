#pragma once

#include "ui/widgets/SetAndRepaint.h"

/// A button that can show a press which did not come from the mouse, such as a press of its twin on the unit.
class ForcedDownableButton : public juce::Button {
public:
    void setForcedDown(bool down) { setAndRepaint(*this, forcedDown, down); }
    bool isForcedDown() const { return forcedDown; }

protected:
    explicit ForcedDownableButton(const juce::String& name) : juce::Button(name) {}

private:
    bool forcedDown = false;
};
