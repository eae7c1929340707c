#pragma once

#include "ui/widgets/BlinkControlInterface.h"
#include "ui/widgets/WidgetGateButton.h"

/// A pad with a lamp that is off, on or blinking. The lit image replaces the unlit one, unless it is made an overlay or
/// forced: then it is laid over the unlit one at the lamp's opacity.
class WidgetBlinkButton : public WidgetGateButton, public BlinkControlInterface {
public:
    explicit WidgetBlinkButton(const juce::String& name)
        : WidgetGateButton(name), BlinkControlInterface(static_cast<juce::Component&>(*this)) {}

    void setImages(const juce::Image& unlitNormal, const juce::Image& unlitDown, const juce::Image& litNormal,
                   const juce::Image& litDown);

    /// Ends the blinking too.
    void setLampOn(bool on);
    bool isLampOn() const { return lampOn; }

    void setLampOpacity(float opacity) { setAndRepaint(*this, lampOpacity, opacity); }
    float getLampOpacity() const { return lampOpacity; }

    /// A forced lamp shows whether it is on, off or blinking.
    void setLampForced(bool forced) { setAndRepaint(*this, lampForced, forced); }
    bool isLampForced() const { return lampForced; }

    void enableLampOverlay() { setAndRepaint(*this, lampOverlay, true); }

    void setPadNumber(int number) { padNumber = number; }
    int getPadNumber() const { return padNumber; }

    /// By the unlit image: a pad's lit image is its lamp alone.
    bool hitTest(int x, int y) override;

protected:
    void paintButton(juce::Graphics& g, bool over, bool down) override;

private:
    ButtonImages unlitImages, litImages;
    bool lampOn = false;
    float lampOpacity = 1.0f;
    bool lampForced = false;
    bool lampOverlay = false;
    int padNumber = 0;  // 1..10 on the pads round a knob
};
