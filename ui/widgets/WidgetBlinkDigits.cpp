/*
 * Keeps each digit as a set of lit segments and paints it by laying the images of those segments
 * over each other. Text becomes segments as soon as it is set, so painting only reads bits. Mouse
 * input does not touch the digits: it goes to the listeners as steps, and the owner answers with
 * new text. Blinking and the enabled state affect the digits alone, not the dots.
 */
#include "ui/widgets/WidgetBlinkDigits.h"

#include "ui/widgets/SetAndRepaint.h"

namespace {

constexpr int firstDotX = 16;
constexpr int secondDotX = 36;
constexpr int dotY = 24;

}  // namespace

WidgetBlinkDigits::WidgetBlinkDigits(const juce::String& name)
    : juce::Component(name), BlinkControlInterface(static_cast<juce::Component&>(*this)) {
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void WidgetBlinkDigits::setSegmentImages(const SegmentImages& images, const juce::Image& dot, int pitch) {
    segmentImages = images;
    dotImage = dot;
    digitPitch = pitch != 0 ? pitch : images.front().getWidth();
    repaint();
}

void WidgetBlinkDigits::setText(const juce::String& text, int position) {
    if (position == wholeDisplay) {
        // Padding only lengthens a short text: "7" becomes two blanks and a 7, while "1234" stays
        // as it is and shows 123.
        const juce::String padded = text.paddedLeft(' ', digitCount);
        // Any position other than 0..2 or `wholeDisplay` changes nothing.
        for (int digit = 0; digit < digitCount; ++digit)
            setDigit(digit, padded[digit]);
    } else if (juce::isPositiveAndBelow(position, digitCount)) {
        setDigit(position, text[0]);
    }
}

void WidgetBlinkDigits::setDigit(int position, juce::juce_wchar character) {
    setAndRepaint(*this, segments[static_cast<size_t>(position)],
                  segmentsForCharacter(static_cast<char32_t>(character)));
}

void WidgetBlinkDigits::setIndicators(int bits) {
    setAndRepaint(*this, indicators, bits);
}

void WidgetBlinkDigits::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void WidgetBlinkDigits::mouseDown(const juce::MouseEvent&) {
    // The pointer stays hidden for the whole drag, until `mouseUp` brings the hand back.
    setMouseCursor(juce::MouseCursor::NoCursor);
    listeners.call(&Listener::blinkDigitsDragStarted);
}

void WidgetBlinkDigits::mouseDrag(const juce::MouseEvent& event) {
    // Motion too short for a whole step is not reported.
    if (const int steps = drag.takeSteps(event); steps != 0)
        listeners.call(&Listener::blinkDigitsStepped, steps, true);
}

void WidgetBlinkDigits::mouseUp(const juce::MouseEvent&) {
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    listeners.call(&Listener::blinkDigitsDragEnded);
}

void WidgetBlinkDigits::mouseDoubleClick(const juce::MouseEvent&) {
    listeners.call(&Listener::blinkDigitsDoubleClicked);
}

void WidgetBlinkDigits::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) {
    if (const int steps = wheelDirection(wheel); steps != 0) {
        // The false tells listeners that this step has no drag start and end of its own.
        listeners.call(&Listener::blinkDigitsStepped, steps, false);
        // Drops the pixels a drag had left over, so that they do not count towards a later step.
        drag.dragRemainder = 0;
    }
}

void WidgetBlinkDigits::paint(juce::Graphics& g) {
    if (isEnabled() && !isDarkPhase())
        paintDigits(g);
    // The dots are drawn outside the check above, so they stay visible in the dark phase and on a
    // disabled display.
    if ((indicators & dotAfterFirstDigit) != 0)
        g.drawImageAt(dotImage, firstDotX, dotY);
    if ((indicators & dotAfterSecondDigit) != 0)
        g.drawImageAt(dotImage, secondDotX, dotY);
}

void WidgetBlinkDigits::paintDigits(juce::Graphics& g) const {
    int x = 0;
    for (const Segments lit : segments) {
        // Bit 0 stands for the first image. A value of binary 110 draws images 1 and 2 and leaves
        // the others out.
        for (size_t segment = 0; segment < segmentImages.size(); ++segment)
            if ((lit >> segment & 1) != 0)
                g.drawImageAt(segmentImages[segment], x, 0);
        x += digitPitch;
    }
}
