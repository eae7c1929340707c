// Showing the parameters, the link and the unit's presses. Widgets are set without notification, so that a value that
// is shown is never sent back.

#include "ui/PluginEditor.h"

namespace {

void setToggle(juce::Button& button, bool on) {
    button.setToggleState(on, juce::dontSendNotification);
}

}  // namespace

// Choices count from 1, so 1 gives the first button. Null for 0, a negative value or one past the
// end; the callers then leave the buttons as they are. The check has to come before the cast,
// which would turn a negative index into a huge one.
WidgetRadioButton* PluginEditor::choiceFor(Choices& choices, int value) {
    if (value < 1 || value > static_cast<int>(choices.size()))
        return nullptr;
    return &choices[static_cast<std::size_t>(value - 1)];
}

void PluginEditor::showHostParameter(HostParam param, int value) {
    switch (param) {
    case HostParam::Auto:
        setToggle(btnAuto, value != 0);
        // Whether the tempo is rounded depends on Auto, so the number is drawn anew although
        // `shownTempo` stays the same here.
        return showTempo();
    case HostParam::InternalBpm:
        // Under Auto the value that came with the event is passed over for the host's tempo.
        shownTempo = paramManager.isOn(HostParam::Auto) ? paramManager.getHostTempo() : value;
        return showTempo();
    case HostParam::SignalFlow:
        return btnSignalFlow.setFlowState(value);
    case HostParam::Overdub:
        return showOverdubState();
    case HostParam::AddFxBeat:
        if (WidgetRadioButton* choice = choiceFor(addFxBeatButtons, value))
            setToggle(*choice, true);
        return;
    case HostParam::AddFxOn:
        if (value == 0)
            return btnAddFxBeat.setLampOn(false);
        btnAddFxBeat.startBlinkingDark();
        // Starts the phase afresh, so that this lamp blinks in step with the others.
        return restartBlinkPhase();
    case HostParam::RlsFxSelect:
        if (WidgetRadioButton* choice = choiceFor(releaseFxButtons, value))
            setToggle(*choice, true);
        return;
    case HostParam::RlsOn:
        return showRelease(value != 0);
    default:
        rhythm.knob.showHostParameter(param, value);
        scene.knob.showHostParameter(param, value);
    }
}

void PluginEditor::showInternalParameter(InternalParam param, int value) {
    switch (param) {
    case InternalParam::Link:
        return showLink(value == linkLinked);
    case InternalParam::InputPeakMeter:
    case InternalParam::OutputPeakMeter:
        // A level above full scale is dropped, not clamped: the meter keeps what it showed before.
        if (value <= meterFullScale)
            (param == InternalParam::InputPeakMeter ? dispInputPeakMeter : dispOutputPeakMeter).setLevel(value);
        return;
    case InternalParam::Disp7Seg:
        // Here the value names a display mode; the number itself comes from `shownTempo` or the
        // nudge.
        return showTempo(static_cast<TempoDisplay>(value));
    case InternalParam::Nudge:
        return showTempo(displayNudge);
    case InternalParam::RytmCommInstVol:
        return rhythm.level.setValue(value);
    case InternalParam::ScnNoiseVol:
        return scene.level.setValue(value);
    default:
        return customAreaTab.showInternalParameter(param, value);
    }
}

// Switches and pads answer 0 or 1, the tempo in hundredths of a BPM. Empty for a parameter whose
// shown state is not looked up here, which a caller must tell apart from 0.
std::optional<int> PluginEditor::getShownHostValue(HostParam param) const {
    if (param == HostParam::Auto)
        return btnAuto.getToggleState();
    if (param == HostParam::InternalBpm)
        return shownTempo;
    for (const FxSection* section : {&rhythm, &scene})
        if (section->layout.padParams.contains(param))
            return section->padOf(param).isBlinking();
    return std::nullopt;
}

void PluginEditor::showTempo() {
    showTempo(paramManager.isFineBpmStep() ? displayTempoTenths : displayTempo);
}

void PluginEditor::showTempo(TempoDisplay mode) {
    const auto show = [this](int number) {
        dispBpm7Seg.setText(juce::String(number), WidgetBlinkDigits::wholeDisplay);
    };

    // The nudge keeps the display until a second after its button was let go.
    if (mode == displayNudge || paramManager.isTimerRunning(TIMER_NUDGE_REPEAT))
        return show(paramManager.getNudgeDisplayValue());

    if (mode == displayTempoTenths) {
        // Shows the tenths alone: 12345, which is 123.45 BPM, leaves 45 and then 4. The hundredths
        // are cut off, not rounded.
        show(shownTempo % 100 / 10);
        dispBpm7Seg.setIndicators(WidgetBlinkDigits::dotAfterSecondDigit);
    } else {
        // The host's tempo is rounded, but not up to a number that three digits cannot show.
        const int rounding = paramManager.isOn(HostParam::Auto) ? 50 : 0;
        // Under Auto 12350 becomes 12400 and shows 124, while 12349 still shows 123. Without Auto
        // the fraction is simply cut off, so 12399 shows 123. The limit applies before the
        // division.
        show(std::min(shownTempo + rounding, maximumTempo) / 100);
        dispBpm7Seg.setIndicators(WidgetBlinkDigits::noDots);
    }
}

void PluginEditor::showLink(bool linked) {
    setToggle(btnLink, linked);
    if (linked) {
        // A link that is on makes its button usable whatever `showLinkState` last decided. Going
        // off leaves the enabled state alone.
        btnLink.setEnabled(true);
        paramManager.resetPickUp();
    }
}

void PluginEditor::showLinkState(bool canBeLinked) {
    // Needs both a possible link and enabled hardware.
    btnLink.setEnabled(canBeLinked && paramManager.isHardwareEnabled());
    if (!canBeLinked)
        paramManager.resetPickUp();
}

void PluginEditor::showHardwareControl(UnitControl control, bool pressed) {
    // A control of the unit without a twin on the panel is passed over.
    if (const auto twin = twins.find(control); twin != twins.end()) {
        twin->second->setForcedDown(pressed);
        twin->second->setState(pressed ? juce::Button::buttonDown : juce::Button::buttonNormal);
    }
}

void PluginEditor::updateSettingsWindow() {
    const bool enabled = paramManager.isHardwareEnabled();
    windowSettings.bodyColourBox.setSelectedId(WidgetSettingsWindow::blackBodyId, juce::dontSendNotification);
    // Picks the one button that applies and switches it on; the other is not touched here.
    setToggle(enabled ? windowSettings.hardwareOnButton : windowSettings.hardwareOffButton, true);
    if (!enabled)
        paramManager.resetPickUp();
}
