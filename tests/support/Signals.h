/*
 * Makes test signals as vectors of floats and measures them through read-only views. The
 * generators return new vectors, and the measurements neither change nor keep what they are given.
 * Sums run in double, so that long signals lose little to rounding. The spectrum functions build
 * on one another, from a single transform up to a search over a range of frequencies.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <span>
#include <vector>

// Test signals and measurements on one channel. Frequencies are in Hz, lengths and positions in samples.

using Signal = std::vector<float>;
using SignalView = std::span<const float>;

inline constexpr double testRate = 48000.0;

// Rounds towards zero: 10 ms are 480 samples, and 0.03 ms are 1, not 1.44.
constexpr int milliseconds(double ms) {
    return static_cast<int>(ms * testRate / 1000.0);
}

inline Signal silence(int length) {
    return Signal(length, 0.0f);
}

inline Signal steady(float level, int length) {
    return Signal(length, level);
}

inline Signal impulse(float level, int length, int position = 0) {
    Signal signal = silence(length);
    signal.at(position) = level;
    return signal;
}

inline Signal sine(double frequency, float amplitude, int length, double rate = testRate) {
    Signal signal(length);
    for (int i = 0; i < length; ++i)
        signal[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    return signal;
}

// The same seed gives the same noise on every run, so a failure can be repeated.
inline Signal whiteNoise(float amplitude, int length, unsigned seed = 1) {
    std::minstd_rand random(seed);
    Signal signal(length);
    for (float& sample : signal)
        sample = amplitude * static_cast<float>(2.0 * random() / std::minstd_rand::max() - 1.0);
    return signal;
}

// A view into `signal`, which must outlive it. The range must lie within the signal, as `subspan`
// does not check it.
inline SignalView slice(const Signal& signal, int start, int length) {
    return SignalView(signal).subspan(start, length);
}

inline double decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

inline bool isFinite(SignalView signal) {
    return std::ranges::all_of(signal, [](float sample) { return std::isfinite(sample); });
}

inline int peakPosition(SignalView signal) {
    return static_cast<int>(std::ranges::max_element(signal, {}, [](float x) { return std::abs(x); }) - signal.begin());
}

// Needs at least one sample, since an empty signal has no position to read.
inline float peak(SignalView signal) {
    return std::abs(signal[peakPosition(signal)]);
}

inline double rms(SignalView signal) {
    double sum = 0.0;
    for (double sample : signal)
        sum += sample * sample;
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

inline float largestDifference(SignalView a, SignalView b) {
    // Signals of different lengths count as infinitely far apart. The negated comparison below
    // also lets a NaN through, which `>` would pass over, and turns it into infinity, so that no
    // later sample can hide it.
    float largest = a.size() == b.size() ? 0.0f : INFINITY;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (const float difference = std::abs(a[i] - b[i]); !(difference <= largest))
            largest = std::isnan(difference) ? INFINITY : difference;
    return largest;
}

/// The Fourier transform at one frequency; of an impulse response, that is the transfer function.
inline std::complex<double> spectrumAt(SignalView signal, double frequency, double rate = testRate) {
    // One multiplication by this per sample replaces a sine and a cosine for each.
    const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    std::complex<double> sum, phasor = 1.0;
    for (double sample : signal) {
        sum += sample * phasor;
        phasor *= turn;
    }
    return sum;
}

/// The amplitude of the sine at this frequency. Exact when the signal holds a whole number of its periods.
inline double amplitudeAt(SignalView signal, double frequency, double rate = testRate) {
    // A sine of amplitude 0.5 over 4800 samples sums to a magnitude of 1200, and twice that over
    // 4800 gives 0.5 again.
    return 2.0 * std::abs(spectrumAt(signal, frequency, rate)) / static_cast<double>(signal.size());
}

inline double strongestFrequency(SignalView signal, double lowest, double highest, double step) {
    double strongest = lowest, largest = 0.0;
    // The step must be above zero for the loop to end. Silence returns `lowest`, and of equal
    // amplitudes the lowest frequency wins.
    for (double frequency = lowest; frequency <= highest; frequency += step)
        if (const double amplitude = amplitudeAt(signal, frequency); amplitude > largest) {
            largest = amplitude;
            strongest = frequency;
        }
    return strongest;
}
