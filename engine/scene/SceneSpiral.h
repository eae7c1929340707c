#pragma once

#include "engine/scene/SpiralCommon.h"

/// A loop that feeds on itself: its gain is above 1, and a clip at the level of the input holds it there. The knob
/// shortens its delay from 100 to 5 ms (SpiralUp) or lengthens it from 10 ms to a beat (SpiralDown); the delay glides,
/// and bends the pitch of what circles in it.
struct SceneSpiral {
    struct Glide {
        double distance = 0.0;  // the delay, in samples
        float speed = 0.0f;     // its change per sample
        float speedStep = 0.0f;
        float wobble = 0.0f;  // -1..1 samples on top of the delay
        bool wobbleDown = false;
    };

    /// The level at which the loop is clipped: it rises with the input, and falls while the loop is quiet.
    struct Ceiling {
        float limit = 0.0f;
        float peakAverage = 0.0f;  // of the input
        float longPeak = 0.0f;     // of the output, averaged over a second
        int longCount = 0;         // frames in that average
        int quietCount = 0;        // samples
    };

    StereoRing loop;
    int knob = 0;  // smoothed
    int fill = 0;  // samples written since the start, up to the length of the loop
    Glide glide;
    Ceiling ceiling;
    Ramp send;
    Gate readGate;
    Gate plainShare{1.0f};  // the chain's own record of the input stands in until the loop has filled
    float outLevel = 0.0f;
    BiquadState<Stereo> inputLowpass, loopHighpass, loopLowpass, outputLowpass;
    PitchShifter shifter;
};

void runSceneSpiral(SceneSpiral&, SceneCommon&, const Commands&);
