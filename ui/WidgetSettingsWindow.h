#pragma once

#include "ui/widgets/WidgetGateButton.h"

/// Dims the whole editor and shows a panel with the version and "OK". A click beside the panel hides it. The editor
/// presets its controls and acts on them; all but "OK" stay hidden.
class WidgetSettingsWindow : public juce::Component {
public:
    static constexpr int blackBodyId = 1;  // the one item of `bodyColourBox`

    /// The extension of `pluginFile` tells which format's notice is due.
    explicit WidgetSettingsWindow(
        const juce::File& pluginFile = juce::File::getSpecialLocation(juce::File::currentApplicationFile));

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    juce::ToggleButton hardwareOnButton{"ON"};
    juce::ToggleButton hardwareOffButton{"OFF"};
    juce::ComboBox bodyColourBox{"BodyColour"};
    WidgetGateButton okButton{"OK", true};
    WidgetGateButton cancelButton{"CANCEL", true};

private:
    void addChoices();
    void addButtons();

    juce::Image windowImage;
    juce::String steinbergText;
};
