/*
 * Runs at most one release effect per frame and fades the output when the type changes under a
 * held button. The input goes into the history before the effect overwrites the frame, so BackSpin
 * finds the dry signal there, this frame included. The effects lay their buffers over the same
 * capture memory, so only one can be in use at a time.
 */
#include "engine/release/ReleaseChain.h"

namespace {

// Skipped while the signal flow switches, so the cue and the countdown stand still together. After
// the button goes up, the count falls by one per call, and isBusy stays true until it reaches
// zero.
void followButton(ReleaseChain& chain, bool releaseOn) {
    chain.cue.held = releaseOn;
    chain.holdFrames = releaseOn ? rampFrames : std::max(chain.holdFrames - 1, 0);
}

void takeBeatIndex(ReleaseChain& chain, const Commands& commands) {
    chain.cue.beatIndex = std::clamp(commands.releaseBeatIndex, 0, releaseBeatChoices - 1);
}

/// The effect that the command asks for; a word that names none of the three asks for nothing.
ReleaseType requestedType(const Commands& commands) {
    switch (commands.releaseType) {
    case ReleaseType::echo:
    case ReleaseType::vinylBrake:
    case ReleaseType::backSpin:
        return commands.releaseType;
    case ReleaseType::none:
        break;
    }
    return ReleaseType::none;
}

void takeType(ReleaseChain& chain, const Commands& commands) {
    chain.type = requestedType(commands);
    takeBeatIndex(chain, commands);
    // The fresh state has mix.running false, so a button that is still held counts as a new press
    // in the next frame and starts the new effect.
    initReleaseEcho(chain.echo, chain.captureMemory, commands);
    initVinylBrake(chain.vinylBrake, chain.captureMemory);
    initBackSpin(chain.backSpin, chain.captureMemory);
}

void followType(ReleaseChain& chain, const Commands& commands) {
    const ReleaseType requested = requestedType(commands);
    if (requested == chain.type)
        return takeBeatIndex(chain, commands);
    // The old type stays in use, so its own mix can still fade it out.
    if (requested == ReleaseType::none)
        return;
    if (commands.releaseOn)
        chain.fadingOut = true;
    else
        takeType(chain, commands);
}

void runEffect(ReleaseChain& chain, const Commands& commands, Frame& frame) {
    switch (chain.type) {
    case ReleaseType::echo:
        return runReleaseEcho(chain.echo, commands, chain.cue, frame);
    case ReleaseType::vinylBrake:
        return runVinylBrake(chain.vinylBrake, commands, chain.cue, frame);
    case ReleaseType::backSpin:
        return runBackSpin(chain.backSpin, chain.history, commands, chain.cue, frame);
    case ReleaseType::none:
        return;
    }
}

void runTypeFade(ReleaseChain& chain, const Commands& commands, Frame& frame) {
    if (chain.fade.isOpen() && !chain.fadingOut)
        return;
    scale(frame, chain.fade.run(Gate::stepTowards(!chain.fadingOut)));
    if (chain.fade.settle()) {
        chain.fadingOut = false;
        // Reads the command again, so a request that changed during the fade is taken in its
        // latest form.
        takeType(chain, commands);
    }
}

}  // namespace

void initReleaseChain(ReleaseChain& chain, SampleMemory& memory) {
    chain = {};
    chain.history = StereoRing(memory.releaseHistory);
    chain.captureMemory = memory.releaseCaptureRing;
}

void runReleaseEffects(ReleaseChain& chain, const Commands& commands, const SignalFlow& flow, Frame& frame) {
    if (!flow.isSwitching())
        followButton(chain, commands.releaseOn);
    followType(chain, commands);
    chain.history.push(frame);
    runEffect(chain, commands, frame);
    runTypeFade(chain, commands, frame);
}
