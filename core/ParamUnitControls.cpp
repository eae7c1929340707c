// The unit reports all its controls at once. Each byte that differs from the report before is a control that moved.

#include "core/ParamManager.h"

namespace {

/// How close a knob must come to the stored value to take over from it, in knob positions.
constexpr int pickUpWindow = 4;

// A knob's byte is a position, so a change from one non-zero value to another is a real move,
// which it is not for a button.
constexpr bool isKnob(UnitControl control) {
    return control == UnitControl::rhythmKnobRot || control == UnitControl::rhythmKnobPush ||
           control == UnitControl::sceneKnobRot || control == UnitControl::sceneKnobPush;
}

/// Stands for the report before the first: nothing pressed, and the two knobs already where they are.
HidReport restingSnapshot(const HidReport& first) {
    HidReport resting{};
    // Only the rotations are copied. If the first report has a rotation at 87 and its push at 30,
    // the rotation counts as unmoved, while the push goes from 0 to 30 and is applied.
    for (const UnitControl knob : {UnitControl::rhythmKnobRot, UnitControl::sceneKnobRot})
        resting[static_cast<int>(knob)] = first[static_cast<int>(knob)];
    return resting;
}

}  // namespace

// One changed byte with the whole report around it, so that a handler can ask what else is held.
// It only refers to the report, which has to outlive it.
struct ParamManager::ControlChange {
    UnitControl control;
    const HidReport& snapshot;
    int previous;

    int position() const { return snapshot[static_cast<int>(control)]; }
    // Reads the new report, not the previous one. Two buttons that go down in the same report
    // therefore see each other as held, whichever byte is handled first.
    bool isHeld(UnitControl other) const { return snapshot[static_cast<int>(other)] != 0; }
    bool pressed() const { return isHeld(control); }
    bool shifted() const { return isHeld(UnitControl::shift); }
    // False for a release, but also for a press with SHIFT. A handler with an else branch thus
    // treats a shifted press like letting go.
    bool down() const { return pressed() && !shifted(); }
};

void ParamManager::handleSnapshot(const HidReport& snapshot) {
    if (link.playedByUnit && !isLinked())
        releaseUnitControls();  // a restored state has ended the link

    // Unlinked instances keep up too, so that linking does not replay what happened meanwhile.
    const HidReport previous = std::exchange(unit.previousSnapshot, snapshot).value_or(restingSnapshot(snapshot));
    if (!isLinked())
        return;

    for (int byte = static_cast<int>(allUnitControls.front()); byte < std::ssize(snapshot); ++byte) {
        if (snapshot[byte] == previous[byte])
            continue;

        const ControlChange change{static_cast<UnitControl>(byte), snapshot, previous[byte]};
        // Remembers that SHIFT served another button, so that letting it go does not toggle the
        // custom area. SHIFT's own press has to be excluded, because its byte makes `shifted()`
        // true as well.
        if (!isKnob(change.control) && change.pressed() && change.shifted() && change.control != UnitControl::shift)
            unit.modifierUsed = true;
        notifyEditor({NOTIFY_HARDWARE_CONTROL, byte, change.pressed()});
        actOn(change);
    }
}

/// Otherwise a pulled cable would leave the host's gestures open, and the release effect or DELETE on for good.
void ParamManager::letGoOfHeldButtons() {
    // Before the first report there is nothing to let go of, which the empty report expresses. The
    // handlers get `released`, in which SHIFT is up too, so each button takes its unshifted path.
    const HidReport held = unit.previousSnapshot.value_or(HidReport{}), released{};
    // SHIFT is passed over because `handleShift` could take its release for a press on its own and
    // toggle the custom area.
    for (const UnitControl control : allUnitControls)
        if (const int byte = held[static_cast<int>(control)];
            byte != 0 && !isKnob(control) && control != UnitControl::shift)
            actOn({control, released, byte});
    // `handleShift` did not run, so its flag is cleared here. Left set, it would make the next
    // shifted press of the release button start the effect instead of stepping the beat value.
    unit.modifierWithRelease = false;
}

void ParamManager::actOn(const ControlChange& change) {
    // Any byte but 0 means pressed, so a button that goes from one such value to another has not moved.
    const bool stillPressed = !isKnob(change.control) && change.pressed() && change.previous != 0;
    if (!stillPressed)
        handleControl(change);
    // Comes after the handler, so that whatever the handler posts for the release is posted before
    // the gesture's end.
    if (const std::optional<HostParam> gesture = gestureOf(change.control); gesture && !change.pressed())
        postGestureEnd(*gesture);
}

// The pads are recognised by their range, since their handlers work out the parameter from the
// position within the family. The switch takes the single controls.
void ParamManager::handleControl(const ControlChange& change) {
    if (rhythmPadControls.contains(change.control))
        return handleRhythmPad(change);
    if (scenePadControls.contains(change.control))
        return handleScenePad(change);

    switch (change.control) {
    case UnitControl::autoTempo:
        return handleAuto(change);
    case UnitControl::tap:
        return handleTap(change);
    case UnitControl::minus:
        return handleMinusPlus(change, Direction::down);
    case UnitControl::plus:
        return handleMinusPlus(change, Direction::up);
    case UnitControl::shift:
        return handleShift(change);
    case UnitControl::signalFlow:
        return handleToggle(change, HostParam::SignalFlow);
    case UnitControl::overdub:
    case UnitControl::exit:
    case UnitControl::deletePattern:
        return handleOverdubButton(change);
    case UnitControl::volumeUp:
        return handleVolumeButton(change, Direction::up);
    case UnitControl::volumeDown:
        return handleVolumeButton(change, Direction::down);
    case UnitControl::rhythmKnobRot:
        return handleKnobRotation(change, HostParam::RytmKnobRot);
    case UnitControl::rhythmKnobPush:
        return applyHardwareValue(HostParam::RytmKnobPush, change.position());
    case UnitControl::addFxOn:
        return handleToggle(change, HostParam::AddFxOn);
    case UnitControl::addFxBeatDown:
        return handleAddFxBeat(change, -1);
    case UnitControl::addFxBeatUp:
        return handleAddFxBeat(change, +1);
    case UnitControl::noiseUp:
        return handleLevelButton(change, VolumeTarget::noise, Direction::up);
    case UnitControl::noiseDown:
        return handleLevelButton(change, VolumeTarget::noise, Direction::down);
    case UnitControl::sceneKnobRot:
        return handleKnobRotation(change, HostParam::ScnKnobRot);
    case UnitControl::sceneKnobPush:
        return applyHardwareValue(HostParam::ScnKnobPush, change.position());
    case UnitControl::releaseSelect:
        return handleReleaseSelect(change);
    case UnitControl::releaseOn:
        return handleReleaseOn(change);
    default:
        return;  // the bytes after the last control
    }
}

// Posts the value and then starts the timer that ends the gesture. A knob has no release that
// could do so, and the repeating tempo steps rely on the timer as well.
void ParamManager::applyHardwareValue(HostParam param, int value) {
    postParameterChange(param, value, true);
    startGestureEndTimer(param);
}

/// Steps to the next value, and from the last back to the first.
int ParamManager::cycleInternal(InternalParam param) {
    const int next = getInternalValue(param) + 1;
    // A drum type runs from 1 to 6: after 5 comes 6, then 7 is outside the range and the value
    // returns to 1. `OverdubBeat` alternates between 0 and 1.
    const int value = specOf(param).contains(next) ? next : specOf(param).minimum;
    setInternalParameter(param, value, true);
    return value;
}

void ParamManager::handleToggle(const ControlChange& change, HostParam param) {
    if (change.down())
        applyHardwareValue(param, toggled(param));
}

void ParamManager::handleAuto(const ControlChange& change) {
    if (change.down() && !change.isHeld(UnitControl::tap)) {
        // With the host at 30 BPM, the hundredths are 3000 but the clamped tempo is 4000, so the
        // host cannot be followed and the press does nothing.
        if (canFollowHost())
            handleToggle(change, HostParam::Auto);
        return;
    }
    // Reached by a press with TAP held and by every release. Only the unshifted press with TAP
    // selects steps of 0.1 BPM; the release brings back whole BPM and the normal display.
    tempo.fineBpmStep = change.down();
    setInternalParameter(InternalParam::Disp7Seg, tempo.fineBpmStep ? displayTempoTenths : displayTempo, true);
}

void ParamManager::handleTap(const ControlChange& change) {
    if (change.down()) {
        // Has to precede `tapTempo`. With Auto on it posts the host's tempo as the internal one,
        // which would replace a tapped tempo if it were posted afterwards.
        leaveAutoForTap(true);
        if (change.isHeld(UnitControl::minus) || change.isHeld(UnitControl::plus)) {
            startGestureEndTimer(HostParam::InternalBpm);  // no tap is counted, but Auto's gesture has to end
        } else {
            nudgeClock(0, true);
            tapTempo();
        }
    } else {
        // Without a direction, `repeatTempoStep` stops its timer at the next tick, so MINUS or
        // PLUS still held down after TAP no longer changes the tempo.
        tempo.fineBpmStep = false;
        tempo.nudgeButtonState = Direction::none;
    }
    setInternalParameter(InternalParam::Disp7Seg, displayTempo, true);
}

// The buttons step the tempo while TAP is held and nudge the beat clock otherwise. Both uses share
// `nudgeButtonState`, so only one direction is in force at a time.
void ParamManager::handleMinusPlus(const ControlChange& change, Direction direction) {
    if (change.isHeld(UnitControl::tap)) {
        if (change.down())
            return pressTempoStep(direction);
        stopTimer(TIMER_BPM_STEP_REPEAT);
        tempo.nudgeButtonState = Direction::none;
    } else if (change.down()) {
        pressNudge(direction);
        // `pressNudge` only starts the timer, so the current nudge is sent here instead of waiting
        // for the first tick.
        notifyEditor(InternalParam::Nudge, beatClock.getNudge());
    } else if (tempo.nudgeButtonState == direction) {
        // Only the button whose direction is in force ends the nudge. If MINUS is held, PLUS
        // pressed and MINUS let go, PLUS carries on.
        releaseNudge();
    }
}

/// SHIFT pressed and let go on its own opens or closes the custom area.
void ParamManager::handleShift(const ControlChange& change) {
    // SHIFT that joins a held release button is noted and nothing more. When the release button is
    // then let go with SHIFT still down, `handleReleaseOn` ends the effect instead of taking it
    // for a shifted release.
    if (change.isHeld(UnitControl::releaseOn)) {
        unit.modifierWithRelease = change.pressed();
        return;
    }

    const bool usedAlone = !change.pressed() && !unit.modifierUsed && !unit.modifierWithRelease;
    if (const EditorInterface* const panel = editor; usedAlone && panel != nullptr && panel->acceptsCustomAreaToggle())
        toggleCustomArea();
    // Cleared on press and release alike, so each press of SHIFT starts as unused. The flag below
    // has to last until SHIFT goes up, because the test above reads it then.
    unit.modifierUsed = false;
    if (!change.pressed())
        unit.modifierWithRelease = false;
}

void ParamManager::handleRhythmPad(const ControlChange& change) {
    if (!change.shifted()) {
        handlePadPress(change.control, change.pressed());
        applyHardwareValue(rhythmPadParams[rhythmPadControls.indexOf(change.control)], impliedChangesOnly);
    }
    // Outside the SHIFT test, because an instrument pad is tracked as held either way, while the
    // pad itself is only played without SHIFT.
    if (instrumentPadControls.contains(change.control))
        handleInstrumentHold(change);
}

/// A held instrument takes the volume buttons for itself. With SHIFT, letting go steps its type, unless it did that.
void ParamManager::handleInstrumentHold(const ControlChange& change) {
    const int voice = instrumentPadControls.indexOf(change.control);
    const InternalParam type = drumTypeParams[voice];
    // The old state is kept because a release needs to know whether the hold was used for volume,
    // and the exchange has just overwritten that.
    const InstrumentHold before =
        std::exchange(unit.heldInstruments[voice], change.pressed() ? InstrumentHold::held : InstrumentHold::released);

    // A press ends a running repeat of the common volume, since the volume buttons now belong to
    // the held pad.
    if (change.pressed() || !change.shifted()) {
        stopTimer(TIMER_COMMON_VOLUME_UP);
        stopTimer(TIMER_COMMON_VOLUME_DOWN);
    }

    if (!change.shifted()) {
        if (change.pressed() && !isDeleteHeld() && !isOn(instrumentPadParams[voice]))
            showText(change.control, shortPopup, typeText(getInternalValue(type)));
    } else if (change.pressed()) {
        showPage(CustomTab::rhythm);
    } else {
        if (before != InstrumentHold::usedForVolume)
            showText(change.control, longPopup, typeText(cycleInternal(type)));
        // The repeat goes on while another pad is held, because it moves the levels of all the
        // held instruments together.
        if (!isAnyInstrumentHeld()) {
            stopTimer(TIMER_INSTRUMENT_VOLUME_UP);
            stopTimer(TIMER_INSTRUMENT_VOLUME_DOWN);
        }
    }
}

// `usedForVolume` counts as held, so the volume buttons stay with the instruments after the first
// step.
bool ParamManager::isAnyInstrumentHeld() const {
    return std::ranges::any_of(unit.heldInstruments, [](auto hold) { return hold != InstrumentHold::released; });
}

void ParamManager::handleOverdubButton(const ControlChange& change) {
    // Runs before SHIFT is looked at, on the press and the release of EXIT.
    if (EditorInterface* const panel = editor; panel != nullptr && change.control == UnitControl::exit)
        panel->stopOverdubLampTimer();

    const bool overdubPressed = change.control == UnitControl::overdub && change.pressed();
    if (!change.shifted()) {
        handlePadPress(change.control, change.pressed());
        applyHardwareValue(HostParam::Overdub, impliedChangesOnly);
        if (overdubPressed && !isDeleteHeld())
            showText(change.control, shortPopup, loopLengthText(getInternalValue(InternalParam::OverdubBeat)));
    } else if (overdubPressed) {
        showPage(CustomTab::rhythm);
        showText(change.control, longPopup, loopLengthText(cycleInternal(InternalParam::OverdubBeat)));
    }
}

void ParamManager::handleVolumeButton(const ControlChange& change, Direction direction) {
    if (change.pressed() && isAnyInstrumentHeld()) {
        // `stepVolume` marks only voices whose level moved. A voice already at +3 does not move on
        // volume up, yet letting its pad go must not step the type either, so all held voices are
        // marked here.
        std::ranges::replace(unit.heldInstruments, InstrumentHold::held, InstrumentHold::usedForVolume);
        pressVolume(VolumeTarget::heldInstruments, direction);
        showPage(CustomTab::rhythm);
    } else {
        // The pads may have been let go before the volume button, so its release stops the
        // instruments' repeat as well as the common one.
        releaseVolume(VolumeTarget::heldInstruments, direction);
        handleLevelButton(change, VolumeTarget::common, direction);
    }
}

void ParamManager::handleLevelButton(const ControlChange& change, VolumeTarget target, Direction direction) {
    if (change.down())
        pressVolume(target, direction);
    else
        releaseVolume(target, direction);
}

void ParamManager::handleScenePad(const ControlChange& change) {
    if (!change.pressed())
        return;

    const HostParam pad = scenePadParams[scenePadControls.indexOf(change.control)];
    const InternalParam type = sceneTypeParams[scenePadControls.indexOf(change.control)];
    if (change.shifted()) {
        showPage(CustomTab::scene);
        return showText(change.control, longPopup, typeText(cycleInternal(type)));
    }

    // While the release effect is on, `chooseForRelease` decides whether the pad ends up on.
    // Otherwise the press simply toggles it.
    const bool on = isOn(HostParam::RlsOn) ? chooseForRelease(pad, std::nullopt) : !isOn(pad);
    applyHardwareValue(pad, on);
    if (on)
        showText(change.control, shortPopup, typeText(getInternalValue(type)));
}

void ParamManager::handleAddFxBeat(const ControlChange& change, int step) {
    // Nothing is posted when the step gives back the value in use.
    if (const int beat = stepped(HostParam::AddFxBeat, step);
        change.down() && beat != getHostValue(HostParam::AddFxBeat))
        applyHardwareValue(HostParam::AddFxBeat, beat);
}

void ParamManager::handleReleaseSelect(const ControlChange& change) {
    if (!change.down())
        return;
    const int effect = stepped(HostParam::RlsFxSelect, +1);
    applyHardwareValue(HostParam::RlsFxSelect, effect);
    showText(change.control, shortPopup, getReleaseBeatLabel(effect));
}

void ParamManager::handleReleaseOn(const ControlChange& change) {
    const int effect = getHostValue(HostParam::RlsFxSelect);
    // SHIFT held first makes this button step the beat value of the selected effect: for effect 2,
    // `RlsFx2Custom` goes from 3 to 4, and from 8 back to 1. Letting go in this branch does
    // nothing.
    if (change.shifted() && !unit.modifierWithRelease) {
        if (change.pressed()) {
            showPage(CustomTab::release);
            cycleInternal(releaseBeatParams.byNumber(effect));
            showText(change.control, longPopup, getReleaseBeatLabel(effect));
        }
    } else if (change.pressed()) {
        setReleaseOn(true);
        showText(change.control, shortPopup, getReleaseBeatLabel(effect));
    } else if (getPostedValue(HostParam::RlsOn) != 0) {
        // A press that stepped the beat value with SHIFT turned nothing on, so its release ends nothing, even when
        // SHIFT was let go first.
        clearPadStates();
        setReleaseOn(false);
    }
}

/// Soft takeover: after the value was set elsewhere, the knob does nothing until it passes that value.
void ParamManager::handleKnobRotation(const ControlChange& change, HostParam param) {
    // Tests the whole way travelled, so a fast turn cannot jump over the stored value. With 100
    // stored, a move from 80 to 90 covers 76 to 94 and is ignored; from 90 to 97 it covers 86 to
    // 101 and takes over.
    const auto [lowest, highest] = std::minmax({change.previous, change.position()});
    const int stored = getHostValue(param);
    if (stored >= lowest - pickUpWindow && stored <= highest + pickUpWindow)
        unit.pickUp.set(allHostParams.indexOf(param));

    // Once the bit is set the knob applies every move, however far it is from the stored value.
    if (unit.pickUp[allHostParams.indexOf(param)])
        applyHardwareValue(param, change.position());
}
