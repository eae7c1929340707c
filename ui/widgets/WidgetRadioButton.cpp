#include "ui/widgets/WidgetRadioButton.h"

#include "ui/widgets/PanelFont.h"

void WidgetRadioButton::setImages(const juce::Image& offNormal, const juce::Image& offDown, const juce::Image& onNormal,
                                  const juce::Image& onDown) {
    WidgetToggleButton::setImages(offNormal, {}, offDown, onNormal, {}, onDown, {});
}

void WidgetRadioButton::setButtonText(const juce::String& text, float fontHeight) {
    if (text.isEmpty()) {
        textLabel.reset();
    } else if (textLabel == nullptr) {
        textLabel = std::make_unique<WidgetLabel>("ButtonText", text.replaceCharacter(' ', '\n'));
        textLabel->setFont(panelFont(fontHeight));
        textLabel->setJustificationType(juce::Justification::centred);
        updateTextLabel();
        addAndMakeVisible(*textLabel);
    }
}

void WidgetRadioButton::setTextColours(juce::Colour offColour, juce::Colour onColour) {
    textColourOff = offColour;
    textColourOn = onColour;
    updateTextLabel();
}

void WidgetRadioButton::setChoice(int groupId, int value) {
    setRadioGroupId(groupId);
    choiceValue = value;
}

void WidgetRadioButton::updateTextLabel() {
    if (textLabel == nullptr)
        return;
    textLabel->setColour(juce::Label::textColourId, getToggleState() ? textColourOn : textColourOff);
    textLabel->setBounds(getLocalBounds());
}
