// What the pads and buttons do, on screen and on the unit alike.

#include "core/ParamManager.h"

void ParamManager::handlePadPress(UnitControl control, bool pressed) {
    if (!rhythmPadControls.contains(control))
        return pressOverdubButton(control, pressed);

    // With the overdub off, a pad latches on the press, so letting go changes nothing.
    if (pads.overdub.state == overdubOff) {
        if (pressed)
            pressLatchingPad(control);
        return;
    }

    // While overdubbing, pads are momentary. Instruments play together; effects still exclude each other.
    if (pressed && !instrumentPadControls.contains(control))
        for (const UnitControl other : rhythmPadControls)
            if (!instrumentPadControls.contains(other))
                pads.rhythm[rhythmPadControls.indexOf(other)].state = 0;
    // This has to follow the loop, which clears the pressed effect pad along with the others.
    pads.rhythm[rhythmPadControls.indexOf(control)].state = pressed;
}

void ParamManager::pressLatchingPad(UnitControl control) {
    const int pad = rhythmPadControls.indexOf(control);
    std::optional<InternalParam> type;
    if (instrumentPadControls.contains(control))
        type = drumTypeParams[instrumentPadControls.indexOf(control)];

    // Without the release, a press simply flips the pad. Lifting comes before setting, so one
    // latched pad replaces another: with pad 2 on, pressing 5 leaves only 5, and pressing 5 again
    // leaves none.
    const bool on = isOn(HostParam::RlsOn) ? chooseForRelease(rhythmPadParams[pad], type) : pads.rhythm[pad].state == 0;
    if (on)
        liftAllPads();
    pads.rhythm[pad].state = on;
}

void ParamManager::pressOverdubButton(UnitControl control, bool pressed) {
    const int state = pads.overdub.state;
    const int mode = state & ~overdubDeleteBit;
    const bool deleteWasHeld = state != mode;
    // The delete bit follows its own button; the other buttons carry it along unchanged.
    const bool deleteHeld = control == UnitControl::deletePattern ? pressed : deleteWasHeld;

    // Letting go never changes the mode, nor does a press on OVERDUB or EXIT while DELETE is held.
    const int newMode = pressed && !deleteWasHeld ? nextOverdubMode(control, mode) : mode;
    // The delete bit exists only beside a running mode, so DELETE does nothing while the overdub
    // is off.
    pads.overdub.state = deleteHeld && newMode != overdubOff ? newMode | overdubDeleteBit : newMode;
    // Pads latch without the overdub and are momentary with it, so a latched pad must not be
    // carried across.
    if (newMode != mode)
        liftAllPads();
}

int ParamManager::nextOverdubMode(UnitControl control, int mode) {
    const bool releasing = isOn(HostParam::RlsOn);
    if (control == UnitControl::exit) {
        if (releasing)
            pads.releaseUraFlag = false;
        return overdubOff;
    }
    if (control != UnitControl::overdub)
        return mode;
    // OVERDUB goes from off to record, then back and forth between live and record; only EXIT
    // leads back to off.
    if (!releasing)
        return mode == overdubRecord ? overdubLive : overdubRecord;

    // With the release held, OVERDUB chooses whether the loop plays on after it.
    pads.releaseUraFlag = mode == overdubOff || !pads.releaseUraFlag;
    showText(control, pads.releaseUraFlag, releaseSelectionKey);
    return mode == overdubOff ? overdubRecord : mode;
}

/// A pad pressed with the release held is chosen to play on after it; pressed again, it is dropped. Gives the pad's
/// new state.
bool ParamManager::chooseForRelease(HostParam pad, std::optional<InternalParam> typeToShow) {
    const bool isScene = scenePadParams.contains(pad);
    const auto& section = isScene ? scenePadParams : rhythmPadParams;
    const UnitControl control = (isScene ? scenePadControls : rhythmPadControls)[section.indexOf(pad)];
    // There is one flag for each section, not for each pad. Which pad it means follows from the
    // one that is on.
    std::atomic<bool>& chosen = isScene ? pads.releaseUraHold : pads.releaseUraFlag;

    if (!chosen && isOn(pad)) {
        showText(control, 0, releaseSelectionKey);  // so that the panel selects it anew
        if (typeToShow)
            showText(control, shortPopup, typeText(getInternalValue(*typeToShow)));
    }

    // Say nothing is chosen: pressing pad 3 sets the flag. Pressing 3 again finds it first in the
    // section and drops it, while pressing 5 finds 3 there, so the flag stays and the choice moves
    // to 5. The stored values are read, so an earlier press counts only once it has been stored.
    chosen = !chosen || firstOn(section) != section.numberOf(pad);
    showText(control, chosen, releaseSelectionKey);
    return chosen;
}

void ParamManager::liftAllPads() {
    for (PadState& pad : pads.rhythm)
        pad.state = 0;
}

void ParamManager::clearPadStates() {
    // The rhythm section's flag keeps both the pads and the overdub going; the scene's flag plays
    // no part here.
    if (pads.releaseUraFlag)
        return;
    liftAllPads();
    pads.overdub.state = overdubOff;
}

bool ParamManager::isAnyPadDown() const {
    return std::ranges::any_of(pads.rhythm, [](const PadState& pad) { return pad.state == 1; });
}

int ParamManager::stepped(HostParam param, int step) const {
    const ParamSpec& spec = specOf(param);
    const int value = getHostValue(param) + step;
    // A step up from the maximum starts again at the minimum. A step down from the minimum stays
    // there, as with the other parameters.
    if (param == HostParam::RlsFxSelect && value > spec.maximum)
        return spec.minimum;
    return std::clamp(value, spec.minimum, spec.maximum);
}

void ParamManager::handleEditorControl(EditorControl kind, HostParam param, int argument) {
    const auto post = [&](int value) { postParameterChange(param, value, true); };

    switch (kind) {
    case EditorControl::toggle:
        return post(toggled(param));
    case EditorControl::step:
        return post(stepped(param, argument));
    case EditorControl::pad:
        // The value of a rhythm pad or of Overdub is its pad state, so handlePadPress must have
        // run before this.
        if (!scenePadParams.contains(param))
            return post(impliedChangesOnly);
        // With the release held, the press chooses the scene to play on, and whether the pad was
        // lit no longer matters.
        if (isOn(HostParam::RlsOn))
            return post(chooseForRelease(param, sceneTypeParams[scenePadParams.indexOf(param)]));
        return post(argument == 0);
    case EditorControl::slider:
        // Without this, the next turn of the unit's knob would make the value jump from the
        // slider's position to the knob's.
        unit.pickUp.reset(allHostParams.indexOf(param));
        return post(argument);
    }
}
