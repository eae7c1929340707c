#pragma once

#include "ui/widgets/BlinkControlInterface.h"
#include "ui/widgets/MouseGestures.h"
#include "ui/widgets/SevenSegments.h"

#include <array>

/// Three seven-segment digits with two decimal points. Dragging and the wheel are reported as steps; the text is set
/// from outside.
class WidgetBlinkDigits : public juce::Component, public BlinkControlInterface {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void blinkDigitsDragStarted() = 0;
        virtual void blinkDigitsDragEnded() = 0;
        virtual void blinkDigitsDoubleClicked() = 0;
        virtual void blinkDigitsStepped(int steps, bool isDrag) = 0;
    };

    static constexpr int digitCount = 3;
    static constexpr int wholeDisplay = 100;  // a position for `setText`

    enum Indicator { noDots = 0, dotAfterSecondDigit = 1 << 0, dotAfterFirstDigit = 1 << 1 };

    /// Segments a to g, each in its place on an image of a whole digit.
    using SegmentImages = std::array<juce::Image, segmentsPerDigit>;

    explicit WidgetBlinkDigits(const juce::String& name);

    /// `pitch` is the distance from digit to digit in pixels, or 0 for a digit's width.
    void setSegmentImages(const SegmentImages& images, const juce::Image& dot, int pitch);

    /// Sets the digit at `position` (0 is the left one) to the first character, or the `wholeDisplay` to the first
    /// three, right-aligned.
    void setText(const juce::String& text, int position);
    const std::array<Segments, digitCount>& getSegments() const { return segments; }

    /// Any combination of `Indicator`s.
    void setIndicators(int bits);
    int getIndicators() const { return indicators; }

    void addListener(Listener* listener);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

private:
    void setDigit(int position, juce::juce_wchar character);
    void paintDigits(juce::Graphics& g) const;

    SegmentImages segmentImages;
    juce::Image dotImage;
    std::array<Segments, digitCount> segments{};
    int digitPitch = 0;  // pixels
    int indicators = noDots;
    SteppedDrag drag{.pixelsPerStep = 10};
    juce::ListenerList<Listener> listeners;
};
