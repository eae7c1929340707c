#pragma once

#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

#include <functional>

// Measures a scene effect's transfer function and compares it with one that is written down from its block diagram.

using Complex = std::complex<double>;
using TransferFunction = std::function<Complex(Complex z)>;

/// An engine on which one scene effect is selected.
struct SceneEffectRig : EngineRig {
    SceneEffectRig(SceneType type, int knob, double tempo = 120.0) : EngineRig(tempo) {
        commands.sceneType = type;
        commands.sceneKnobRot = knob;
    }

    /// To an impulse on the left channel, too weak for the limiter, once every ramp and loading phase is over.
    StereoSignal impulseResponse(int length) {
        runSilence(500);
        StereoSignal response = run(impulse(0.25f, length), silence(length));
        for (Signal* channel : {&response.left, &response.right})
            for (float& sample : *channel)
                sample *= 4.0f;
        return response;
    }
};

inline double travelOf(int knob) {
    return std::max(knob - 3, 0) / 252.0;
}

/// The push that makes the LFO run at full depth, once every half beat: every 500 ms at 60 BPM.
inline constexpr int halfBeatPush = 155;

/// The decaying shape `ms` into such a cycle. Its attack overshoots by one step of 1/64 and turns back by as much.
inline double decayingLfoAt(double ms) {
    return 63.0 / 64.0 - (ms - 4.0 / 3.0) / (500.0 - 4.0 / 3.0);
}

inline Complex unitCircleAt(double frequency) {
    return std::polar(1.0, 2.0 * std::numbers::pi * frequency / testRate);
}

/// The s of an analogue prototype whose corner is to lie at `frequency`.
inline Complex prototypeS(Complex z, double frequency) {
    return (z - 1.0) / (z + 1.0) / std::tan(std::numbers::pi * frequency / testRate);
}

inline Complex secondOrderLowPass(Complex s) {
    return 1.0 / (s * s + std::numbers::sqrt2 * s + 1.0);
}

inline Complex secondOrderHighPass(Complex s) {
    return secondOrderLowPass(1.0 / s);
}

inline Complex firstOrderHighPass(Complex s) {
    return s / (s + 1.0);
}

/// A band-pass between two edges whose output is added to its next input.
inline Complex resonantBand(Complex z, double lowerEdge, double upperEdge, double feedback) {
    const Complex lower = prototypeS(z, lowerEdge), upper = prototypeS(z, upperEdge);
    const Complex band = (lower - upper) / (lower * upper + lower - upper + 1.0);
    return band / (1.0 - feedback * band / z);
}

inline Complex zTransform(const Signal& signal, Complex z) {
    const Complex delay = 1.0 / z;
    Complex sum;
    for (auto sample = signal.rbegin(); sample != signal.rend(); ++sample)
        sum = sum * delay + static_cast<double>(*sample);
    return sum;
}

/// Compares in magnitude and phase across the audio band. The points lie just outside the unit circle, which fades
/// the response out over its length, so that it need not have died away.
inline void expectResponse(const Signal& response, const TransferFunction& expected) {
    const double radius = std::exp(12.0 / static_cast<double>(response.size()));
    for (double frequency = 31.0; frequency < 23000.0; frequency *= 1.9) {
        const Complex z = radius * unitCircleAt(frequency), measured = zTransform(response, z);
        EXPECT_LE(std::abs(measured - expected(z)), 0.005 * std::abs(expected(z)) + 2e-5)
            << frequency << " Hz: " << measured << " instead of " << expected(z);
    }
}
