#pragma once

#include "engine/SampleMemory.h"
#include "engine/SignalFlow.h"
#include "engine/release/BackSpin.h"
#include "engine/release/ReleaseEcho.h"
#include "engine/release/VinylBrake.h"

/// The last chain: while the release button is held, one of three effects takes the place of the signal. Another
/// effect takes over at once while the button is up, and behind a fade of the whole output while it is held.
struct ReleaseChain {
    ReleaseType type = ReleaseType::none;
    ReleaseCue cue;
    int holdFrames = 0;  // until the effect has faded out
    Gate fade{1.0f};
    bool fadingOut = false;

    StereoRing history;
    std::span<float> captureMemory;  // for the effect in use
    ReleaseEcho echo;
    VinylBrake vinylBrake;
    BackSpin backSpin;

    /// A change of the chain order would be heard.
    bool isBusy() const { return holdFrames > 0; }
};

void initReleaseChain(ReleaseChain&, SampleMemory&);

void runReleaseEffects(ReleaseChain&, const Commands&, const SignalFlow&, Frame&);
