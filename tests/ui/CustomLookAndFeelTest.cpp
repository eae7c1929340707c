/*
 * Checks the look by drawing its parts into small images and reading single pixels, or by
 * comparing two images that differ in one input. Most tests make a look of their own and call its
 * drawing methods directly; the first goes through the shared holders instead, which change the
 * process's default look while they live.
 */
#include "ui/CustomLookAndFeel.h"

#include "tests/support/Rendering.h"

namespace {

template <typename Draw>
juce::Image drawing(int width, int height, Draw draw) {
    // The image starts cleared, so two drawings differ only through what was drawn into them,
    // never through leftover memory.
    const juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}

}  // namespace

// The label has no look or text colour of its own, so its colour shows which look is the default
// at that moment. Both holders share one object; dropping the first must change nothing, and
// dropping the second must bring the former colour back.
TEST(CustomLookAndFeel, IsTheDefaultUntilItsLastHolderGoes) {
    const juce::Label label;
    const juce::Colour usual = label.findColour(juce::Label::textColourId);
    std::optional<CustomLookAndFeel::Shared> first(std::in_place), second(std::in_place);
    EXPECT_EQ(&first->get(), &second->get());
    first.reset();
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xfff8f8f8));
    second.reset();
    EXPECT_EQ(label.findColour(juce::Label::textColourId), usual);
}

TEST(CustomLookAndFeel, TooltipsAreOneSizeWhiteOnBlackAndStayOnScreen) {
    CustomLookAndFeel look;
    const juce::Rectangle screen(800, 600);
    // These pointers sit in corners of the screen, where a frame placed at a fixed offset would
    // run over an edge or end up under the pointer.
    for (const juce::Point pointer : {juce::Point(0, 0), {799, 0}, {799, 599}}) {
        const juce::Rectangle bounds = look.getTooltipBounds("A text far too long for the frame", pointer, screen);
        // The long text must not widen the frame: the size is compared without its position.
        EXPECT_EQ(bounds.withZeroOrigin(), juce::Rectangle(88, 16));
        EXPECT_TRUE(screen.contains(bounds) && !bounds.contains(pointer));
    }
    const auto tip = [&](const char* text) {
        return drawing(88, 16, [&](auto& g) { look.drawTooltip(g, text, 88, 16); });
    };
    // In an 88 by 16 frame, (87, 15) is the last pixel and belongs to the border, while (86, 14)
    // is the first one inside it.
    EXPECT_EQ(tip("Link").getPixelAt(87, 15), juce::Colours::white);
    EXPECT_EQ(tip("Link").getPixelAt(86, 14), juce::Colours::black);
    // The two drawings differ only in their text, so the differing area is the text itself, and
    // its centre must be near 88 / 2 = 44.
    EXPECT_NEAR(differingArea(tip("Link"), tip("")).getCentreX(), 44, 1);
}

TEST(CustomLookAndFeel, ComboBoxArrowsInvertWhenPressedAndVanishWhenDisabled) {
    CustomLookAndFeel look;
    juce::ComboBox box;
    const juce::Colour ground = juce::Colours::black, accent = juce::Colours::red;
    box.setColour(juce::ComboBox::backgroundColourId, ground);
    box.setColour(juce::ComboBox::buttonColourId, accent);
    const auto arrowAndButton = [&](bool down) {
        const juce::Image image =
            drawing(100, 20, [&](auto& g) { look.drawComboBox(g, 100, 20, down, 80, 0, 20, 20, box); });
        // The button covers x from 80 to 100. The pixel (90, 7) lies on the arrow, and (82, 3) in
        // the button's corner, clear of it.
        return std::pair(image.getPixelAt(90, 7), image.getPixelAt(82, 3));
    };
    EXPECT_EQ(arrowAndButton(false), std::pair(accent, ground));
    EXPECT_EQ(arrowAndButton(true), std::pair(ground, accent));
    box.setEnabled(false);
    // A disabled box has the arrow's pixel in the ground colour, which is how the arrow vanishes.
    EXPECT_EQ(arrowAndButton(false), std::pair(ground, ground));

    // The font does not simply grow with the box: twice the height would give 34, but the expected
    // size is 24.
    for (const auto& [boxHeight, fontHeight] : {std::pair{20, 17.0f}, {40, 24.0f}}) {
        box.setSize(100, boxHeight);
        EXPECT_FLOAT_EQ(look.getComboBoxFont(box).getHeight(), fontHeight);
    }
}

TEST(CustomLookAndFeel, AHighlightedMenuItemLooksLikeTheOthers) {
    CustomLookAndFeel look;
    const auto item = [&](bool highlighted, const char* text) {
        return drawing(100, 20, [&](auto& g) {
            look.drawPopupMenuItem(g, {100, 20}, false, true, highlighted, false, false, text, {}, nullptr, nullptr);
        });
    };
    EXPECT_TRUE(differingArea(item(true, "Black"), item(false, "Black")).isEmpty());
    // Without this check the first would also pass if a highlighted item drew no text at all.
    EXPECT_FALSE(differingArea(item(true, "Black"), item(true, "")).isEmpty());
}

TEST(CustomLookAndFeel, StandardButtonsAreLightOnDarkInEveryState) {
    CustomLookAndFeel look;
    // The look hands over a new button that the caller owns, hence the unique_ptr.
    const std::unique_ptr<juce::Button> close(look.createDocumentWindowButton(juce::DocumentWindow::closeButton));
    juce::TextButton text("OK");
    for (juce::Button* button : std::initializer_list<juce::Button*>{&text, close.get()}) {
        button->setSize(70, 24);
        for (const auto state : {juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown}) {
            button->setState(state);
            // The point (8, 12) is near the left edge at half height, which samples the button's
            // face rather than the middle, where a text would be.
            const juce::Colour face = button->createComponentSnapshot(button->getLocalBounds()).getPixelAt(8, 12);
            const juce::Colour ink = button->findColour(juce::TextButton::textColourOffId);
            EXPECT_TRUE(face.isOpaque());
            EXPECT_GT(ink.getPerceivedBrightness() - face.getPerceivedBrightness(), 0.6f);
        }
    }
}
