/*
 * Holds an unlit and a lit set of images and picks between them when painting: a forced lamp
 * counts first, then the blink phase, then the steady lamp state.
 */
#include "ui/widgets/WidgetBlinkButton.h"

void WidgetBlinkButton::setImages(const juce::Image& unlitNormal, const juce::Image& unlitDown,
                                  const juce::Image& litNormal, const juce::Image& litDown) {
    unlitImages = {unlitNormal, {}, unlitDown};
    litImages = {litNormal, {}, litDown};
    repaint();
}

void WidgetBlinkButton::setLampOn(bool on) {
    // While blinking, the phase hides `lampOn`, so the blinking has to end for the new state to
    // show.
    stopBlinking();
    setAndRepaint(*this, lampOn, on);
}

bool WidgetBlinkButton::hitTest(int x, int y) {
    return coversPoint(unlitImages.normal, x, y);
}

void WidgetBlinkButton::paintButton(juce::Graphics& g, bool over, bool down) {
    // A disabled pad does not show a press.
    const auto draw = [&](const ButtonImages& look) { g.drawImageAt(look.choose(over, down && isEnabled()), 0, 0); };
    const bool lampShows = lampForced || (isBlinking() ? isLitPhase() : lampOn);

    if (!lampShows) {
        draw(unlitImages);
    } else if (lampForced || lampOverlay) {
        draw(unlitImages);
        g.setOpacity(lampOpacity);
        draw(litImages);
    } else {
        draw(litImages);
    }
}
