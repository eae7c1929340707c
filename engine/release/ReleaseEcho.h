#pragma once

#include "engine/dsp/Ring.h"
#include "engine/release/ReleaseCommon.h"

/// Takes in one delay time of the input from the press on, and repeats it until it has died away.
struct ReleaseEcho {
    StereoRing line;
    ReleaseMix mix;
    int delayMs = 0;
    Gate timeGain{1.0f};  // closes for a change of the delay
    Gate feedGate;
    bool feeding = false;
    int feedLength = 0;  // samples from the press until the feed gate starts to close
    int elapsed = 0;     // samples since the press, up to the length of the line
};

void initReleaseEcho(ReleaseEcho&, std::span<float> memory, const Commands&);

void runReleaseEcho(ReleaseEcho&, const Commands&, ReleaseCue, Frame&);
