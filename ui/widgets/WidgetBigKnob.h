#pragma once

#include "ui/widgets/WidgetRotary.h"

/// The knob that turns and pushes. Vertical motion and the wheel turn it (Rot, shown by the pointer and the arc), and
/// horizontal motion pushes it (Push, shown by the width of a glow). It only reports motion: both values, 0..255, are
/// set from outside.
class WidgetBigKnob : public WidgetRotary {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void bigKnobMouseStateChanged(WidgetBigKnob* knob, bool isDown) = 0;
        virtual void bigKnobRotMoved(WidgetBigKnob* knob, double delta) = 0;
        virtual void bigKnobPushMoved(WidgetBigKnob* knob, double delta) = 0;

        /// Ends a move that has no press and release round it: a turn of the wheel, or a reset.
        virtual void bigKnobMoveFinished(WidgetBigKnob* knob, bool rotMoved, bool pushMoved) = 0;
    };

    static constexpr int fullScale = 255;

    explicit WidgetBigKnob(const juce::String& name) : WidgetRotary(name) {}

    /// Sets the images, and centres the glow on the base image.
    void setCentreFromImage(const Images& newImages);

    /// The glow's colours. There is no glow while `inner` is transparent.
    void setColours(juce::Colour inner, juce::Colour outer);
    juce::Colour getGlowColour() const { return glowInnerColour; }

    /// Shows Push.
    void setMode(int value);
    int getPushValue() const { return pushValue; }

    /// Shows Rot.
    void setValueAndRepaint(int value) { setValue(value, juce::dontSendNotification); }

    /// True from a press to its release.
    bool isHeld() const { return held; }

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

private:
    void paintGlow(juce::Graphics& g) const;

    juce::Point<float> glowCentre;
    juce::Colour glowInnerColour, glowOuterColour;
    int pushValue = 0;
    bool held = false;
    bool dragEnabled = true;  // false from a ctrl-press to its release
    juce::ListenerList<Listener> listeners;
};
