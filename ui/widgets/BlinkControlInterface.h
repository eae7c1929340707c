#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// Mix-in for controls that blink. It has no timer: the editor gives all of them one phase, so that they blink in step.
class BlinkControlInterface {
public:
    virtual ~BlinkControlInterface() = default;

    void stopBlinking() { setBlinkState(BlinkState::steady); }
    void startBlinkingLit() { setBlinkState(BlinkState::lit); }
    void startBlinkingDark() { setBlinkState(BlinkState::dark); }

    /// Leaves a steady control alone.
    void setBlinkPhase(bool lit);

    bool isBlinking() const { return blinkState != BlinkState::steady; }
    bool isLitPhase() const { return blinkState == BlinkState::lit; }
    bool isDarkPhase() const { return blinkState == BlinkState::dark; }

protected:
    /// `ownerToRepaint` is the control itself.
    explicit BlinkControlInterface(juce::Component& ownerToRepaint) : owner(ownerToRepaint) {}

private:
    enum class BlinkState { steady, dark, lit };

    void setBlinkState(BlinkState state);

    juce::Component& owner;
    BlinkState blinkState = BlinkState::steady;
};
