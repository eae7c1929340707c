/*
 * Adds the drum voices to the signal, records the sum for the effects that read from rings, and
 * runs the selected rhythm effect on it. A new request goes through a small state machine: the mix
 * fades to zero, the type is replaced, and the mix fades back to one. The rings are filled before
 * the effect runs, so they hold its input and never its output.
 */
#include "engine/rhythm/RhythmChain.h"

#include <utility>

namespace {

using FadeState = RhythmSelection::FadeState;

void applyType(RhythmSelection& selection, RhythmType type) {
    selection.type = type;
    selection.typeChanged = true;
}

void startTypeFade(RhythmSelection& selection, RhythmType requested) {
    // The mix stands at zero here, as endTypeFade has already put in the new type. If the request
    // has changed once more since then, it can still be swapped without being heard.
    if (selection.fadeState == FadeState::fadingOut) {
        if (requested != selection.type)  // nothing of the effect is heard now
            applyType(selection, requested);
        selection.fadeState = FadeState::fadingIn;
        selection.mix.aim(1.0f);
    } else if (requested != selection.type) {
        selection.active = true;
        selection.fadeState = FadeState::fadingOut;
        selection.mix.aim(0.0f);
    }
}

void endTypeFade(RhythmSelection& selection, RhythmType requested) {
    // The state stays at fadingOut after the type is applied; the next startTypeFade turns it
    // round to fadingIn.
    if (selection.fadeState == FadeState::fadingOut) {
        applyType(selection, requested);
    } else {
        selection.fadeState = FadeState::idle;
        // With no effect selected the chain stops being busy only now, after the full fade.
        selection.active = selection.type != RhythmType::none;
    }
}

void record(RhythmChain& chain, const Frame& input) {
    chain.history.push(input);
    chain.delayRing.push(input);
}

/// The drums are part of the dry signal and of every effect's input. A signal-flow switch does not fade them.
void mixDrumsAndRecord(RhythmChain& chain, const SignalFlow& flow, Frame& frame) {
    if (flow.isSwitching()) {
        // The rings get a copy with the input faded and the drums at full level, while the audible
        // frame keeps its input unfaded.
        Frame faded = frame;
        fadeRingInput(flow, faded);
        addDrumVoices(chain.drums, faded);
        record(chain, faded);
    }
    addDrumVoices(chain.drums, frame);
    if (!flow.isSwitching())
        record(chain, frame);
}

void runSelectedEffect(RhythmChain& chain, const Commands& commands, Frame& frame) {
    const RhythmType type = chain.selection.type;
    // Reading the flag clears it, so an effect's state is reset only in its first frame.
    const bool justSelected = std::exchange(chain.selection.typeChanged, false);
    RhythmTaps taps = computeRhythmTaps(chain.tapClock, type, commands);
    // Called for every type, with a flag that tells Roll whether it is the one selected.
    runRhythmRoll(chain.roll, commands, chain.history, type == RhythmType::roll, frame);

    switch (type) {
    case RhythmType::none:
    case RhythmType::roll:
        break;
    case RhythmType::trans:
        if (justSelected)
            chain.trans = {};
        runRhythmTrans(chain.trans, commands, frame);
        break;
    case RhythmType::add:
    case RhythmType::revDelay:
    case RhythmType::offset:
        if (justSelected)
            startRhythmDelay(chain.delay, taps);
        runRhythmDelay(chain.delay, type, taps, commands.rhythmKnobRot, chain.delayRing, frame);
        break;
    }
}

}  // namespace

void initRhythmMix(RhythmChain& chain, SampleMemory& memory) {
    chain = {};
    chain.history = StereoRing(memory.rhythmHistory);
    chain.delayRing = StereoRing(memory.rhythmDelayRing);
    chain.roll.buffer = StereoRing(memory.rollBuffer);
}

void startRhythmEffectsWithHost(RhythmChain& chain, const Commands& commands, double beatsPastHalfBeat) {
    const RhythmType type = commands.rhythmFxType;
    chain.delayRing.clear();
    // Fields not named here take their defaults, so a running fade is dropped and the mix stands
    // at 1. typeChanged makes Trans or the delay reset in the next frame.
    chain.selection = {.type = type, .typeChanged = true, .active = type != RhythmType::none};
    chain.tapClock = tapClockAt(beatsPastHalfBeat, commands.beatPeriodMs);
}

void runRhythmEffects(RhythmChain& chain, const Commands& commands, const SignalFlow& flow, const SampleData& samples,
                      Frame& frame) {
    RhythmSelection& selection = chain.selection;
    // A fade under way runs to its end first, and no new one starts during a signal-flow switch.
    // The request is compared again in each later frame, so it is not lost.
    if (!selection.mix.isRunning() && !flow.isSwitching())
        startTypeFade(selection, commands.rhythmFxType);

    runDrumKit(chain.drums, commands, samples);
    mixDrumsAndRecord(chain, flow, frame);

    if (selection.fadeState == FadeState::idle) {
        runSelectedEffect(chain, commands, frame);
        return;
    }

    // The effect works on a copy, because the crossfade still needs the dry frame with its drums.
    Frame wet = frame;
    runSelectedEffect(chain, commands, wet);
    frame = crossfade(frame, wet, selection.mix.values());
    if (selection.mix.endFrame())
        endTypeFade(selection, commands.rhythmFxType);
}
