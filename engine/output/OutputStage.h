#pragma once

#include "engine/dsp/Ramp.h"

/// Brings peaks above full scale down within 4 ms and recovers over 100 ms. It does not look ahead: the clip that
/// follows it catches what gets past.
struct Limiter {
    Ramp gain{1.0f};
    bool releasing = false;
};

struct Meter {
    float peak = 0.0f;   // since the last update
    float level = 0.0f;  // the peak of the last 16 frames, 0..1
};

struct OutputStage {
    Limiter limiter;
    Meter input, output;
    int meterCounter = 0;  // frames since the last update
};

void measurePeak(Meter&, float framePeak);

/// Measures, limits and clips the frame.
void runOutputStage(OutputStage&, Frame&);
