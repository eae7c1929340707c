/*
 * Checks the buttons' reports, their looks and the places where they take clicks. Faces of one
 * plain colour stand for the images, so a single pixel tells which image a button has chosen for
 * its state. Presses go through a synthetic mouse where the order of callbacks matters, and
 * elsewhere the tests set the button state directly. The last test covers a composite widget and
 * compares it with its real background artwork, because its indicators have no plain colour to
 * look for.
 */
#include "resources/Artwork.h"
#include "tests/ui/widgets/WidgetRig.h"
#include "ui/widgets/WidgetBlinkButton.h"
#include "ui/widgets/WidgetRadioButton.h"
#include "ui/widgets/WidgetSignalFlow.h"

using juce::Button;

namespace {

constexpr int size = 10;

juce::Image face(juce::Colour colour) {
    return solidImage(size, size, colour);
}

// Covers columns 0 to 4, so hit tests at x = 4 and x = 5 fall on either side of its edge.
juce::Image leftHalf(juce::Colour colour) {
    return imageWithPatch(size, size, {size / 2, size}, colour);
}

// The state stays set after the call. Pixel (1, 1) lies inside leftHalf() as well as face().
juce::Colour shownIn(Button& button, Button::ButtonState state) {
    button.setState(state);
    return pixelOf(button, 1, 1);
}

/// At rest, under the pointer and pressed.
using Looks = std::array<juce::Colour, 3>;

// A braced list is evaluated from left to right, so the states are visited in this order and the
// button is left in its pressed state.
Looks looksOf(Button& button) {
    return {shownIn(button, Button::buttonNormal), shownIn(button, Button::buttonOver),
            shownIn(button, Button::buttonDown)};
}

struct ButtonLog : CallLog, WidgetGateButton::Listener, Button::Listener {
    void gateButtonChanged(WidgetGateButton* button, bool isDown) override {
        note(button->getName() + (isDown ? " down" : " up"));
    }
    void buttonClicked(Button*) override { note("click"); }
};

}  // namespace

TEST(GateButton, ReportsPressAndReleaseAtOnceAndBeforeTheClick) {
    ButtonLog log;
    WidgetGateButton button("Tap");
    show(button, size, size);
    button.addListener(&log);
    // The second registration and the null one must change nothing: the press below is still
    // reported just once.
    button.addListener(&log);
    button.addListener(nullptr);
    // The qualified call reaches the base class's listener list, since the widget's own
    // addListener hides that name.
    button.Button::addListener(&log);

    SyntheticMouse mouse(button);
    mouse.press();
    EXPECT_EQ(log.take(), "Tap down");
    mouse.release();
    EXPECT_EQ(log.take(), "Tap up, click");
    EXPECT_FALSE(button.getToggleState());
}

TEST(GateButton, StaysHeldWhenThePointerLeavesItAndStillReportsTheRelease) {
    ButtonLog log;
    WidgetGateButton button("Tap");
    button.setImages(face(red), {}, face(blue));
    show(button, size, size);
    button.addListener(&log);
    button.Button::addListener(&log);

    SyntheticMouse mouse(button);
    // 50 pixels to the right is well outside the 10 pixel button. It keeps its pressed look, and
    // the release out there reports "up" but no click.
    mouse.press().drag(50, 0);
    EXPECT_EQ(pixelOf(button, 1, 1), blue);
    mouse.release();
    EXPECT_EQ(pixelOf(button, 1, 1), red);
    EXPECT_EQ(log.take(), "Tap down, Tap up");
}

TEST(GateButton, FallsBackFromDownToOverToNormalAndDimsWhenDisabled) {
    WidgetGateButton button("Tap");
    show(button, size, size);
    button.setImages(face(red), {}, {});
    EXPECT_EQ(looksOf(button), (Looks{red, red, red}));
    button.setImages(face(red), face(green), {});
    EXPECT_EQ(looksOf(button), (Looks{red, green, green}));
    button.setImages(face(red), face(green), face(blue));
    EXPECT_EQ(looksOf(button), (Looks{red, green, blue}));
    // With forced down set, the pressed image is shown whatever the state is.
    button.setForcedDown(true);
    EXPECT_EQ(looksOf(button), (Looks{blue, blue, blue}));

    button.setEnabled(false);
    // Red shows that a disabled button goes back to its normal image, although forced down is
    // still set. The image is drawn at an opacity of 0.3.
    const juce::Colour disabled = pixelOf(button, 1, 1);
    EXPECT_NEAR(disabled.getFloatAlpha(), 0.3f, 0.01f);
    EXPECT_GT(disabled.getRed(), 250);
}

TEST(Buttons, TakeClicksByTheirOwnRule) {
    WidgetGateButton bare("Bare"), gate("Gate");
    gate.setImages(leftHalf(red), {}, {});
    WidgetToggleButton toggle("Toggle");
    toggle.setImages(leftHalf(red), {}, {}, face(green), {}, {}, {});
    toggle.setToggleState(true, juce::dontSendNotification);
    WidgetBlinkButton pad("Pad");
    pad.setImages(leftHalf(red.withAlpha(juce::uint8{1})), {}, face(green), {});
    pad.setLampOn(true);
    WidgetRadioButton radio("Radio");

    // The gate, toggle and pad take clicks where their first image is not transparent, whatever
    // they show: the toggle is on and the pad is lit, both with a full green face, yet x = 5 is
    // still refused. An alpha of 1 is enough. Without images the gate button takes no clicks, but
    // the radio button takes them everywhere.
    const std::tuple<Button*, bool, bool> cases[] = {
        {&bare, false, false}, {&gate, true, false}, {&toggle, true, false}, {&pad, true, false}, {&radio, true, true}};
    for (const auto& [button, left, right] : cases) {
        EXPECT_EQ(button->hitTest(4, 5), left) << button->getName();
        EXPECT_EQ(button->hitTest(5, 5), right) << button->getName();
    }
}

TEST(ToggleButton, HasALookForEachStateWhichFallsBackToItsNormalImage) {
    WidgetToggleButton button("Link");
    show(button, size, size);
    // The order is normal, over and down while off, the same three while on, and then the disabled
    // image.
    button.setImages(face(red), face(green), face(blue), face(yellow), face(cyan), face(magenta), face(white));
    EXPECT_EQ(looksOf(button), (Looks{red, green, blue}));
    button.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(looksOf(button), (Looks{yellow, cyan, magenta}));
    button.setEnabled(false);
    EXPECT_EQ(looksOf(button), (Looks{white, white, white}));

    button.setImages(face(red), {}, {}, face(yellow), face(cyan), {}, {});
    EXPECT_EQ(looksOf(button), (Looks{yellow, yellow, yellow}));
    button.setEnabled(true);
    // The missing pressed image gives way to the normal one, yellow, and not to the cyan one for
    // the pointer over it as in a gate button.
    EXPECT_EQ(looksOf(button), (Looks{yellow, cyan, yellow}));
}

TEST(RadioButton, ShowsImageAndTextColourOfItsStateWhenAnotherChoiceTakesOver) {
    juce::Component page;
    WidgetRadioButton first("First"), second("Second");
    for (int value = 1; WidgetRadioButton * choice : {&first, &second}) {
        // The order is off, off and pressed, on, on and pressed. There is no image for the pointer
        // being over the button, which looks the same as at rest.
        choice->setImages(face(red), face(green), face(blue), face(yellow));
        choice->setButtonText("TYPE 1", 11.0f);
        choice->setTextColours(white, cyan);
        // Both buttons share the group 178 and the same parent, so turning one on turns the other
        // off.
        choice->setChoice(178, value++);
        choice->setSize(52, 25);
        page.addAndMakeVisible(choice);
    }
    const juce::Component& text = *first.getChildComponent(0);
    EXPECT_EQ(text.getBounds(), first.getLocalBounds());

    first.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(text.findColour(juce::Label::textColourId), cyan);
    EXPECT_EQ(looksOf(first), (Looks{blue, blue, yellow}));
    second.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(text.findColour(juce::Label::textColourId), white);
    EXPECT_EQ(looksOf(first), (Looks{red, red, green}));
    EXPECT_EQ(second.getChoiceValue(), 2);
    // The text covers the whole button, so it has to let clicks through for the button itself to
    // be found here.
    EXPECT_EQ(first.getComponentAt(26, 12), &first);
}

TEST(RadioButton, KeepsItsFirstTextAWordToALineUntilItIsRemoved) {
    WidgetRadioButton button("Choice");
    show(button, 52, 25);
    button.setButtonText("BACK SPIN", 11.0f);
    // A text that is already there is kept, so "ECHO" is ignored. Only an empty text, as below,
    // takes it away.
    button.setButtonText("ECHO", 11.0f);
    EXPECT_EQ(button.getLabelText(), "BACK\nSPIN");
    EXPECT_GT(drawnArea(button).getHeight(), 15);
    button.setButtonText({}, 11.0f);
    EXPECT_EQ(button.getLabelText(), "");
    EXPECT_TRUE(drawnArea(button).isEmpty());
}

TEST(BlinkButton, ShowsItsLampByStateAndMode) {
    enum Mode { replacing, overlay, forced };
    enum Lamp { off, on, onButDark, offButLit };
    // Red under blue at half opacity.
    const juce::Colour blended(128, 0, 128);
    // Replacing shows the lit image at full strength and ignores the opacity of 0.5, while overlay
    // and forced blend it over the normal image. Blinking wins over the lamp's own state, so
    // onButDark looks unlit, except that forced stays lit even then.
    const std::tuple<Mode, Lamp, juce::Colour> cases[] = {
        {replacing, off, red},  {replacing, on, blue},       {replacing, onButDark, red}, {replacing, offButLit, blue},
        {overlay, off, red},    {overlay, on, blended},      {overlay, onButDark, red},   {overlay, offButLit, blended},
        {forced, off, blended}, {forced, onButDark, blended}};

    for (const auto& [mode, lamp, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", lamp " << lamp);
        WidgetBlinkButton pad("Pad");
        show(pad, size, size);
        pad.setImages(face(red), face(green), face(blue), face(cyan));
        pad.setLampOpacity(0.5f);
        pad.setLampForced(mode == forced);
        if (mode == overlay)
            pad.enableLampOverlay();
        pad.setLampOn(lamp == on || lamp == onButDark);
        if (lamp == onButDark)
            pad.startBlinkingDark();
        if (lamp == offButLit)
            pad.startBlinkingLit();

        const juce::Colour shown = shownIn(pad, Button::buttonNormal);
        EXPECT_NEAR(shown.getRed(), expected.getRed(), 2);
        EXPECT_NEAR(shown.getBlue(), expected.getBlue(), 2);
        EXPECT_EQ(shown.getGreen(), 0);
        EXPECT_GT(shownIn(pad, Button::buttonDown).getGreen(), 250) << "only the pressed images have green";
    }
}

TEST(BlinkButton, FollowsThePhaseOnlyWhileItBlinks) {
    WidgetBlinkButton pad("Pad");
    // A phase that arrives while nothing blinks is dropped and does not start blinking.
    pad.setBlinkPhase(true);
    EXPECT_FALSE(pad.isBlinking());
    pad.startBlinkingDark();
    pad.setBlinkPhase(true);
    EXPECT_TRUE(pad.isLitPhase());
    pad.setBlinkPhase(false);
    EXPECT_TRUE(pad.isDarkPhase());
    // Setting the lamp ends the blinking and leaves the lamp in the state given.
    pad.setLampOn(true);
    EXPECT_FALSE(pad.isBlinking());
    EXPECT_TRUE(pad.isLampOn());
}

TEST(SignalFlow, LightsOneIndicatorAndTakesClicksOnlyOnItsButton) {
    juce::Component panel;
    WidgetSignalFlow flow("Flow");
    show(panel, 72, 73);
    show(flow, 72, 73);
    panel.addAndMakeVisible(flow);

    const auto lights = [&](juce::Rectangle<int> indicator) {
        // The background sits one pixel lower in the widget than in its artwork, so the same spot
        // is found one row higher there. A lit indicator is one that differs from it.
        const juce::Image unlit = loadArtwork(Art::flowBackground).getClippedImage(indicator.translated(0, -1));
        return !differingArea(render(flow).getClippedImage(indicator), unlit).isEmpty();
    };
    for (const int state : {0, 1, 5}) {
        flow.setFlowState(state);
        EXPECT_EQ(lights({11, 7, 9, 9}), state == 0);
        EXPECT_EQ(lights({52, 7, 9, 9}), state != 0);
    }
    EXPECT_EQ(panel.getComponentAt(36, 12), &flow.flowButton);
    // These points lie within the flow widget, yet the panel behind is found, so the widget itself
    // takes no clicks outside its button.
    for (const juce::Point beside : {juce::Point(23, 12), {48, 12}, {36, 24}})
        EXPECT_EQ(panel.getComponentAt(beside), &panel);
}
