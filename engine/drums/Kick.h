#pragma once

#include "engine/drums/DrumFilters.h"

inline constexpr int firstKickBType = 3;

/// The tone kick, types 0..2: two falling triangles through a band-pass that follows them, and a puff of noise.
struct KickA {
    DrumEnvelope ampEnv;
    DrumEnvelope pitchEnv;
    DrumEnvelope noiseEnv;
    float level;
    float mainPhase = 0.25f;  // where a triangle crosses zero
    float subPhase = 0.25f;
    NoiseGenerator noise = kickNoiseSeed;
    BiquadState<float> bandPass{};
    BiquadState<float> highPass{};
};

/// The sine kick, types 3..5: one sine that drops from 450 Hz to 50 Hz.
struct KickB {
    float envelope;  // starts above 1, and holds the full level until it has fallen to there
    float decay;     // per sample
    float level;
    float sweep;         // radians per sample above the final pitch
    float phase = 0.0f;  // radians
};

KickA startKickA(int type, float level);
KickB startKickB(int type, float level);

DrumBlock renderKickA(KickA&);
DrumBlock renderKickB(KickB&);
