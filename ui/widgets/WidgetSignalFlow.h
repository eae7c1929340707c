#pragma once

#include "ui/widgets/WidgetGateButton.h"

/// Shows in which order the signal passes the two sections. Only the button in its middle takes clicks.
class WidgetSignalFlow : public juce::Component {
public:
    explicit WidgetSignalFlow(const juce::String& name);

    /// 0 lights the first indicator, any other state the second.
    void setFlowState(int state) { setAndRepaint(*this, flowState, state); }
    int getFlowState() const { return flowState; }

    bool hitTest(int x, int y) override { return flowButton.getBounds().contains(x, y); }
    void paint(juce::Graphics& g) override;

    WidgetGateButton flowButton{"SignalFlowButton"};

private:
    juce::Image backgroundImage, firstIndicatorImage, secondIndicatorImage;
    int flowState = 1;
};
