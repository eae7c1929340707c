#pragma once

#include "engine/dsp/Frame.h"
#include "engine/dsp/NoiseGenerator.h"

#include <limits>

// What the drum sounds are built from. A sound is a struct with a `start…` function, which makes a fresh hit from the
// voice's type (0..5) and the hit's level (a gain), and a `render…` function, which yields its next frame.

inline constexpr int drumTypeCount = 6;

struct DrumBlock {
    Block samples;
    bool hasEnded;  // the hit has died away
};

/// A hit is over once its envelope, or its last sample, is below this: -180 dB.
inline constexpr float drumEndLevel = 1e-9f;

// Every hit starts its noise afresh, so that all hits of a sound are alike.
inline constexpr NoiseGenerator kickNoiseSeed{0x1F9F4541, 0x93A6FF6C};
inline constexpr NoiseGenerator snareNoiseSeed{0xD0F61B8F, 0x34373A95};
inline constexpr NoiseGenerator clapNoiseSeed{0xB741FE44, 0x2C342F89};
inline constexpr NoiseGenerator hatNoiseSeed{0x77332244, 0xEFCDAB89};

/// The coefficients run from the highest power down to the constant.
template <std::size_t count>
constexpr float evaluatePolynomial(const float (&coefficients)[count], float x) {
    float sum = coefficients[0];
    for (std::size_t i = 1; i < count; ++i)
        sum = sum * x + coefficients[i];
    return sum;
}

// Oscillators

inline constexpr float radiansPerCycle = 6.2831855f;

constexpr float cyclesPerSample(float frequency) {
    return frequency * (1.0f / engineRate);
}

/// Returns the phase and moves it on.
inline float advancePhase(float& phase, float increment, float period = 1.0f) {
    const float before = phase;
    phase += increment;
    if (phase > period)
        phase -= period;
    return before;
}

inline float triangleWave(float phase) {
    return std::min(4.0f * phase - 1.0f, 3.0f - 4.0f * phase);
}

/// For 0..2π.
inline float approximateSine(float radians) {
    float quarters = radians * 0.63661975f;
    if (quarters > 3.0f)
        quarters -= 4.0f;
    else if (quarters > 1.0f)
        quarters = 2.0f - quarters;
    return quarters * evaluatePolynomial({0.07186159f, -0.6421143f, 1.5703204f}, quarters * quarters);
}

// Envelopes

/// A linear attack and release, from its start. It ticks once per half frame.
class DrumEnvelope {
public:
    /// A release of 0 ends the envelope as soon as its attack is complete.
    constexpr DrumEnvelope(float attackSeconds, float releaseSeconds)
        : attackStep(stepFor(attackSeconds)), releaseStep(stepFor(releaseSeconds)) {}

    /// The level for the next half frame, 0..1.
    float tick() {
        if (stage == Stage::attacking) {
            level = ramp;
            ramp += attackStep;
            if (ramp > 1.0f) {
                level = 1.0f;
                stage = Stage::releasing;
            }
        }
        if (stage == Stage::releasing) {
            level -= releaseStep;
            if (level < 0.0f) {
                level = 0.0f;
                stage = Stage::idle;
            }
        }
        return level;
    }

    bool isAttacking() const { return stage == Stage::attacking; }
    bool isIdle() const { return stage == Stage::idle; }

private:
    enum class Stage { attacking, releasing, idle };

    static constexpr float stepFor(float seconds) {
        return seconds > 0.0f ? halfFrameSize / (seconds * engineRate) : std::numeric_limits<float>::infinity();
    }

    float attackStep;
    float releaseStep;
    Stage stage = Stage::attacking;
    float level = 0.0f;
    float ramp = 0.0f;
};

/// Takes the click off a hit's first millisecond. It counts samples, so that no rounding can make it late.
struct HitFadeIn {
    int elapsed = 0;

    bool isRunning() const { return elapsed < samplesPerMs; }
    float next() { return isRunning() ? static_cast<float>(elapsed++) * (1.0f / samplesPerMs) : 1.0f; }
};

// Sounds that tick envelopes

using HalfBlock = std::array<float, halfFrameSize>;

/// Renders a frame in two halves. The hit ends when `lastEnvelope` has run out and the filters have rung out.
template <typename Sound>
DrumBlock renderInHalves(Sound& sound, HalfBlock (*renderHalf)(Sound&), const DrumEnvelope& lastEnvelope) {
    DrumBlock block;
    for (int start = 0; start < frameSize; start += halfFrameSize)
        std::ranges::copy(renderHalf(sound), block.samples.begin() + start);
    block.hasEnded = lastEnvelope.isIdle() && std::abs(block.samples.back()) < drumEndLevel;
    return block;
}
