#pragma once

#include "engine/SampleData.h"

#include <array>

/// The memory behind every ring of the engine, nearly 16 MiB. Lengths are in floats: 96 to a millisecond of stereo.
struct alignas(64) SampleMemory {
    std::array<float, 393'216> releaseHistory;        // 4.1 s
    std::array<float, 1'179'648> releaseCaptureRing;  // 12.3 s, shared by the three release effects
    std::array<float, 393'216> sceneInputRing;        // 4.1 s
    std::array<float, 589'824> sceneEchoRing;         // 6.1 s, shared by the scene effects: one runs at a time
    std::array<float, 8'192> addFxVarispeedLine;
    std::array<float, 196'608> addFxRing;        // 2.0 s
    std::array<float, 196'608> rhythmHistory;    // 2.0 s
    std::array<float, 983'040> rhythmDelayRing;  // 10.2 s
    std::array<float, 196'608> rollBuffer;       // 2.0 s
    std::array<float, 8'192> commonVarispeedLine;
    SampleData sampleData;
};
