#pragma once

#include "engine/drums/DrumFilters.h"

/// A band of noise, first chopped into bursts by a falling saw, then fading as a bright tail over a darker body.
struct Clap {
    int type;
    DrumEnvelope noiseEnv;
    DrumEnvelope bodyEnv;
    int burstSamplesLeft;
    float level;
    float sawPhase = 1.0f;
    NoiseGenerator noise = clapNoiseSeed;
    BiquadState<float> bandPass{};
    BiquadState<float> highPass{};
    float lowPass = 0.0f;
};

Clap startClap(int type, float level);
DrumBlock renderClap(Clap&);
