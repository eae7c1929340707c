#pragma once

#include "ui/KnobControl.h"
#include "ui/LevelControl.h"
#include "ui/widgets/WidgetRingSection.h"

#include <deque>

/// The rhythm or the scene half of the panel: a ring of ten pads round a knob, and a level with its two buttons. Pads
/// are numbered 1..10, with 0 for none. The buttons report to the editor.
class FxSection {
public:
    FxSection(ParamManager&, const SectionLayout&);

    void addTo(juce::Component& parent);
    void updateSkin();

    /// Makes the pad blink among nine steady ones. True when that is news.
    bool showSelected(int pad);

    /// Colours the knob for the selected pad, or grey while the release silences the section.
    void showColours();

    /// Sets every lamp to `opacity`. Forced lamps stop following the selection.
    void setLamps(bool forced, float opacity);

    /// Lights only the pad that is to play on after the release.
    void showKeptPad(int pad);

    /// Sets the ring and the lamps to `level`, except the lamp of a kept pad.
    void showReleaseFade(float level);

    /// The pad that was chosen to play on after the release.
    int getKeptPad() const { return isKept() ? getActiveFx() : 0; }

    WidgetBlinkButton& padOf(UnitControl control) { return pads[layout.padControls.indexOf(control)]; }
    const WidgetBlinkButton& padOf(HostParam param) const { return pads[layout.padParams.indexOf(param)]; }

    const SectionLayout& layout;
    std::deque<WidgetBlinkButton> pads;
    KnobControl knob;
    LevelControl level;
    WidgetGateButton levelPlus, levelMinus;

private:
    bool isScene() const { return &layout == &sceneLayout; }
    bool isKept() const;
    int getActiveFx() const;
    SectionColour colourFor(int pad) const;

    ParamManager& paramManager;
    WidgetRingSection ring;
    std::optional<int> shownFx;
};
