#pragma once

#include "engine/dsp/Frame.h"

#include <cstdint>
#include <span>
#include <vector>

/// Converts both channels between two rates with a polyphase windowed-sinc filter that cuts off at 0.45 of the lower
/// rate. The output is `delay` input samples late.
class SampleRateConverter {
public:
    static constexpr int tapCount = 29;
    static constexpr int delay = tapCount / 2;  // input samples: the filter is centred on its middle tap
    /// The pattern of output instants between input samples repeats this often.
    static constexpr int periodsPerSecond = 100;

    /// Builds the filter and resets. Both rates must be positive multiples of 100, the output at most 1 MHz; otherwise
    /// the result is false and nothing changes.
    bool configure(int inRate, int outRate);

    void reset();

    /// Takes all of `in` and returns how many samples it wrote: at most the ratio of the rates × (count + 1) + 1.
    int process(std::span<const Stereo> in, Stereo* out);

    /// The earliest input sample that output sample `output` is made of, both counted from the reset; negative where
    /// its taps reach back into the silence before the first.
    std::int64_t firstInputOf(std::int64_t output) const;

private:
    static constexpr int carriedSamples = tapCount - 1;
    static constexpr int refillSamples = 256;

    /// The pattern of output instants between input samples repeats every 1/100 s; each instant in it is a phase.
    struct Phase {
        int nearestInput;  // counted from the start of the period
        std::array<float, tapCount> coefficients;
    };

    static Phase designPhase(int index, float inRate, float outRate);
    Stereo* emitDue(Stereo* out);

    std::vector<Phase> phases;
    int periodStep = 0;  // input samples in a period

    std::array<Stereo, carriedSamples + refillSamples> history{};
    int writePos = carriedSamples;
    int periodStart = 0;  // where in `history` the taps of phase 0 begin; it may lie before the start
    std::size_t phase = 0;
};
