#pragma once

#include "engine/scene/FeedbackBiquad.h"
#include "engine/scene/SceneCommon.h"

/// Lowers the sample rate by repeating samples. A length between two whole numbers is met on average.
struct SampleAndHold {
    Stereo held;
    int counter = 1;        // samples since one was taken
    float fraction = 0.0f;  // of a sample, carried over to later holds
};

/// Turns a signal down for as long as its peaks are above those of the effect's input.
struct LevelFollower {
    float inputLevel = 0.0f;
    float outputLevel = 0.0f;
    float gain = 1.0f;
};

/// Lpf and Hpf: a resonant filter that the knob sweeps and the LFO pulls back. It takes the place of the dry signal
/// over the first part of the knob's travel. The second types add a sample-and-hold that grows coarser with the knob.
struct SceneFilter {
    int knobSmoothed = 0;
    float mix = 0.0f;       // the dry gain is its square, the wet gain what that leaves of 1
    float dryValue = 0.0f;  // `mix`, but held back during the ramp after a change
    SweptCoefs coefs;
    FeedbackBiquadState state;
    SampleAndHold hold;
    LevelFollower follower;  // outlasts a start
};

void runSceneLpf(SceneFilter&, SceneCommon&, const Commands&);
void runSceneHpf(SceneFilter&, SceneCommon&, const Commands&);
void runSceneLpfType2(SceneFilter&, SceneCommon&, const Commands&);
void runSceneHpfType2(SceneFilter&, SceneCommon&, const Commands&);
