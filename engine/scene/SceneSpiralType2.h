#pragma once

#include "engine/scene/SpiralCommon.h"

/// A tape echo with a long decay. The knob shortens its delay from a beat to 0.03 beat (SpiralUp) or lengthens it
/// (SpiralDown); the delay follows with a time constant of 0.2 s, and bends the pitch of the repeats.
struct SceneSpiralType2 {
    StereoRing loop;
    int delayWhole = 0;  // samples
    float delayFraction = 0.0f;
    int fill = 0;  // samples written since the start, up to the length of the loop
    int lastKnob = 0;
    Ramp send;
    Ramp feedback;
    Gate readGate;
    Ramp outGain{0.55f};
    BiquadCoefs highpassCoefs;
    BiquadState<Stereo> highpass;
    PitchShifter shifter;
};

void runSceneSpiralType2(SceneSpiralType2&, SceneCommon&, const Commands&);
