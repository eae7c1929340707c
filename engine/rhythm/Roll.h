#pragma once

#include "engine/Commands.h"
#include "engine/dsp/Ring.h"
#include "engine/rhythm/RhythmMix.h"

/// Records from the moment it is captured, and stutters by jumping back to the start of that recording.
struct Roll {
    StereoRing buffer;
    int writePos = 0;    // recording ends when it reaches the end of the buffer
    int readPos = 0;     // wraps
    int capturePos = 0;  // in the chain's history
    int captureOffsetMs = 0;
    int loopOffsetMs = 0;

    bool startPending = true;
    RollCommand state = RollCommand::none;  // what is to happen when the fade reaches silence
    bool fresh = false;                     // the first pass of a recording is the input itself, so it is held dry
    SpliceFade fade;

    WetDryMix mix;
    int lastLevel = 0;
};

/// Runs in every frame, so that it can capture before the chain has faded it in; only when `heard` does it change the
/// frame. The history holds this frame already.
void runRhythmRoll(Roll&, const Commands&, const StereoRing& history, bool heard, Frame&);
