#pragma once

#include "engine/Commands.h"
#include "engine/dsp/Ramp.h"

/// The switch that orders the rhythm and the scene chain. It fades out over five frames, changes the order and fades
/// in again. With no effect sounding the order cannot be heard, so then only what enters the chains' rings is faded.
struct SignalFlow {
    Ramp gain{1.0f};
    bool fadesOutput = false;
    ChainOrder pending = ChainOrder::rhythmFirst;
    ChainOrder applied = ChainOrder::rhythmFirst;

    /// The chains hold back their own changes meanwhile.
    bool isSwitching() const { return gain.isRunning(); }
};

/// Before the chains: starts a switch when one is due, and fades the chains' input.
void updateSignalFlowFade(SignalFlow&, ChainOrder requested, bool anyChainBusy, Frame&);

/// For a chain: fades the copy of its input that it is about to record.
void fadeRingInput(const SignalFlow&, Frame& copy);

void fadeBetweenChains(const SignalFlow&, Frame&);
void fadeAfterChains(SignalFlow&, Frame&);

/// At the end of the frame: changes the order once the fade-out is over.
void countSignalFlowFrame(SignalFlow&);
