#pragma once

#include "engine/scene/SceneCommon.h"
#include "engine/scene/Varispeed.h"

/// Plays the input at another pitch in place of the dry signal. Type 1 goes down to a near standstill; type 2 goes up
/// to an octave, through a band-pass that narrows on the way. Pushing the knob pulls the pitch back on every beat.
struct SceneZip {
    /// What follows from the knob's position in type 2.
    struct Tuning {
        int position = -1;
        VarispeedRate rate;
        BiquadCoefs bandpass;
        float gain = 1.0f;
    };

    VarispeedVoice voice;
    int knob = 0;  // smoothed
    Ramp wetGain;

    Tuning tuning;
    BiquadState<Stereo> bandpass;
    float lfoOffset = 0.0f;  // in knob positions, slewed
    float peak = 0.0f;       // before the band-pass
    float autoGain = 1.0f;   // holds the band-pass below that peak
};

void runSceneZip(SceneZip&, SceneCommon&, const Commands&);
