#pragma once

#include "engine/dsp/NoiseGenerator.h"
#include "engine/scene/FeedbackBiquad.h"
#include "engine/scene/SceneCommon.h"

/// A faint echo of a quarter beat.
struct NoiseEcho {
    StereoRing ring;
    int beatPeriodMs = 0;  // that the delay is set for
    int fill = 0;          // samples written since the start, up to the length of the ring
    Gate fillGate;         // shut until the ring holds a whole delay
    Gate tempoGate;        // shuts for a change of the delay
};

/// Noise, first and second type: white noise through a swept, resonant band-pass, added to the dry signal. The second
/// type rings more and is clipped.
struct SceneNoise {
    NoiseGenerator generator{0x67452301, 0xEFCDAB89};
    int knobSmoothed = 0;
    float mix = 0.0f;  // falls from 1 to 0 as the knob fades the noise in
    SweptCoefs coefs;
    FeedbackBiquadState state;
    int levelWord = 0;
    Ramp level;
    NoiseEcho echo;
};

/// The gain of a noise for its level setting, 0..255: from -18 to +6 dB, with a flat stretch at the centre.
float noiseLevelOf(int setting);

/// What `noiseLevelOf` is scaled by for every type but the first.
inline constexpr float laterNoiseTypesScale = 0.281838298f;  // -11 dB

void runSceneNoise(SceneNoise&, SceneCommon&, const Commands&);
void runSceneNoiseType2(SceneNoise&, SceneCommon&, const Commands&);
