#include "engine/pattern/StepPlayback.h"

namespace {

using StepState = RhythmGrid::StepState;

/// Every length of the grid divides it.
constexpr int stepCounterPeriod = 3 * ticksPerBeat;

int gridPhase(const PlayContext& now) {
    return now.time.cyclePos % now.grid.length();
}

void activate(StepPlayback& playback, int pad, int phase) {
    if (isEffectPad(pad))
        playback.active &= ~allEffectPads;
    playback.active |= padBit(pad);
    playback.places[pad].phase = phase;
}

/// This tick becomes a point of the pad's grid.
void startNote(StepPlayback& playback, int pad, const PlayContext& now) {
    playback.places[pad] = {};
    activate(playback, pad, gridPhase(now));
}

bool playsLoop(const Patterns& patterns, int pad, const PlayContext& now) {
    return now.overdubbing && !hasPad(patterns.deleted, pad);
}

/// A live effect goes before the loop's. Over the loop a new press starts it again; otherwise it just plays on.
void playEffectStep(StepPlayback& playback, const Patterns& patterns, const PlayContext& now) {
    const int step = now.time.step;
    const auto play = [&](int pad, bool startsAgain) {
        if (startsAgain || !hasPad(playback.active, pad))
            startNote(playback, pad, now);
    };

    for (int pad = 0; pad < effectPadCount; ++pad)
        if (patterns.live[pad].soundsAt(step))
            return play(pad, now.overdubbing && patterns.live[pad].startsAt(step));
    for (int pad = 0; pad < effectPadCount; ++pad)
        if (playsLoop(patterns, pad, now) && patterns.loop[pad].soundsAt(step))
            return play(pad, false);
    playback.active &= ~allEffectPads;
}

void playInstrumentStep(StepPlayback& playback, Patterns& patterns, int pad, const PlayContext& now) {
    const int step = now.time.step;
    const PatternLayer& live = patterns.live[pad];
    const PatternLayer loop = playsLoop(patterns, pad, now) ? patterns.loop[pad] : PatternLayer{};

    if (!live.soundsAt(step) && !loop.soundsAt(step)) {
        playback.active &= ~padBit(pad);
    } else if (!hasPad(playback.active, pad) && (live.startsAt(step) || loop.startsAt(step))) {
        startNote(playback, pad, now);
        InstrumentRecord& record = patterns.instruments[voiceOfPad(pad)];
        record.playSource = live.startsAt(step) ? InstrumentRecord::Source::live : InstrumentRecord::Source::loop;
        record.playQuarter = step / stepsPerQuarterBeat;
    }
}

void playPatternStep(StepPlayback& playback, Patterns& patterns, const PlayContext& now) {
    playEffectStep(playback, patterns, now);
    for (int voice = 0; voice < drumVoiceCount; ++voice)
        playInstrumentStep(playback, patterns, padOfVoice(voice), now);
    for (PatternLayer& layer : patterns.live)
        layer.erase(stepBit(now.time.trailingStep()));
}

/// Takes the count from the clock, so that the pad follows a nudge or a jump of the host.
void rephase(GridPlace& place, const PlayContext& now) {
    place.stepCounter = (gridPhase(now) - place.phase + stepCounterPeriod) % now.grid.length();
    place.spent = false;
}

/// Returns true when the pad is struck on this tick.
bool countTick(GridPlace& place, bool repeats, int gridLength) {
    const bool struck = place.stepCounter % gridLength == 0 && (repeats || !place.spent);
    if (struck && repeats)
        place.stepCounter = 0;
    if (struck)
        place.spent = !repeats;
    place.stepCounter = (place.stepCounter + 1) % stepCounterPeriod;
    return struck;
}

PadMask strikeOnGrid(StepPlayback& playback, PadMask pads, const PlayContext& now) {
    if (!now.time.tick)
        return 0;

    PadMask struck = 0;
    for (int pad = 0; pad < rhythmPadCount; ++pad) {
        if (!hasPad(pads, pad))
            continue;
        if (!now.overdubbing && !now.grid.isOff())
            rephase(playback.places[pad], now);
        if (countTick(playback.places[pad], hasPad(now.repeatingPads(), pad), now.grid.length()))
            struck |= padBit(pad);
    }
    return struck;
}

void rewindCounters(StepPlayback& playback, PadMask pads, bool spent) {
    for (int pad = 0; pad < rhythmPadCount; ++pad)
        if (hasPad(pads, pad))
            playback.places[pad] = {.phase = playback.places[pad].phase, .spent = spent};
}

PadMask runGrid(StepPlayback& playback, const PlayContext& now, PadMask ringingOut) {
    switch (now.grid.stepState) {
    case StepState::silent:
        if (now.overdubbing)  // a note that began unheard stays unheard when the grid starts
            rewindCounters(playback, allInstrumentPads & ~ringingOut, true);
        return 0;
    case StepState::lastStrike:
        rewindCounters(playback, playback.active & now.repeatingPads(), false);
        return strikeOnGrid(playback, playback.active, now);
    case StepState::playing:
        return strikeOnGrid(playback, playback.active, now);
    case StepState::instrumentsOnly:
        return strikeOnGrid(playback, playback.active & allInstrumentPads, now);
    case StepState::ending:
        break;
    }
    return 0;
}

/// The pad joins the grid as if it had been pressed on the boundary that has just passed.
void startPendingPad(StepPlayback& playback, int pad, const PlayContext& now) {
    const bool effect = isEffectPad(pad);
    if (!hasPad(playback.active, pad))
        activate(playback, pad, phaseOfStart(effect, gridPhase(now)));
    if (!now.grid.isSounding())
        return;

    GridPlace& place = playback.places[pad];
    place.stepCounter = (effect ? now.time.effectSplit : now.time.instrumentSplit).ticksPastBoundary + 1;
    place.spent = !effect && now.overdubbing;
}

void startPendingPads(StepPlayback& playback, PadMask pendingStarts, const PlayContext& now) {
    for (int pad = 0; pendingStarts != 0 && pad < rhythmPadCount; ++pad)
        if (hasPad(pendingStarts, pad))
            startPendingPad(playback, pad, now);
}

/// As if the pads had been pressed on the host's first beat: each is struck on the next point of its grid from there,
/// and not before. A pad that comes in now from its pattern, or from the project restored just before, is no
/// exception; one pressed now is a press, struck at once and on the grid from there.
Strikes playStepsJoiningHost(StepPlayback& playback, Patterns& patterns, const PlayContext& now, PadMask pendingStarts,
                             PadMask ringingOut) {
    const PadMask pressed = pendingStarts & now.pressedNow;
    if (now.time.pulse.eighth)
        playPatternStep(playback, patterns, now);
    startPendingPads(playback, pendingStarts & ~pressed, now);

    // The count that the next tick would find; a tick of this frame is still to be counted.
    const int length = now.grid.length();
    for (int pad = 0; pad < rhythmPadCount; ++pad) {
        if (!hasPad(playback.active & now.repeatingPads() & ~pressed, pad))
            continue;
        const int phase = now.time.firstBeatPhase(isEffectPad(pad), length);
        playback.places[pad] = {.phase = phase, .stepCounter = now.time.nextTickIntoGrid(phase, length) % length};
    }
    const PadMask onGrid = runGrid(playback, now, ringingOut);
    if (now.time.pulse.eighth)
        return {.onGrid = onGrid};  // the step has found the pressed pads too
    startPendingPads(playback, pressed, now);
    return {.onGrid = onGrid, .byPress = now.grid.isSounding() ? pressed : 0};
}

}  // namespace

void restartGrid(StepPlayback& playback, const PlayContext& now) {
    for (int pad = 0; pad < rhythmPadCount; ++pad)
        if (hasPad(now.repeatingPads(), pad))
            playback.places[pad] = {.phase = gridPhase(now)};
}

Strikes playSteps(StepPlayback& playback, Patterns& patterns, const PlayContext& now, PadMask pendingStarts,
                  PadMask ringingOut) {
    if (now.joinsHost && !now.grid.isOff())
        return playStepsJoiningHost(playback, patterns, now, pendingStarts, ringingOut);
    if (now.time.pulse.eighth) {
        playPatternStep(playback, patterns, now);
        return {.onGrid = runGrid(playback, now, ringingOut)};  // the step has found the pending pads too
    }

    const PadMask onGrid = runGrid(playback, now, ringingOut);
    startPendingPads(playback, pendingStarts, now);
    return {.onGrid = onGrid, .byPress = now.grid.isSounding() ? pendingStarts : 0};
}
