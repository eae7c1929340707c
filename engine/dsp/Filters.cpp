/*
 * Filters blocks in place, for mono and stereo alike. Overloads of widen and narrow let one biquad
 * routine serve both sample types. Each kernel first checks the input for silence and, if it is
 * silent, only lets the stored state ring out, flushing tiny values on the way. The state is read
 * once at the start and written back once at the end, so consecutive blocks join without a gap.
 */
#include "engine/dsp/Filters.h"

namespace {

/// Both channels side by side in double precision: one instruction serves the two.
using WideStereo = double __attribute__((vector_size(16)));

double widen(float sample) {
    return sample;
}

WideStereo widen(Stereo sample) {
    return WideStereo{sample.left, sample.right};
}

float narrow(double sample) {
    return static_cast<float>(sample);
}

Stereo narrow(WideStereo sample) {
    return {narrow(sample[0]), narrow(sample[1])};
}

/// Tiny values, and values that are not a number, become zero.
template <typename Wide>
Wide flushed(Wide value) {
    constexpr double threshold = silenceThreshold;
    // For stereo the comparisons yield a mask per channel, so one channel can be flushed while the
    // other keeps its value. A value that is not a number fails both comparisons and becomes zero.
    return (value >= threshold) | (value <= -threshold) ? value : Wide{};
}

template <typename Sample>
void runBiquad(const BiquadCoefs& coefs, BiquadState<Sample>& state, std::span<Sample> samples) {
    const double b0 = coefs.b0, b1 = coefs.b1, b2 = coefs.b2, a1 = coefs.a1, a2 = coefs.a2;
    auto s1 = widen(state.s1);
    auto s2 = widen(state.s2);

    if (!isSilentBlock(samples)) {
        for (Sample& sample : samples) {
            const auto x = widen(sample);
            const auto y = b0 * x + s1;
            // s1 must be updated before s2, because it needs the old s2.
            s1 = (b1 * x + s2) - a1 * y;  // bracketed so that only the last term waits for y
            s2 = b2 * x - a2 * y;
            sample = narrow(y);
        }
    } else if (narrow(flushed(s1)) == Sample{} && narrow(flushed(s2)) == Sample{}) {
        // Reached only when input and both states are silent, in both channels for stereo.
        // Clearing the states leaves exact zeros for the next block.
        std::ranges::fill(samples, Sample{});
        s1 = s2 = widen(Sample{});
    } else {
        for (Sample& sample : samples) {
            // The input counts as zero here, so the b terms drop out and the output is the state
            // itself.
            const auto y = flushed(s1);
            s1 = flushed(s2) - a1 * y;
            s2 = -a2 * y;
            sample = narrow(y);
        }
    }
    state = {narrow(s1), narrow(s2)};
}

}  // namespace

bool isSilentBlock(std::span<const float> samples) {
    // An empty block counts as silent; a block holding a value that is not a number does not.
    return std::ranges::all_of(samples, [](float sample) { return std::abs(sample) < silenceThreshold; });
}

bool isSilentBlock(std::span<const Stereo> samples) {
    return std::ranges::all_of(samples, [](Stereo sample) { return peakOf(sample) < silenceThreshold; });
}

void biquadBlock(const BiquadCoefs& coefs, BiquadState<Stereo>& state, std::span<Stereo> samples) {
    runBiquad(coefs, state, samples);
}

void biquadBlock(const BiquadCoefs& coefs, BiquadState<float>& state, std::span<float> samples) {
    runBiquad(coefs, state, samples);
}

void onePoleBlock(const OnePoleCoefs& coefs, Stereo& state, Frame& frame) {
    const double b0 = coefs.b0, b1 = coefs.b1, a1 = coefs.a1;
    WideStereo s = widen(state);

    if (!isSilentBlock(frame)) {
        for (Stereo& sample : frame) {
            const WideStereo x = widen(sample);
            const WideStereo y = b0 * x + s;
            s = b1 * x - a1 * y;
            sample = narrow(y);
        }
    } else {
        for (Stereo& sample : frame) {
            sample = narrow(s);
            // With silent input each output is the previous one times -a1, until flushing ends the
            // tail in exact zeros.
            s = flushed(-a1 * s);
        }
    }
    state = narrow(s);
}
