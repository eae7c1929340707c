// The tempo in use, the ways to set it, and the buttons that repeat while they are held.

#include "core/ParamManager.h"

namespace {

constexpr int nudgeRepeatMs = 25;
constexpr int nudgePauseAtZeroMs = 500;
constexpr int nudgeDisplayMs = 1000;

constexpr int tempoStep = 100;  // BPM × 100
constexpr int fineTempoStep = 10;
constexpr int tempoStepDelayMs = 1000;
constexpr int tempoStepRepeatMs = 25;

constexpr int volumeDelayMs = 450;
constexpr int volumeRepeatMs = 100;

/// A double, because a host may report any tempo.
double roundedHundredths(double bpm) {
    return std::trunc(bpm * 100.0 + 0.5);
}

// The volume timers are numbered in pairs, up before down, in the order of `VolumeTarget`.
constexpr int volumeTimer(VolumeTarget target, Direction direction) {
    return TIMER_COMMON_VOLUME_UP + 2 * static_cast<int>(target) + (direction == Direction::down);
}

constexpr std::pair<VolumeTarget, Direction> volumeRepeatOf(int timerId) {
    const int offset = timerId - TIMER_COMMON_VOLUME_UP;
    return {static_cast<VolumeTarget>(offset / 2), offset % 2 == 0 ? Direction::up : Direction::down};
}

std::span<const InternalParam> levelsOf(VolumeTarget target) {
    static constexpr std::array common{InternalParam::RytmCommInstVol}, noise{InternalParam::ScnNoiseVol};
    if (target == VolumeTarget::heldInstruments)
        return drumVolumeParams;
    return target == VolumeTarget::common ? common : noise;
}

}  // namespace

double ParamManager::getHostBpmClamped() const {
    return std::clamp(getHostBpm(), minimumTempo / 100.0, maximumTempo / 100.0);
}

double ParamManager::getCurrentBpm() const {
    return isOn(HostParam::Auto) ? getHostBpmClamped() : getHostValue(HostParam::InternalBpm) * 0.01;
}

int ParamManager::getHostTempo() const {
    return static_cast<int>(roundedHundredths(getHostBpmClamped()));
}

int ParamManager::getCurrentTempo() const {
    constexpr double roundingError = 1e-6;  // without it 128.01 would come back as 128.00
    return static_cast<int>(getCurrentBpm() * 100.0 + roundingError);
}

bool ParamManager::canFollowHost() const {
    return roundedHundredths(getHostBpm()) == getHostTempo();
}

void ParamManager::followHostTempo(double bpm) {
    if (roundedHundredths(bpm) != roundedHundredths(getHostBpm())) {
        tempo.hostBpm = bpm;
        if (isOn(HostParam::Auto))
            adoptHostTempo();
    }
    // In every block: this also puts the words right after two threads have changed the tempo at once.
    updateBeatPeriod();
}

/// The values are stored here and now, so that the sound never depends on when the message thread runs. Only telling
/// the host is left to it.
void ParamManager::adoptHostTempo() {
    if (getHostBpm() != getHostBpmClamped() && !isRestoring()) {
        storeHostValue(HostParam::Auto, 0);
        handOff.markUnreported(HostParam::Auto);
    }

    const int hostTempo = getHostTempo();
    if (hostTempo == getHostValue(HostParam::InternalBpm))
        notifyEditor(HostParam::InternalBpm, hostTempo);  // it has been showing the host's tempo before
    storeHostValue(HostParam::InternalBpm, hostTempo);
    handOff.markUnreported(HostParam::InternalBpm);
}

void ParamManager::reportFollowedTempo() {
    for (const HostParam param : {HostParam::Auto, HostParam::InternalBpm}) {
        if (!handOff.takeUnreported(param))
            continue;
        openGesture(param);
        reportToHost(param);
        startGestureEndTimer(HostParam::InternalBpm);
    }
}

void ParamManager::leaveAutoForTap(bool reconcileAuto) {
    if (isOn(HostParam::Auto))
        postParameterChange(HostParam::InternalBpm, getHostTempo(), true, ChangeOrigin::tap);
    postParameterChange(HostParam::Auto, 0, reconcileAuto, ChangeOrigin::tap);
}

void ParamManager::tapTempo(std::chrono::microseconds now) {
    if (const std::optional<int> tapped = tempo.taps.tap(now))
        postParameterChange(HostParam::InternalBpm, std::clamp(*tapped, minimumTempo, maximumTempo), true,
                            ChangeOrigin::tap);
    openGesture(HostParam::InternalBpm);
    startGestureEndTimer(HostParam::InternalBpm);
}

void ParamManager::pressTempoStep(Direction direction) {
    tempo.nudgeButtonState = direction;
    stepTempo();
    stopTimer(TIMER_NUDGE_REPEAT);
    startTimer(TIMER_BPM_STEP_REPEAT, tempoStepDelayMs);
}

/// A step beyond the tempo's range is refused. Every step restarts the timer that ends the gesture, or the last steps
/// of a long press would leave it open.
void ParamManager::stepTempo() {
    const int step = static_cast<int>(tempo.nudgeButtonState) * (tempo.fineBpmStep ? fineTempoStep : tempoStep);
    applyHardwareValue(HostParam::InternalBpm, getCurrentTempo() + step);
}

void ParamManager::repeatTempoStep() {
    if (tempo.nudgeButtonState == Direction::none)
        return stopTimer(TIMER_BPM_STEP_REPEAT);
    stepTempo();
    setTimerPeriod(TIMER_BPM_STEP_REPEAT, tempoStepRepeatMs);
}

void ParamManager::nudgeClock(int delta, bool reset) {
    beatClock.setNudge(reset ? 0 : beatClock.getNudge() + delta * BeatClock::nudgeStep);
}

/// In hundredths of a beat.
int ParamManager::getNudgeDisplayValue() const {
    return beatClock.getNudge() * 100 / BeatClock::nudgeUnitsPerBeat;
}

void ParamManager::pressNudge(Direction direction) {
    tempo.nudgeButtonState = direction;
    startTimer(TIMER_NUDGE_REPEAT, nudgeRepeatMs);
}

void ParamManager::releaseNudge() {
    tempo.nudgeButtonState = Direction::none;
    startTimer(TIMER_NUDGE_REPEAT, nudgeDisplayMs);
}

void ParamManager::repeatNudge() {
    if (tempo.nudgeButtonState == Direction::none) {
        stopTimer(TIMER_NUDGE_REPEAT);
        return notifyEditor(InternalParam::Disp7Seg, displayTempo);
    }

    nudgeClock(static_cast<int>(tempo.nudgeButtonState), false);
    setInternalParameter(InternalParam::Nudge, beatClock.getNudge(), true);
    setTimerPeriod(TIMER_NUDGE_REPEAT, beatClock.getNudge() == 0 ? nudgePauseAtZeroMs : nudgeRepeatMs);
}

void ParamManager::pressVolume(VolumeTarget target, Direction direction) {
    if (stepVolume(target, direction))
        startVolumeRepeat(target, direction);
}

void ParamManager::releaseVolume(VolumeTarget target, Direction direction) {
    stopTimer(volumeTimer(target, direction));
}

void ParamManager::startVolumeRepeat(VolumeTarget target, Direction direction) {
    startTimer(volumeTimer(target, direction), volumeDelayMs);
    releaseVolume(target, direction == Direction::up ? Direction::down : Direction::up);
}

void ParamManager::repeatVolume(int timerId) {
    if (!isLinked())
        return;

    const auto [target, direction] = volumeRepeatOf(timerId);
    if (std::ranges::all_of(levelsOf(target), [&](InternalParam level) { return isAtLimit(level, direction); }))
        return stopTimer(timerId);
    setTimerPeriod(timerId, volumeRepeatMs);
    stepVolume(target, direction);
}

/// True when a level moved.
bool ParamManager::stepVolume(VolumeTarget target, Direction direction) {
    if (target != VolumeTarget::heldInstruments)
        return stepLevel(levelsOf(target).front(), direction);

    bool moved = false;
    for (int voice = 0; voice < drumVoiceCount; ++voice) {
        if (unit.heldInstruments[voice] == InstrumentHold::released || !stepLevel(drumVolumeParams[voice], direction))
            continue;
        unit.heldInstruments[voice] = InstrumentHold::usedForVolume;
        moved = true;
    }
    return moved;
}

bool ParamManager::stepLevel(InternalParam level, Direction direction) {
    if (isAtLimit(level, direction))
        return false;
    setInternalParameter(level, getInternalValue(level) + static_cast<int>(direction), true);
    return true;
}

bool ParamManager::isAtLimit(InternalParam level, Direction direction) const {
    return !specOf(level).contains(getInternalValue(level) + static_cast<int>(direction));
}

/// Leaves a timer that already has this period running as it is.
void ParamManager::setTimerPeriod(int timerId, int periodMs) {
    if (getTimerInterval(timerId) != periodMs)
        startTimer(timerId, periodMs);
}
