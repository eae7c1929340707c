/*
 * Runs a gain down to 0 and back to 1 around a change of chain order. All the fades of a frame
 * read the same stretch of the ramp, so `countSignalFlowFrame`, which moves it on, must come last.
 */
#include "engine/SignalFlow.h"

namespace {

/// Applies this frame's stretch of the ramp without moving it on.
void applyRamp(Ramp gain, Frame& frame) {
    if (gain.isRunning())
        scale(frame, gain.values());
}

}  // namespace

void updateSignalFlowFade(SignalFlow& flow, ChainOrder requested, bool anyChainBusy, Frame& frame) {
    if (!flow.isSwitching() && requested != flow.applied) {
        // Held until the fade-in ends: a request that changes midway waits for the next switch.
        flow.pending = requested;
        flow.fadesOutput = anyChainBusy;
        flow.gain.aim(0.0f);
    }
    if (flow.fadesOutput)
        applyRamp(flow.gain, frame);
}

void fadeRingInput(const SignalFlow& flow, Frame& copy) {
    if (!flow.fadesOutput)
        applyRamp(flow.gain, copy);
}

void fadeBetweenChains(const SignalFlow& flow, Frame& frame) {
    if (flow.fadesOutput && flow.isSwitching())
        scale(frame, flow.gain.value + flow.gain.step);
}

void fadeAfterChains(SignalFlow& flow, Frame& frame) {
    if (!flow.isSwitching())
        return;
    const Block gain = flow.gain.values();
    if (flow.fadesOutput)
        scale(frame, gain);
}

void countSignalFlowFrame(SignalFlow& flow) {
    // The fade-in ends here too, but by then both orders agree, so no further fade starts.
    if (flow.gain.endFrame() && flow.pending != flow.applied) {
        flow.applied = flow.pending;
        flow.gain.aim(1.0f);
    }
}
