#pragma once

#include "core/ParamManager.h"
#include "ui/PanelLayout.h"
#include "ui/widgets/WidgetAssistLine.h"
#include "ui/widgets/WidgetBigKnob.h"
#include "ui/widgets/WidgetLinearSlider.h"

using SectionColour = WidgetAssistLine::ColourPreset;

/// A big knob, the slider for each of its two axes and its assist lines, tied to the two parameters that they share.
class KnobControl final : private WidgetBigKnob::Listener, private juce::Slider::Listener {
public:
    /// `colourWhenHeld` is asked for the colour of the assist lines at each press.
    KnobControl(ParamManager&, const KnobLayout&, std::function<SectionColour()> colourWhenHeld);

    /// Ends the gestures of a drag that is under way.
    ~KnobControl() override;

    void addTo(juce::Component& parent, const char* group);
    void updateSkin();

    /// Ignores the parameters of other controls, and one that the user is holding.
    void showHostParameter(HostParam, int value);
    void showColour(SectionColour);

private:
    struct Axis {
        HostParam param;
        WidgetLinearSlider slider;
        double dragValue = 0.0;  // not snapped to the slider's steps, which would swallow a slow, fine drag
    };

    void bigKnobMouseStateChanged(WidgetBigKnob*, bool isDown) override;
    void bigKnobRotMoved(WidgetBigKnob*, double delta) override { move(rot, delta); }
    void bigKnobPushMoved(WidgetBigKnob*, double delta) override { move(push, delta); }
    void bigKnobMoveFinished(WidgetBigKnob*, bool rotMoved, bool pushMoved) override;

    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider* slider) override { beginDrag(axisOf(slider)); }
    void sliderDragEnded(juce::Slider* slider) override { endDrag(axisOf(slider)); }

    Axis& axisOf(const juce::Slider* slider) { return slider == &rot.slider ? rot : push; }
    bool isHeld(const Axis& axis) const { return knob.isHeld() || axis.slider.isHeld(); }

    void beginDrag(Axis&);
    void move(Axis&, double delta);
    void endDrag(Axis&);
    void post(const Axis&);
    void raiseAssistLine();
    void followSliders();

    ParamManager& paramManager;
    const KnobLayout& layout;
    const std::function<SectionColour()> heldColour;

    WidgetBigKnob knob;
    Axis rot, push;
    WidgetAssistLine assistLine;
    juce::ComponentAnimator assistLineAnimator;
};
