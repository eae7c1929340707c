// What the buttons and the tempo display do. A button goes by the name of its twin on the unit.

#include "ui/PluginEditor.h"

namespace {

constexpr int tempoStep = 100;  // BPM × 100

struct LevelButton {
    UnitControl control;
    VolumeTarget target;
    Direction direction;
};

// pressButton and releaseButton both look here, so one row gives a control its press and its
// release alike.
constexpr auto levelButtons = std::to_array<LevelButton>({
    {UnitControl::volumeUp, VolumeTarget::common, Direction::up},
    {UnitControl::volumeDown, VolumeTarget::common, Direction::down},
    {UnitControl::noiseUp, VolumeTarget::noise, Direction::up},
    {UnitControl::noiseDown, VolumeTarget::noise, Direction::down},
});

std::optional<LevelButton> levelButtonOf(UnitControl control) {
    const auto button = std::ranges::find(levelButtons, control, &LevelButton::control);
    return button != levelButtons.end() ? std::optional(*button) : std::nullopt;
}

}  // namespace

void PluginEditor::gateButtonChanged(WidgetGateButton* button, bool isDown) {
    if (isDown)
        held.buttons.insert(button);
    else
        held.buttons.erase(button);

    const auto twin = std::ranges::find(twins, button, [](const auto& entry) { return entry.second; });
    // addChoice registers its buttons without a twin, so a button not found in the map is taken
    // for a WidgetRadioButton, and static_cast does not check that. A button of another type has
    // to go through connect before it can report here.
    if (twin == twins.end())
        choiceChanged(static_cast<WidgetRadioButton&>(*button), isDown);
    else if (isDown)
        pressButton(twin->first);
    else
        releaseButton(twin->first);
}

/// No release will come once the window is gone, and an effect, a repeat or a gesture would go on for ever.
void PluginEditor::releaseHeldControls() {
    held.buttons.erase(&btnCustomShift);  // it has started nothing: it acts on its release
    // gateButtonChanged takes the button out of the set before it does anything else, so the set
    // shrinks by one on each turn and the loop ends. begin() is fetched afresh because the erase
    // invalidates the old iterator.
    while (!held.buttons.empty())
        gateButtonChanged(*held.buttons.begin(), false);
    if (held.tempo)
        blinkDigitsDragEnded();
}

void PluginEditor::pressButton(UnitControl control) {
    if (rhythmPadControls.contains(control))
        return pressRhythmPad(control);
    if (scenePadControls.contains(control))
        return pressScenePad(control);
    if (const std::optional<LevelButton> level = levelButtonOf(control))
        return paramManager.pressVolume(level->target, level->direction);

    switch (control) {
    case UnitControl::autoTempo:
        if (paramManager.canFollowHost())
            paramManager.handleEditorControl(EditorControl::toggle, HostParam::Auto);
        return;
    case UnitControl::tap:
        return pressTap();
    case UnitControl::minus:
        return pressNudge(Direction::down);
    case UnitControl::plus:
        return pressNudge(Direction::up);
    case UnitControl::signalFlow:
        return paramManager.handleEditorControl(EditorControl::toggle, HostParam::SignalFlow);
    case UnitControl::overdub:
    case UnitControl::exit:
    case UnitControl::deletePattern:
        return pressOverdubButton(control);
    case UnitControl::addFxOn:
        return paramManager.handleEditorControl(EditorControl::toggle, HostParam::AddFxOn);
    case UnitControl::addFxBeatDown:
        return paramManager.handleEditorControl(EditorControl::step, HostParam::AddFxBeat, -1);
    case UnitControl::addFxBeatUp:
        return paramManager.handleEditorControl(EditorControl::step, HostParam::AddFxBeat, +1);
    case UnitControl::releaseSelect:
        return pressReleaseSelect();
    case UnitControl::releaseOn:
        showPopup(paramManager.getReleaseBeatLabel(paramManager.getHostValue(HostParam::RlsFxSelect)), shortPopup);
        return paramManager.setReleaseOn(true);
    default:
        return;
    }
}

void PluginEditor::releaseButton(UnitControl control) {
    // DELETE is missing from this test because its press latches: pressOverdubButton posts the
    // release itself on the next click, and posting one here would undo the latch as soon as the
    // mouse button comes up.
    if (rhythmPadControls.contains(control) || control == UnitControl::overdub || control == UnitControl::exit) {
        postPad(control, false);
    } else if (const std::optional<LevelButton> level = levelButtonOf(control)) {
        paramManager.releaseVolume(level->target, level->direction);
    } else if (control == UnitControl::minus || control == UnitControl::plus) {
        // pressNudge refuses while TAP is down, and then there is nothing to release. The exchange
        // reads the flag and clears it, so a nudge that did start is released exactly once.
        if (std::exchange(held.nudge, false))
            paramManager.releaseNudge();
    } else if (control == UnitControl::tap) {
        paramManager.postGestureEnd(HostParam::Auto);
    } else if (control == UnitControl::releaseOn) {
        paramManager.clearPadStates();
        paramManager.setReleaseOn(false);
    } else if (control == UnitControl::shift && !isCustomAreaFading()) {
        paramManager.toggleCustomArea();
    }

    if (const std::optional<HostParam> gesture = gestureOf(control))
        paramManager.postGestureEnd(*gesture);
}

void PluginEditor::pressTap() {
    // This comes before the test, so it runs even when a held nudge button makes the tap itself be
    // ignored. TAP and the nudge buttons lock each other out: pressNudge makes the matching test
    // on btnTap.
    paramManager.leaveAutoForTap(false);
    if (btnNudgeMinus.isForcedDown() || btnNudgePlus.isForcedDown())
        return;

    // The nudge's timer would have given the display back to the tempo.
    paramManager.stopTimer(TIMER_NUDGE_REPEAT);
    showTempo();
    paramManager.tapTempo();
    paramManager.nudgeClock(0, true);
}

void PluginEditor::pressNudge(Direction direction) {
    if (btnTap.isForcedDown())
        return;
    held.nudge = true;
    paramManager.pressNudge(direction);
    showTempo(displayNudge);
}

void PluginEditor::pressRhythmPad(UnitControl control) {
    postPad(control, true);
    // A position in instrumentPadControls is also the position in drumTypeParams, so the two lists
    // must keep the same order. No type is shown for a press that deletes or that hits a pad
    // already blinking.
    if (instrumentPadControls.contains(control) && !paramManager.isDeleteHeld() && !rhythm.padOf(control).isBlinking())
        showType(drumTypeParams[instrumentPadControls.indexOf(control)]);
}

void PluginEditor::pressOverdubButton(UnitControl control) {
    // Read before postPad hands the press to the pad logic. For DELETE it is the state of the
    // latch: the first click finds false and posts true, the second finds true and posts false.
    // With the overdub off, a click on DELETE posts nothing.
    const bool deleting = paramManager.isDeleteHeld();
    if (control == UnitControl::deletePattern) {
        // One mouse cannot hold DELETE and press a pad, so on screen it latches.
        if (paramManager.getHostValue(HostParam::Overdub) != overdubOff)
            postPad(control, !deleting);
        return;
    }

    postPad(control, true);
    if (deleting)
        return;
    if (control == UnitControl::overdub)
        showPopup(loopLengthText(paramManager.getInternalValue(InternalParam::OverdubBeat)), shortPopup);
    else
        stopOverdubLampTimer();
}

/// For the rhythm pads and the three overdub buttons, whose values the pad logic works out.
void PluginEditor::postPad(UnitControl control, bool pressed) {
    // The order matters: handlePadPress works out the value from the press, and
    // handleEditorControl then passes it on. gestureOf is dereferenced without a test, so only a
    // control that has a gesture may be passed in.
    paramManager.handlePadPress(control, pressed);
    paramManager.handleEditorControl(EditorControl::pad, *gestureOf(control));
}

void PluginEditor::pressScenePad(UnitControl control) {
    const int index = scenePadControls.indexOf(control);
    const bool lit = scene.padOf(control).isBlinking();
    paramManager.handleEditorControl(EditorControl::pad, scenePadParams[index], lit);
    if (!lit)
        showType(sceneTypeParams[index]);
}

void PluginEditor::showType(InternalParam type) {
    showPopup(typeText(paramManager.getInternalValue(type)), shortPopup);
}

void PluginEditor::pressReleaseSelect() {
    // The popup needs the effect that the step below will reach, so it is worked out here from the
    // old value. Values count from 1 and wrap: with three buttons, 1 gives 1 % 3 + 1 = 2, and 3
    // gives 3 % 3 + 1 = 1.
    const int next = paramManager.getHostValue(HostParam::RlsFxSelect) % static_cast<int>(releaseFxButtons.size()) + 1;
    paramManager.handleEditorControl(EditorControl::step, HostParam::RlsFxSelect, +1);
    showPopup(paramManager.getReleaseBeatLabel(next), shortPopup);
}

void PluginEditor::choiceChanged(const WidgetRadioButton& choice, bool isDown) {
    const bool isReleaseFx = choice.getComponentID() == releaseGroup;
    const HostParam param = isReleaseFx ? HostParam::RlsFxSelect : HostParam::AddFxBeat;
    if (!isDown)
        return paramManager.postGestureEnd(param);

    if (!choice.getToggleState())
        paramManager.postParameterChange(param, choice.getChoiceValue(), true);
    if (isReleaseFx)
        showPopup(paramManager.getReleaseBeatLabel(choice.getChoiceValue()), shortPopup);
}

void PluginEditor::blinkDigitsDragStarted() {
    held.tempo = true;
    paramManager.openGesture(HostParam::InternalBpm);
}

/// With its group: the first step of a drag switches Auto off, in a gesture of its own.
void PluginEditor::blinkDigitsDragEnded() {
    held.tempo = false;
    paramManager.postGestureEnd(HostParam::InternalBpm);
}

void PluginEditor::blinkDigitsStepped(int steps, bool isDrag) {
    const int current = paramManager.getCurrentTempo();
    // At 12000 (120 BPM), three steps up ask for 12300. A step past a limit lands on the limit;
    // once there, the tempo equals the current one and the return below keeps an unchanged value
    // from being posted.
    const int tempo = std::clamp(current + steps * tempoStep, minimumTempo, maximumTempo);
    if (tempo == current)
        return;
    paramManager.postParameterChange(HostParam::InternalBpm, tempo, true);
    // A drag has its gesture open already, from blinkDigitsDragStarted to blinkDigitsDragEnded. A
    // single step has no such end, so a timer closes its gesture.
    if (!isDrag)
        paramManager.startGestureEndTimer(HostParam::InternalBpm);
}

/// Takes the host's tempo over without following it.
void PluginEditor::blinkDigitsDoubleClicked() {
    if (paramManager.isOn(HostParam::Auto))
        return;
    paramManager.postParameterChange(HostParam::InternalBpm, paramManager.getHostTempo(), true);
    paramManager.startGestureEndTimer(HostParam::InternalBpm);
}

/// The audio thread reports only a level that reaches the one shown, so it has to know how far that has fallen.
void PluginEditor::peakMeterLevelChanged(WidgetPeakMeter* meter, int level) {
    paramManager.setInternalParameter(
        meter == &dispInputPeakMeter ? InternalParam::InputPeakMeter : InternalParam::OutputPeakMeter, level, false);
}

void PluginEditor::toggleLink() {
    paramManager.setLinkMode(btnLink.getToggleState() ? LinkMode::available : LinkMode::claim);
}

/// The window covers the tab that opened it, so a second click there closes it like any click beside its panel.
void PluginEditor::openSettings() {
    updateSettingsWindow();
    // addSettingsWindow adds the window before the sections, so it would open beneath them if it
    // were not raised. The false leaves the keyboard focus where it is.
    windowSettings.toFront(false);
    windowSettings.setVisible(true);
}

void PluginEditor::applySettings() {
    const bool useHardware = windowSettings.hardwareOnButton.getToggleState();
    paramManager.setHardwareEnabled(useHardware);
    // Without the hardware the tab goes dark and cannot be clicked. With it switched on but no
    // unit present, neither branch runs and the tab stays as it was.
    if (!useHardware) {
        showLink(false);
        btnLink.setEnabled(false);
    } else if (paramManager.isUnitPresent()) {
        btnLink.setEnabled(true);
        paramManager.startHandshake();
    }
    paramManager.setBodyColour(windowSettings.bodyColourBox.getSelectedId());
    windowSettings.setVisible(false);
}
