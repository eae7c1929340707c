#pragma once

#include "engine/drums/DrumFilters.h"

// The two sounds that serve both the hihat and the cymbal voice.

enum class NoiseHatStyle { closed, open };

/// Four pulse oscillators and noise, high-passed.
struct NoiseHat {
    DrumEnvelope noiseEnv;
    DrumEnvelope toneEnv;
    float level;
    std::array<float, 4> phases{};
    NoiseGenerator noise = hatNoiseSeed;
    BiquadState<float> toneHighPass{};
    BiquadState<float> highPass{};
};

enum class MetalHatStyle { closedWithNoise, openWithNoise, closed, open };

/// Six square oscillators, with or without noise, through a steep high-pass.
struct MetalHat {
    MetalHatStyle style;
    float level;
    float envelope = 1.4f;  // holds the full level until it has fallen to 1
    HitFadeIn fadeIn{};
    std::array<float, 6> phases{};
    NoiseGenerator noise = hatNoiseSeed;
    DirectFormSection firstHighPass{};
    DirectFormSection secondHighPass{};
    DirectFormSection lowPass{};
};

NoiseHat startNoiseHat(NoiseHatStyle, float level);
MetalHat startMetalHat(MetalHatStyle, float level);

DrumBlock renderNoiseHat(NoiseHat&);
DrumBlock renderMetalHat(MetalHat&);
