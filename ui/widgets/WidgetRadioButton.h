#pragma once

#include "ui/widgets/WidgetLabel.h"
#include "ui/widgets/WidgetToggleButton.h"

/// One choice of a radio group, with an optional text. Its whole rectangle takes clicks.
class WidgetRadioButton : public WidgetToggleButton {
public:
    explicit WidgetRadioButton(const juce::String& name) : WidgetToggleButton(name) {}

    void setImages(const juce::Image& offNormal, const juce::Image& offDown, const juce::Image& onNormal,
                   const juce::Image& onDown);

    /// Shows `text` centred, a word to a line. The first text stays until an empty one removes it.
    void setButtonText(const juce::String& text, float fontHeight);
    juce::String getLabelText() const { return textLabel != nullptr ? textLabel->getText() : juce::String(); }
    void setTextColours(juce::Colour offColour, juce::Colour onColour);

    void setChoice(int groupId, int value);
    int getChoiceValue() const { return choiceValue; }

    bool hitTest(int, int) override { return true; }
    void resized() override { updateTextLabel(); }

private:
    void buttonStateChanged() override { updateTextLabel(); }
    void updateTextLabel();

    std::unique_ptr<WidgetLabel> textLabel;
    juce::Colour textColourOff = juce::Colours::black;
    juce::Colour textColourOn = juce::Colours::black;
    int choiceValue = 0;
};
