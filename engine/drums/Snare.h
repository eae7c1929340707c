#pragma once

#include "engine/drums/DrumFilters.h"

inline constexpr int firstSnareBType = 3;

/// Types 0..2: two triangles that drop an octave for the shell, bright noise for the wires, clipped together.
struct SnareA {
    DrumEnvelope noiseEnv;
    DrumEnvelope toneEnv;
    DrumEnvelope pitchEnv;
    float level;
    float lowPhase = 0.25f;  // where a triangle crosses zero
    float highPhase = 0.25f;
    NoiseGenerator noise = snareNoiseSeed;
    BiquadState<float> toneBandPass{};
    float noiseFirstLowPass = 0.0f;
    float noiseHighPass = 0.0f;
    BiquadState<float> noiseSecondLowPass{};
};

/// Types 3..5: two steady sines and a band of noise, each with an exponential decay.
struct SnareB {
    struct Partial {
        float phase = 0.0f;      // radians
        float amplitude = 2.0f;  // holds the full level until it has fallen to 1
    };

    float noiseDecay;  // per sample
    float level;
    float noiseEnvelope = 30.0f;
    Partial high{};
    Partial low{};
    HitFadeIn fadeIn{};
    NoiseGenerator noise = snareNoiseSeed;
    DirectFormSection highPass{};
    DirectFormSection lowPass{};
};

SnareA startSnareA(int type, float level);
SnareB startSnareB(int type, float level);

DrumBlock renderSnareA(SnareA&);
DrumBlock renderSnareB(SnareB&);
