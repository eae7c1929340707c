// The lamps of the pads and of the overdub, and how the release puts them out.

#include "ui/PluginEditor.h"

#include "engine/pattern/PadLamp.h"

namespace {

constexpr float overdubOffOpacity = 0.5f;
constexpr float overdubDeletingOpacity = 0.2f;
constexpr float overdubKeptOpacity = 0.6f;
constexpr float overdubBeatDip = 0.5f;
constexpr int overdubFlashMs = 100;

constexpr float keptLoopLampScale = 0.5f;

constexpr float releaseFadeStart = 0.76f;
constexpr float releaseFadeStep = 0.07f;
constexpr int releaseFadeStepMs = 33;

/// Nothing for a lamp that blinks.
constexpr std::optional<float> steadyOpacityOf(int lamp) {
    switch (lamp) {
    case padLampOff:
        return 0.0f;
    case padLampDim:
        return 0.2f;
    case padLampHalf:
        return 0.6f;
    case padLampFull:
        return 1.0f;
    default:
        return std::nullopt;
    }
}

}  // namespace

void PluginEditor::showSelectedFx(FxSection& section, int pad) {
    if (section.showSelected(pad) && pad != 0)
        restartBlinkPhase();
}

/// How brightly the lamps follow the pattern: in full, by half while the loop is kept through the release, and
/// otherwise not at all while the release is held.
std::optional<float> PluginEditor::getLoopLampScale() const {
    if (paramManager.isRhythmKeptThroughRelease() && paramManager.getHostValue(HostParam::Overdub) != overdubOff)
        return keptLoopLampScale;
    return btnRlsFxOn.isForcedDown() ? std::nullopt : std::optional(1.0f);
}

void PluginEditor::showPadLamp(WidgetBlinkButton& pad, int lamp) {
    const std::optional<float> scale = getLoopLampScale();
    if (!scale)
        return;

    const std::optional<float> steadyOpacity = steadyOpacityOf(lamp);
    pad.setLampOpacity(steadyOpacity.value_or(1.0f) * *scale);
    if (steadyOpacity)
        pad.setLampOn(true);
    else if (!pad.isBlinking())
        pad.startBlinkingDark();
}

void PluginEditor::showOverdubState() {
    if (paramManager.isOn(HostParam::RlsOn))
        return;  // the end of the release shows it

    const bool overdubbing = paramManager.getHostValue(HostParam::Overdub) != overdubOff;
    const bool deleting = paramManager.isDeleteHeld();

    stopOverdubLampTimer();
    dispOverdubBeat.setVisible(false);
    updateOverdubImages();
    btnOverdub.setLampOpacity(!overdubbing ? overdubOffOpacity : deleting ? overdubDeletingOpacity : 1.0f);
    btnExit.setToggleState(overdubbing && !deleting, juce::dontSendNotification);
    if (deleting)
        btnDelete.startBlinkingLit();
    else
        btnDelete.setLampOn(false);

    // The pattern engine sets the lamps' brightness, but it cannot put it back while the host is not running it.
    for (WidgetBlinkButton& pad : rhythm.pads) {
        pad.setLampForced(overdubbing);
        if (!overdubbing)
            pad.setLampOpacity(1.0f);
    }
    rhythm.showColours();
}

/// OVERDUB dips on each beat, and its halo flashes on each bar.
void PluginEditor::showOverdubFlash(OverdubFlash flash) {
    const std::optional<float> scale = getLoopLampScale();
    if (!scale)
        return;

    if (flash == flashOnBeat) {
        btnOverdub.setLampOpacity(*scale * overdubBeatDip);
    } else {
        dispOverdubBeat.setAlpha(*scale);
        dispOverdubBeat.setVisible(true);
    }
    startTimer(TIMER_OVERDUB_LAMP, overdubFlashMs);
}

void PluginEditor::endOverdubFlash() {
    stopOverdubLampTimer();
    dispOverdubBeat.setVisible(false);
    if (const std::optional<float> scale = getLoopLampScale())
        btnOverdub.setLampOpacity(*scale);
}

void PluginEditor::showRelease(bool isHeld) {
    showHardwareControl(UnitControl::releaseOn, isHeld);
    releaseFadeLevel = isHeld ? releaseFadeStart : 1.0f;

    for (WidgetBlinkButton* button : {&btnDelete, &btnAddFxBeat}) {
        button->setLampForced(isHeld);
        button->setLampOpacity(isHeld ? 0.0f : 1.0f);
    }
    if (WidgetRadioButton* beat = choiceFor(addFxBeatButtons, paramManager.getHostValue(HostParam::AddFxBeat)))
        beat->setToggleState(!isHeld, juce::dontSendNotification);
    showReleaseLamps(rhythm, isHeld);
    showReleaseLamps(scene, isHeld);

    if (isHeld) {
        endOverdubFlash();
        btnOverdub.setLampOpacity(0.0f);
        btnExit.setToggleState(false, juce::dontSendNotification);
        startTimer(TIMER_RELEASE_FADE, releaseFadeStepMs);
    } else {
        showOverdubState();
        stopTimer(TIMER_RELEASE_FADE);
    }

    // A loop that plays on starts from dim pads, which its next steps light.
    if (paramManager.getHostValue(HostParam::Overdub) != overdubOff)
        for (WidgetBlinkButton& pad : rhythm.pads)
            showPadLamp(pad, padLampDim);
}

void PluginEditor::showReleaseLamps(FxSection& section, bool isHeld) {
    section.setLamps(isHeld, releaseFadeLevel);
    if (const int kept = section.getKeptPad(); isHeld && kept != 0)
        section.showKeptPad(kept);  // it was chosen before this editor opened
    section.showReleaseFade(releaseFadeLevel);
    section.showColours();
}

void PluginEditor::advanceReleaseFade() {
    releaseFadeLevel = std::max(releaseFadeLevel - releaseFadeStep, 0.0f);
    if (releaseFadeLevel == 0.0f)
        stopTimer(TIMER_RELEASE_FADE);
    postEvent({.code = NOTIFY_DISPLAY_TEXT, .text = releaseFadeKey});
}

void PluginEditor::showReleaseSelection(UnitControl control, bool kept) {
    if (control == UnitControl::overdub)
        return btnOverdub.setLampOpacity(overdubKeptOpacity);
    if (!rhythmPadControls.contains(control) && !scenePadControls.contains(control))
        return;

    FxSection& section = scenePadControls.contains(control) ? scene : rhythm;
    const int pad = kept ? section.layout.padControls.numberOf(control) : 0;
    section.showKeptPad(pad);
    showSelectedFx(section, pad);
}
