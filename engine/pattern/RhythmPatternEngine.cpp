#include "engine/pattern/RhythmPatternEngine.h"

#include <utility>

void RhythmPatternEngine::runFrame(const BeatClock& clock, double bpm, int knobRot, int knobPush) {
    const bool hostStarted = std::exchange(joinsHost, false);
    const PadMask restoredPads = inputs.restoredPads.exchange(0);
    followClock(time, clock, bpm, hostStarted);
    splitPosition(time, inputs.loopBeats);
    readKeys(runResetCountdown());
    const RhythmKnob knob = mapControls(knobRot, knobPush);
    const PadMask pressedNow = hostStarted ? keys.pressMask & ~restoredPads : 0;
    const PlayContext now{time, grid, keys.isOverdubbing(), hostStarted, pressedNow};
    const bool restartsRoll = framesToRollRestart > 0 && --framesToRollRestart == 0;

    // A pad held as the host starts, or restored with the project just before, has been playing all along, so it joins
    // the grid now rather than on its step. One pressed in this frame waits for its step as any press does.
    if (now.joinsHost && !now.overdubbing && (keys.pressMask & restoredPads) != 0)
        takePressesOnTheirStep(time);
    const PadMask pendingStarts = recordPatterns(patterns, keys, time);
    if (runModeMachine(grid, knob.zone, time.pulse, now.overdubbing))
        restartGrid(playback, now);
    if (now.joinsHost)
        startOnHostBeat(grid);
    const Strikes strikes = playSteps(playback, patterns, now, pendingStarts, triggers.ringingOut);
    updatePads(triggers, strikes, playback, patterns, knob, now);
    updateLevel(effect, triggers, grid, knob, restartsRoll);
}

void RhythmPatternEngine::writeCommands(ControlBlock& block) const {
    block.set(cmdRhythmFxType, triggers.activeFx);
    block.set(cmdRhythmWetLevel, effect.scaledWetLevel());
    block.set(cmdRollCommand, effect.rollCommand);
    block.set(cmdRollCaptureOffset, 0);
    block.set(cmdRollLoopOffset, 0);
    block.set(cmdTransDepth, effect.transDepth);

    for (int voice = 0; voice < drumVoiceCount; ++voice) {
        const InstrumentTrigger& instrument = triggers.instruments[voice];
        block.set(drumWord(cmdDrumTrigger, voice), stopsDrums ? Trigger::stop : instrument.trigger);
        block.set(drumWord(cmdDrumLevel, voice), instrument.level);
    }
}

bool RhythmPatternEngine::runResetCountdown() {
    // The exchange fails when another thread asks for a new reset meanwhile; that one is then counted instead.
    int count = inputs.resetCountdown;
    while (count > 0 && !inputs.resetCountdown.compare_exchange_weak(count, count - 1)) {
    }

    stopsDrums = count > 1;
    if (count != PatternInputs::resetRequested)
        return false;
    playback = {};
    cancelTriggers(triggers);
    return true;
}

void RhythmPatternEngine::readKeys(bool resetRequest) {
    decodeInputs(keys, inputs, resetRequest);
    if (resetRequest || keys.overdubBeganOrEnded())
        erasePatterns(patterns);
    patterns.deleted ^= updateMasks(keys, resetRequest);
}
