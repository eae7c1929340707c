#pragma once

#include "engine/drums/DrumSynthesis.h"
#include "engine/dsp/Filters.h"

// The drums' own filter designs. They need no library call, so a filter can follow a falling pitch, and a fixed one is
// designed by the compiler. Frequencies are in Hz.

/// What the second-order designs of one frequency and Q have in common.
struct DrumFilterPoles {
    float cosine;
    float alpha;

    constexpr DrumFilterPoles(float frequency, float q)
        : cosine(cosineAt(frequency)), alpha(sineAt(frequency) / (2.0f * q)) {}

    constexpr BiquadCoefs withZeros(float b0, float b1, float b2) const {
        const float d = 1.0f / (1.0f + alpha);
        return {b0 * d, b1 * d, b2 * d, -2.0f * cosine * d, (1.0f - alpha) * d};
    }

    // Of the frequency's angle per sample, up to 20 kHz.
    static constexpr float cosineAt(float frequency) {
        return evaluatePolynomial(
            {-1.835634e-27f, -1.784012e-22f, 1.4848693e-17f, -1.873275e-14f, -8.50557e-9f, -7.011961e-8f, 1.0f},
            frequency);
    }

    static constexpr float sineAt(float frequency) {
        return evaluatePolynomial(
            {-6.320099e-27f, 4.5646244e-22f, -1.5541413e-18f, -3.6437837e-13f, -2.7656447e-11f, 0.00013092834f, 0.0f},
            frequency);
    }
};

constexpr BiquadCoefs designLowPass(float frequency, float q) {
    const DrumFilterPoles poles(frequency, q);
    const float gain = 1.0f - poles.cosine;
    return poles.withZeros(gain / 2.0f, gain, gain / 2.0f);
}

constexpr BiquadCoefs designHighPass(float frequency, float q) {
    const DrumFilterPoles poles(frequency, q);
    const float gain = 1.0f + poles.cosine;
    return poles.withZeros(gain / 2.0f, -gain, gain / 2.0f);
}

/// The gain at the peak is 1.
constexpr BiquadCoefs designBandPass(float frequency, float q) {
    const DrumFilterPoles poles(frequency, q);
    return poles.withZeros(poles.alpha, 0.0f, -poles.alpha);
}

// Bilinear, without pre-warping.

constexpr OnePoleCoefs designFirstOrderLowPass(float frequency) {
    const float k = radiansPerCycle * cyclesPerSample(frequency);
    const float d = 1.0f / (k + 2.0f);
    return {k * d, k * d, (k - 2.0f) * d};
}

constexpr OnePoleCoefs designFirstOrderHighPass(float frequency) {
    const float k = radiansPerCycle * cyclesPerSample(frequency);
    const float d = 1.0f / (k + 2.0f);
    return {2.0f * d, -2.0f * d, (k - 2.0f) * d};
}

/// Filters in place.
inline void firstOrderBlock(const OnePoleCoefs& coefs, float& state, HalfBlock& samples) {
    for (float& sample : samples) {
        const float x = sample;
        sample = coefs.b0 * x + state;
        state = coefs.b1 * x - coefs.a1 * sample;
    }
}

/// A filter section in direct form II, for sounds that work sample by sample.
struct DirectFormSection {
    float w1 = 0.0f;
    float w2 = 0.0f;

    float next(const BiquadCoefs& coefs, float x) {
        const float w = x - coefs.a1 * w1 - coefs.a2 * w2;
        const float y = coefs.b0 * w + coefs.b1 * w1 + coefs.b2 * w2;
        w2 = w1;
        w1 = w;
        return y;
    }

    float next(const OnePoleCoefs& coefs, float x) {
        const float w = x - coefs.a1 * w1;
        const float y = coefs.b0 * w + coefs.b1 * w1;
        w1 = w;
        return y;
    }
};
