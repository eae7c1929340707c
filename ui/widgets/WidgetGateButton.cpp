/*
 * Reports a press and a release to its own listeners straight from the mouse events, before
 * juce::Button handles them. The same report sets the forced-down state, which painting treats
 * like a real press. One choice of image by enabled, over and down state serves both the painting
 * and the hit test. The label is optional, and whether a font is held decides if there is one.
 */
#include "ui/widgets/WidgetGateButton.h"

namespace {

constexpr float disabledImageOpacity = 0.3f;
constexpr float disabledTextOpacity = 0.5f;
constexpr float defaultLabelFontHeight = 15.0f;  // pixels: what a juce::Label starts with, until the owner sets a font

}  // namespace

WidgetGateButton::WidgetGateButton(const juce::String& name, bool withLabel) : ForcedDownableButton(name) {
    // Without a font here, `setFont` does nothing later and no text is painted.
    if (withLabel)
        labelFont.emplace(defaultLabelFontHeight);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus(false);
}

void WidgetGateButton::setImages(const juce::Image& normal, const juce::Image& over, const juce::Image& down) {
    // A button without a down image shows its over image when pressed.
    images = {normal, over, imageOr(down, over)};
    repaint();
}

void WidgetGateButton::setFont(const juce::Font& font) {
    if (labelFont)
        setAndRepaint(*this, *labelFont, font);
}

void WidgetGateButton::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void WidgetGateButton::mouseDown(const juce::MouseEvent& event) {
    // The gate goes first, so listeners learn of the press before juce::Button acts on it. On
    // release, likewise, the gate closes before a click is sent.
    reportGate(true);
    juce::Button::mouseDown(event);
}

void WidgetGateButton::mouseUp(const juce::MouseEvent& event) {
    reportGate(false);
    juce::Button::mouseUp(event);
}

void WidgetGateButton::reportGate(bool down) {
    setForcedDown(down);
    listeners.call(&Listener::gateButtonChanged, this, down);
}

bool WidgetGateButton::hitTest(int x, int y) {
    // The clickable shape follows the image of the moment, so it can change between the normal,
    // over and down states.
    return coversPoint(getCurrentImage(), x, y);
}

const juce::Image& WidgetGateButton::imageFor(bool over, bool down) const {
    return isEnabled() ? images.choose(over, down) : images.normal;
}

void WidgetGateButton::paintButton(juce::Graphics& g, bool over, bool down) {
    g.setOpacity(isEnabled() ? 1.0f : disabledImageOpacity);
    g.drawImageAt(imageFor(over, down || isForcedDown()), 0, 0);
    if (labelFont)
        paintLabel(g, *labelFont);
}

// With the margins of a text button.
void WidgetGateButton::paintLabel(juce::Graphics& g, const juce::Font& font) const {
    const int cornerSize = std::min(getWidth(), getHeight()) / 2;
    // A button of 60 by 40 with a 15 pixel font has a corner size of 20, so the indent is min(9,
    // 12) = 9 at the sides and 4 above and below, which leaves 42 by 32 for the text.
    const int sideIndent = std::min(juce::roundToInt(font.getHeight() * 0.6f), 2 + cornerSize / 2);
    const juce::Rectangle<int> area = getLocalBounds().reduced(sideIndent, std::min(4, proportionOfHeight(0.3f)));
    constexpr int maximumLines = 2;
    constexpr float minimumHorizontalScale = 0.7f;

    g.setFont(font);
    // Setting a colour replaces the opacity used for the image, so a disabled label is drawn at
    // 0.5 and not at 0.3.
    g.setColour(
        findColour(juce::TextButton::textColourOffId).withMultipliedAlpha(isEnabled() ? 1.0f : disabledTextOpacity));
    g.drawFittedText(getButtonText(), area, juce::Justification::centred, maximumLines, minimumHorizontalScale);
}
