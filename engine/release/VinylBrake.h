#pragma once

#include "engine/dsp/Ring.h"
#include "engine/release/ReleaseCommon.h"
#include "engine/release/SpeedFilter.h"

/// A turntable switched off: records from the press on, and plays the recording at a speed that falls to zero.
struct VinylBrake {
    StereoRing recording;
    int recorded = 0;  // samples
    int readPosition = 0;
    float fraction = 0.0f;  // of the way to the next sample
    float speed = 0.0f;     // 1 is normal
    SpeedFilter filter;
    ReleaseMix mix;
};

void initVinylBrake(VinylBrake&, std::span<float> memory);

void runVinylBrake(VinylBrake&, const Commands&, ReleaseCue, Frame&);
