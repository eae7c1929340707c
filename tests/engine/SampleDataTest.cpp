/*
 * Measures the built-in noise loops and the cymbal attack for level, spectrum and likeness, then
 * checks that an engine has loaded its sample data. The stored 16-bit samples become float signals
 * first, and the measurements are mostly ratios, so those limits do not depend on absolute level.
 * Only the last test runs an engine.
 */
#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

Signal toSignal(std::span<const std::int16_t> samples) {
    Signal signal;
    for (const std::int16_t sample : samples)
        signal.push_back(sample * sampleDataScale);
    return signal;
}

std::array<Signal, 2> loops() {
    return {toSignal(builtInSampleData().noiseLoopSampleA), toSignal(builtInSampleData().noiseLoopSampleB)};
}

// Divided by both levels, so the same shape at any gain gives 1 and unrelated signals come near 0.
// `b` must be as long as `a`, and neither may be silent, or this divides by zero.
double correlation(SignalView a, SignalView b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum / static_cast<double>(a.size()) / (rms(a) * rms(b));
}

/// The amplitudes of a run of a loop's harmonics.
Signal partialsFrom(double frequency, const Signal& loop, int count) {
    // The loop repeats every noiseLoopLength samples, so its energy lies only at multiples of this
    // frequency. The start is rounded to the nearest one.
    const double fundamental = testRate / noiseLoopLength;
    Signal amplitudes;
    for (int i = 0; i < count; ++i)
        amplitudes.push_back(
            static_cast<float>(amplitudeAt(loop, (std::round(frequency / fundamental) + i) * fundamental)));
    return amplitudes;
}

TEST(SampleData, LoopsAreLoudAndSteady) {
    for (const Signal& loop : loops()) {
        EXPECT_GT(peak(loop), 0.9f);
        EXPECT_GT(rms(loop), 0.25);
        for (int start = 0; start < noiseLoopLength; start += 1024)
            EXPECT_NEAR(decibels(rms(slice(loop, start, 1024)) / rms(loop)), 0.0, 0.5) << "at " << start;
    }
}

TEST(SampleData, LoopsHaveNoClickAtTheSeam) {
    // A click is broadband, so it shows at the top of the spectrum, which the loops leave nearly empty.
    for (Signal loop : loops()) {
        // Each pass is a high-pass difference that delays by half a sample. Starting from the last
        // sample treats the loop as a ring, so a jump at the seam is filtered like any other.
        for (int pass = 0; pass < 200; ++pass) {
            float previous = loop.back();
            for (float& sample : loop)
                sample = 0.5f * (sample - std::exchange(previous, sample));
        }
        EXPECT_LT(peak(slice(loop, 90, 20)), 3.0 * rms(loop));  // the passes delay the seam by 100 samples
    }
}

TEST(SampleData, LoopsAreBrightMetallicAndUnlikeEachOther) {
    const auto [crash, ride] = loops();
    for (const Signal& loop : {crash, ride}) {
        Signal partials = partialsFrom(4000.0, loop, 200);
        EXPECT_GT(decibels(rms(partials) / rms(partialsFrom(0.0, loop, 60))), 20.0);
        // Once sorted, partials[100] is about the median of the 200, so the check is how far the
        // strongest partial stands above a typical one.
        std::ranges::sort(partials);
        EXPECT_GT(decibels(partials.back() / partials[100]), 10.0) << "plain noise reaches about 9 dB";
    }
    EXPECT_LT(std::abs(correlation(crash, ride)), 0.05);
    EXPECT_GT(decibels(rms(partialsFrom(1200.0, crash, 400)) / rms(partialsFrom(1200.0, ride, 400))), 3.0);
}

TEST(SampleData, AttackStrikesAndThenJoinsTheCrashLoop) {
    const Signal attack = toSignal(builtInSampleData().cymbalAttackSample);
    const Signal loop = toSignal(builtInSampleData().noiseLoopSampleA);
    EXPECT_GT(decibels(rms(slice(attack, 0, 1024)) / rms(loop)), 3.0);
    // Both slices start at the same index, so the attack has to end in step with the loop and not
    // merely sound like it.
    EXPECT_GT(correlation(slice(attack, 7168, 1024), slice(loop, 7168, 1024)), 0.98);
}

TEST(SampleData, TheFirstFrameAfterAResetLoadsIt) {
    // The rig's constructor has already reset the engine and run one frame, so nothing more is run
    // here.
    EngineRig rig;
    EXPECT_TRUE(rig.engine.memory.sampleData.noiseLoopSampleB == builtInSampleData().noiseLoopSampleB);
}

}  // namespace
