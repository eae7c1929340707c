#pragma once

#include "engine/SampleData.h"
#include "engine/scene/SceneCommon.h"

/// Noise, third and fourth type: a looped recording, added to the dry signal. The knob sets its level, and the LFO
/// closes a resonant low-pass over it.
struct SceneSampleNoise {
    const SampleData* samples = nullptr;
    int position = 0;  // in the loop
    float gate = 0.0f;
    std::array<float, 2> filterState{};
};

void runSceneSampleNoise(SceneSampleNoise&, SceneCommon&, const Commands&);
