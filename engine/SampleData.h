#pragma once

#include <array>
#include <cstdint>

inline constexpr int noiseLoopLength = 32768;    // samples
inline constexpr int cymbalAttackLength = 8192;  // samples

/// Brings a stored sample into -1..1.
inline constexpr float sampleDataScale = 1.0f / 32768.0f;

using NoiseLoop = std::array<std::int16_t, noiseLoopLength>;

/// The material of the sample cymbals and the sample noises: mono, at the engine's rate.
struct SampleData {
    NoiseLoop noiseLoopSampleA;                                       // the wash of a crash cymbal
    std::array<std::int16_t, cymbalAttackLength> cymbalAttackSample;  // its strike, which leads into that wash
    NoiseLoop noiseLoopSampleB;                                       // the ring of a ride cymbal
};

/// The first call synthesises the data, so it must not come from the audio thread.
const SampleData& builtInSampleData();
