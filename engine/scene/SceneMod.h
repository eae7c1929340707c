#pragma once

#include "engine/scene/SceneCommon.h"

/// What the two types of Mod have in common.
struct ModControls {
    int knobSmoothed = 0;
    Ramp inputRamp;  // fades the feedback loop in after a start
    Ramp wetGain;
};

/// Mod, first type: a delay of up to 5.2 ms with feedback.
struct SceneFlanger {
    ModControls controls;
    std::array<Stereo, 256> delayRing{};
    std::uint8_t writeIndex = 0;  // wraps with the ring
    Stereo feedback;
};

/// Mod, second type: six all-pass stages with feedback, their corner swept from 300 to 8900 Hz.
struct ScenePhaser {
    struct Loop {
        std::array<Stereo, 6> stages{};
        Stereo last;
        Stereo smooth;  // `last`, low-passed
    };

    ModControls controls;
    Loop loop;
    float coef = -0.96148628f;  // 300 Hz; outlasts a start
};

void runSceneMod(SceneFlanger&, SceneCommon&, const Commands&);
void runSceneModType2(ScenePhaser&, SceneCommon&, const Commands&);
