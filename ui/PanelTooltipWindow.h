#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// Shows the tips of one panel inside that panel, so that they scale with it and other editors do not show them too.
class PanelTooltipWindow final : public juce::TooltipWindow {
public:
    explicit PanelTooltipWindow(juce::Component& panel) : juce::TooltipWindow(&panel) {}

    /// JUCE's own gives none until one of its windows has the keyboard focus, which in a host it may never get.
    juce::String getTipFor(juce::Component& control) override {
        auto* const client = dynamic_cast<juce::TooltipClient*>(&control);
        const bool dragging = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
        return client != nullptr && !dragging ? client->getTooltip() : juce::String();
    }
};
