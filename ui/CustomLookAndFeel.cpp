/*
 * Paints JUCE's stock components, from tooltips and menus to combo boxes and title bar buttons, in
 * dark colours. The constructor copies `colourTable` into the look's colour slots and then makes
 * the object the default, which is how components without a look of their own reach these
 * overrides; the destructor withdraws it. Tooltips, menus and combo boxes read their colours back
 * by id, whereas keys and ticks use the constants directly, so that changing a slot does not alter
 * them. Push buttons and tick boxes share `drawKey`.
 */
#include "ui/CustomLookAndFeel.h"

#include "ui/widgets/ImageFunctions.h"
#include "ui/widgets/PanelFont.h"

namespace {

// One size for every tooltip: `getTooltipBounds` reserves it and `drawTooltip` fills it, without
// measuring the text. A longer text needs a larger width here.
constexpr int tooltipWidth = 88;
constexpr int tooltipHeight = 16;
constexpr float tooltipFontHeight = 11.0f;

// ARGB, with the opacity in the top byte: the 0x99 of `fieldGrey` is 153 of 255, or 60 %, so what
// lies beneath shows through.
constexpr juce::uint32 clear = 0x00000000;
constexpr juce::uint32 black = 0xff000000;
constexpr juce::uint32 white = 0xffffffff;
constexpr juce::uint32 lightText = 0xfff8f8f8;
constexpr juce::uint32 menuText = 0xffe2e2e2;
constexpr juce::uint32 fieldGrey = 0x99434343;
constexpr juce::uint32 dialogueGrey = 0xff383838;
constexpr juce::uint32 keyGrey = 0xff24272d;
constexpr juce::uint32 keyRim = 0xff6b727d;

// Where the look differs from its base.
constexpr std::pair<int, juce::uint32> colourTable[] = {
    {juce::TextButton::textColourOnId, lightText},
    {juce::TextButton::textColourOffId, lightText},
    {juce::ToggleButton::textColourId, lightText},
    {juce::TextEditor::backgroundColourId, 0xff202030},
    {juce::TextEditor::textColourId, lightText},
    {juce::TextEditor::highlightColourId, lightText},
    {juce::TextEditor::focusedOutlineColourId, clear},
    {juce::TextEditor::shadowColourId, clear},
    {juce::CaretComponent::caretColourId, lightText},
    {juce::Label::textColourId, lightText},
    {juce::PopupMenu::backgroundColourId, 0xff282828},
    {juce::PopupMenu::textColourId, menuText},
    {juce::PopupMenu::headerTextColourId, menuText},
    {juce::PopupMenu::highlightedTextColourId, menuText},
    {juce::PopupMenu::highlightedBackgroundColourId, 0x802222ff},
    {juce::ComboBox::textColourId, white},
    {juce::ComboBox::backgroundColourId, fieldGrey},
    {juce::Slider::textBoxTextColourId, white},
    {juce::Slider::textBoxBackgroundColourId, fieldGrey},
    {juce::DocumentWindow::textColourId, 0xffa8a8a8},
    {juce::AlertWindow::backgroundColourId, dialogueGrey},
    {juce::AlertWindow::textColourId, 0xffa5a5a5},
    {juce::AlertWindow::outlineColourId, dialogueGrey},
    {juce::ProgressBar::backgroundColourId, dialogueGrey},
    {juce::ProgressBar::foregroundColourId, white},
    {juce::TooltipWindow::backgroundColourId, black},
    {juce::TooltipWindow::textColourId, white},
    {juce::TooltipWindow::outlineColourId, white},
};

// The points are shares of the button's size. In a button of 20 by 20 the upper triangle has its
// tip at (10, 3) and its base at y = 9, from x = 4 to 16; the lower one mirrors it, with its tip
// at y = 17 and its base at y = 11.
juce::Path upAndDownArrows(juce::Rectangle<float> button) {
    juce::Path arrows;
    for (const auto& [tip, base] : {std::pair{0.15f, 0.45f}, std::pair{0.85f, 0.55f}})
        arrows.addTriangle(button.getRelativePoint(0.5f, tip), button.getRelativePoint(0.8f, base),
                           button.getRelativePoint(0.2f, base));
    return arrows;
}

/// Like the keys of the panel.
void drawKey(juce::Graphics& g, juce::Rectangle<float> area, bool over, bool down) {
    constexpr float cornerRadius = 3.0f;
    const juce::Colour face(keyGrey);
    // Pressed goes before hovered, since a key under the pointer is usually both.
    g.setColour(down ? face.darker(pressedDarkening) : over ? face.brighter(hoverBrightening) : face);
    g.fillRoundedRectangle(area, cornerRadius);
    g.setColour(juce::Colour(keyRim));
    // A line is drawn centred on its path, so half a pixel of inset keeps the whole rim inside the
    // area.
    g.drawRoundedRectangle(area.reduced(0.5f), cornerRadius, 1.0f);
}

}  // namespace

CustomLookAndFeel::CustomLookAndFeel() {
    for (const auto& [id, argb] : colourTable)
        setColour(id, juce::Colour(argb));
    setDefaultLookAndFeel(this);
}

CustomLookAndFeel::~CustomLookAndFeel() {
    // Null gives JUCE its own default look back, so that no component goes on drawing with this
    // object once it is gone.
    setDefaultLookAndFeel(nullptr);
}

juce::Rectangle<int> CustomLookAndFeel::getTooltipBounds(const juce::String&, juce::Point<int> pointer,
                                                         juce::Rectangle<int> parentArea) {
    // Beside the pointer, on the side with more room.
    constexpr int gapLeft = 12, gapRight = 24, gapAboveOrBelow = 6;
    // In an area 800 wide, a pointer at x = 700 puts the box at 700 - 12 - 88 = 600, so it ends 12
    // pixels short of the pointer; a pointer at x = 100 puts it at 124. The height works the same
    // way, with one gap for both sides.
    const int x = pointer.x > parentArea.getCentreX() ? pointer.x - gapLeft - tooltipWidth : pointer.x + gapRight;
    const int y =
        pointer.y > parentArea.getCentreY() ? pointer.y - gapAboveOrBelow - tooltipHeight : pointer.y + gapAboveOrBelow;
    // Moves the box back inside where even the roomier side is too small for it.
    return juce::Rectangle(x, y, tooltipWidth, tooltipHeight).constrainedWithin(parentArea);
}

void CustomLookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int, int) {
    const juce::Rectangle frame(tooltipWidth, tooltipHeight);
    g.fillAll(findColour(juce::TooltipWindow::backgroundColourId));
    g.setColour(findColour(juce::TooltipWindow::outlineColourId));
    g.drawRect(frame);
    g.setFont(panelFont(tooltipFontHeight, juce::Font::bold));
    g.setColour(findColour(juce::TooltipWindow::textColourId));
    // The last argument turns the ellipsis off.
    g.drawText(text, frame, juce::Justification::centred, false);
}

void CustomLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int, int) {
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
}

// A highlighted item takes the highlight's text colour, but not its background.
void CustomLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour) {
    const juce::Colour highlight = findColour(juce::PopupMenu::highlightedTextColourId);
    // The base is told that the item is not highlighted, which keeps it from filling the
    // background. It then would not pick the highlight's text colour either, so that goes in as
    // the item's own colour, ahead of one that the item may have.
    LookAndFeel_V2::drawPopupMenuItem(g, area, isSeparator, isActive, false, isTicked, hasSubMenu, text,
                                      shortcutKeyText, icon, isHighlighted ? &highlight : textColour);
}

void CustomLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX,
                                     int buttonY, int buttonW, int buttonH, juce::ComboBox& box) {
    const juce::Rectangle button(buttonX, buttonY, buttonW, buttonH);
    const juce::Colour background = box.findColour(juce::ComboBox::backgroundColourId);
    const juce::Colour accent = box.findColour(juce::ComboBox::buttonColourId);

    g.fillAll(background);
    // While pressed, the button and its arrows swap colours. Otherwise the button gets a second
    // coat of the background: with the translucent `fieldGrey` that makes 60 % and then 60 % of
    // the rest, 84 % in all, so it stands out from the field.
    g.setColour(isButtonDown ? accent : background);
    g.fillRect(button);
    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    g.drawRect(0, 0, width, height);
    // A disabled box shows its button without arrows.
    if (box.isEnabled()) {
        g.setColour(isButtonDown ? background : accent);
        g.fillPath(upAndDownArrows(button.toFloat()));
    }
}

juce::Font CustomLookAndFeel::getComboBoxFont(juce::ComboBox& box) {
    constexpr float shareOfHeight = 0.85f, largestFont = 24.0f;
    // A box 20 high gets a font of 17; one 30 high would get 25.5 and is held at 24.
    return panelFont(std::min(static_cast<float>(box.getHeight()) * shareOfHeight, largestFont));
}

void CustomLookAndFeel::changeToggleButtonWidthToFitText(juce::ToggleButton& button) {
    constexpr int largestFont = 17, widestTick = 24, margin = 8;
    const int height = button.getHeight();
    const juce::Font font(static_cast<float>(std::min(largestFont, height)));
    // Adds room for the tick box, which grows with the height up to a limit. At a height of 20 the
    // font is 17 and the width is the text's plus 20 + 8; at 30 the font is still 17 and the text
    // gets 24 + 8.
    button.setSize(font.getStringWidth(button.getButtonText()) + std::min(widestTick, height) + margin, height);
}

void CustomLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool over,
                                             bool down) {
    // The colour that JUCE passes for the button is ignored, so a button cannot be tinted through
    // its colour ids.
    drawKey(g, button.getLocalBounds().toFloat(), over, down);
}

void CustomLookAndFeel::drawTickBox(juce::Graphics& g, juce::Component&, float x, float y, float width, float height,
                                    bool ticked, bool enabled, bool over, bool down) {
    constexpr float tickMargin = 3.0f, disabledOpacity = 0.5f;
    const juce::Rectangle box(x, y, width, height);
    drawKey(g, box, over, down);
    if (ticked) {
        const juce::Path tick = getTickShape(height);
        // Only the tick fades when disabled; the key beneath it is drawn as usual.
        g.setColour(juce::Colour(lightText).withAlpha(enabled ? 1.0f : disabledOpacity));
        // The shape is scaled to the box less its margin, with its proportions kept: a box of 16
        // by 16 leaves 10 by 10 for the tick.
        g.fillPath(tick, tick.getTransformToScaleToFit(box.reduced(tickMargin), true));
    }
}

juce::Button* CustomLookAndFeel::createDocumentWindowButton(int buttonType) {
    constexpr juce::juce_wchar cross = 0xd7, dash = 0x2013, plus = '+';
    const bool closes = buttonType == juce::DocumentWindow::closeButton;
    const bool minimises = buttonType == juce::DocumentWindow::minimiseButton;
    // The caller takes ownership of the button. Its name serves as its label, and a type that is
    // neither close nor minimise gets the plus.
    return new juce::TextButton(juce::String::charToString(closes ? cross : minimises ? dash : plus));
}
