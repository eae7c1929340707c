#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// The panel's dark look for JUCE's own components, tooltips above all. It is the default look-and-feel while it lives.
/// Every editor holds it as a `Shared`, declared before its components, so that it lives as long as any editor is open.
class CustomLookAndFeel : public juce::LookAndFeel_V2 {
public:
    using Shared = juce::SharedResourcePointer<CustomLookAndFeel>;

    CustomLookAndFeel();
    ~CustomLookAndFeel() override;

    juce::Rectangle<int> getTooltipBounds(const juce::String& text, juce::Point<int> pointer,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    void changeToggleButtonWidthToFitText(juce::ToggleButton& button) override;

    // For the warning box and the standalone program's windows: the base's pale glass would swallow our light text.
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool over,
                              bool down) override;
    void drawTickBox(juce::Graphics& g, juce::Component& owner, float x, float y, float width, float height,
                     bool ticked, bool enabled, bool over, bool down) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
};
