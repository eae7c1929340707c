#pragma once

#include "engine/scene/FeedbackBiquad.h"
#include "engine/scene/SceneCommon.h"

/// ReverbUp and ReverbDown, second type: the mono input passes four short combs in a row, then a long, damped comb
/// for each channel and a resonant band-pass. The knob lengthens the tail and sweeps the band up or down.
struct SceneReverbType2 {
    static constexpr int stageCount = 6;

    int knob = 0;  // smoothed
    float inLevel = 0.0f;
    std::array<MonoRing, stageCount> lines;
    int fillCount = 0;  // samples written since the start, up to the length of a line
    Stereo comb;        // the last output of the two long combs
    SweptCoefs bandPass;
    FeedbackBiquadState bandPassState;
    Ramp outGain;  // outlasts a start
};

void runSceneReverbType2(SceneReverbType2&, SceneCommon&, const Commands&);
