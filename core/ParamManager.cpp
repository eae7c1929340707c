/*
 * Keeps all parameter values in arrays of atomics and passes changes on to the engine's control
 * block, the pattern queues and the editor. A host value goes through storeHostValue, which stops
 * when nothing has changed and otherwise maps the value, applies what follows from it and tells
 * the editor, in that order. Internal values take a shorter way and are mapped even when
 * unchanged. The constructor fills both arrays before it maps anything, and the destructor
 * silences updates and timers before it lets go of the host and the unit.
 */
#include "core/ParamManager.h"

ParamManager::ParamManager(juce::AudioProcessor& owner, BeatClock& clock, PatternInputs& inputs)
    : processor(owner), beatClock(clock), patternInputs(inputs) {
    for (const HostParam param : allHostParams)
        hostValues[allHostParams.indexOf(param)] = specOf(param).defaultValue;
    for (const InternalParam param : allInternalParams)
        internalValues[allInternalParams.indexOf(param)] = specOf(param).defaultValue;

    // Only now, because some words depend on several parameters.
    for (const HostParam param : allHostParams)
        mapHostToControlBlock(param, getHostValue(param));
    for (const InternalParam param : allInternalParams)
        mapInternalToControlBlock(param, getInternalValue(param));

    setEditor(nullptr);
}

ParamManager::~ParamManager() {
#if JUCE_LINUX
    // A VST3 host that lets go of the controller last gets here while JUCE's own message thread may be in one of our
    // timers. With the last instance, that thread and JUCE are gone already.
    std::optional<juce::MessageManagerLock> messageThreadHeld;
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        messageThreadHeld.emplace();
#endif
    // A queued update or a timer that fired later would call into a destroyed object. The loop
    // below counts through ParamTimerId, so a new timer must lie between its two ends to be
    // stopped.
    cancelPendingUpdate();
    for (int timerId = TIMER_NUDGE_REPEAT; timerId <= TIMER_HAND_OFF; ++timerId)
        stopTimer(timerId);
    // The host must see an end for each gesture that was begun, even when the plug-in goes away in
    // the middle of one.
    for (const HostParam param : allHostParams)
        endGesture(param);
    detachHardware();
}

void ParamManager::setHostParameter(HostParam param, float normalised) {
    const ParamSpec& spec = specOf(param);
    // Adding a half before the cut rounds to the nearest step: 2.4 gives 2 and 2.5 gives 3. The
    // range is tested while the value is still a float, as converting NaN or a huge number to int
    // is undefined. What lies outside is dropped, not clamped.
    const float value = std::trunc(spec.scale(normalised) + 0.5f);
    if (value >= static_cast<float>(spec.minimum) && value <= static_cast<float>(spec.maximum))  // false for NaN
        storeHostValue(param, static_cast<int>(value));
}

void ParamManager::storeHostValue(HostParam param, int value, ChangeOrigin origin) {
    // One exchange both stores and compares, so when two threads bring the same new value, only
    // one goes on. A repeated value ends here and leaves the pad states as the pad logic has set
    // them.
    if (hostValues[allHostParams.indexOf(param)].exchange(value) == value)
        return;
    mapHostToControlBlock(param, value);
    applyHostSideEffects(param, value, origin);
    notifyEditor(param, value);
}

void ParamManager::applyHostSideEffects(HostParam param, int value, ChangeOrigin origin) {
    // The host knows a stored value, whoever sent it. Were `posted` left behind, a pad switched on by automation or by
    // a saved project would stay on when another pad is pressed.
    const auto store = [](PadState& pad, int state) { pad.posted = pad.state = state; };

    if (param == HostParam::Auto)
        notifyEditor(HostParam::InternalBpm, getCurrentTempo());

    if (param == HostParam::Auto || param == HostParam::InternalBpm) {
        if (origin != ChangeOrigin::tap)
            tempo.taps.end();
    } else if (rhythmPadParams.contains(param)) {
        store(pads.rhythm[rhythmPadParams.indexOf(param)], value);
        queuePadInputs();
    } else if (param == HostParam::Overdub) {
        // Record and live exclude each other. A value with just these two bits counts as off for
        // the pad logic and the engine, while hostValues keeps the number as it came.
        constexpr int noSuchMode = overdubRecord | overdubLive;
        store(pads.overdub, value == noSuchMode ? overdubOff : value);
        patternInputs.overdubQueue.push(pads.overdub.state);
    } else if (param == HostParam::RlsOn && value == 0) {
        // This asks the pad states, not the host values, so a pad that was just lifted counts as
        // up although the host has yet to hear of it.
        if (pads.overdub.state == overdubOff && !isAnyPadDown())
            patternInputs.resetCountdown = PatternInputs::resetRequested;
        controlBlock.set(cmdReleaseEnd, true);
        // A choice lasts for one hold of the release. clearPadStates reads the first flag, so it
        // has to run before this or it would lift pads that were chosen to play on.
        pads.releaseUraFlag = pads.releaseUraHold = false;
    }
}

// All pads are queued when one changes, because the pad logic may have moved others whose own
// changes are still on their way.
void ParamManager::queuePadInputs() {
    for (int pad = 0; pad < rhythmPadCount; ++pad)
        patternInputs.padQueues[pad].push(pads.rhythm[pad].state);
}

// An internal value out of range is pulled to the nearest limit. Nudge passes as it is, so its
// callers must bound it.
void ParamManager::setInternalParameter(InternalParam param, int value, bool notify) {
    // Several of these values index tables.
    if (param != InternalParam::Nudge)
        value = std::clamp(value, specOf(param).minimum, specOf(param).maximum);

    const bool changed = internalValues[allInternalParams.indexOf(param)].exchange(value) != value;
    // Reading a project is not an edit, so it leaves the flag alone. The flag is only raised here,
    // since this may run on any thread; reportChangedSettings tells the host later.
    if (changed && specOf(param).isSaved() && param != InternalParam::Link && restorePhase != RestorePhase::reading)
        settings.changed = true;
    if (param == InternalParam::OverdubBeat)
        patternInputs.loopBeats = value == 1 ? 8 : 4;
    mapInternalToControlBlock(param, value);
    if (notify)
        notifyEditor(param, value);
}

// Several instrument pads can be on at once while overdubbing; the first in the family's order
// wins, so pads 3 and 7 give 3.
int ParamManager::firstOn(const Family<HostParam, 10>& padParams) const {
    for (const HostParam pad : padParams)
        if (isOn(pad))
            return padParams.numberOf(pad);
    return 0;
}

// The range tests lean on the order of ParamTimerId. TIMER_HAND_OFF matches no branch and does
// only the drain at the end.
void ParamManager::timerCallback(int timerId) {
    if (timerId == TIMER_NUDGE_REPEAT)
        repeatNudge();
    else if (timerId == TIMER_BPM_STEP_REPEAT)
        repeatTempoStep();
    else if (timerId >= TIMER_BPM_GESTURE_END && timerId <= TIMER_SCN_KNOB_PUSH_GESTURE_END)
        endRestedGesture(timerId);
    else if (timerId == TIMER_HARDWARE_ATTACH_RETRY)
        attachHardware(false);
    else if (timerId >= TIMER_COMMON_VOLUME_UP && timerId <= TIMER_NOISE_VOLUME_DOWN)
        repeatVolume(timerId);

    drainHandOff();
}
