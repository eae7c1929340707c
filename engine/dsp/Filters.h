#pragma once

#include "engine/dsp/Frame.h"

#include <span>

/// y[n] = b0·x[n] + b1·x[n-1] + b2·x[n-2] - a1·y[n-1] - a2·y[n-2]. The default passes the signal unchanged.
struct BiquadCoefs {
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

/// y[n] = b0·x[n] + b1·x[n-1] - a1·y[n-1].
struct OnePoleCoefs {
    float b0 = 0.0f, b1 = 0.0f, a1 = 0.0f;
};

/// Transposed direct form II.
template <typename Sample>
struct BiquadState {
    Sample s1{}, s2{};
};

/// Below this magnitude a sample or a filter state counts as silence, which keeps denormal numbers out of the filters.
inline constexpr float silenceThreshold = 1e-37f;

bool isSilentBlock(std::span<const float> samples);
bool isSilentBlock(std::span<const Stereo> samples);

// The kernels filter in place and hold their state in double precision for the length of the block.
void biquadBlock(const BiquadCoefs&, BiquadState<Stereo>&, std::span<Stereo> samples);
void biquadBlock(const BiquadCoefs&, BiquadState<float>&, std::span<float> samples);
void onePoleBlock(const OnePoleCoefs&, Stereo& state, Frame&);
