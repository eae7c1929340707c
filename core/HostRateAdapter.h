#pragma once

#include "core/SampleRateConverter.h"

/// The channels of a host block, or of a stretch of one. For mono both are the same.
struct HostChannels {
    std::span<float> left, right;

    int size() const { return static_cast<int>(left.size()); }
    HostChannels slice(int start, int count) const { return {left.subspan(start, count), right.subspan(start, count)}; }
};

/// Takes the host's audio to the engine's rate and back, and gives the host as many samples as it handed in.
class HostRateAdapter {
public:
    /// Sizes the buffers and resets. Not for the audio thread.
    void prepare(double sampleRate, int blockSize);
    void reset();

    /// False before `prepare`, and at rates outside 8..384 kHz.
    bool isReady() const { return hostRate != 0; }

    /// How late the audio comes back, in host samples, when the engine's side delays it by `engineDelay` samples: both
    /// converters' filters, and the samples with which the carry-over starts. Whatever lengths the blocks have.
    double delayAround(int engineDelay) const;

    /// Where the input that reaches the engine `engineOffset` samples into a converted block came in, in host samples
    /// from the start of that block. At 48 kHz the two are the same; otherwise it is within two samples.
    double hostOffsetOf(int engineOffset) const;

    /// The earliest host sample, counted as `hostOffsetOf` counts, that reaches the engine's input `engineOffset`
    /// samples into the block last converted: the whole reach of the converter's filter.
    std::int64_t firstHostInputOf(int engineOffset) const;

    /// A longer block has to be taken in pieces.
    int maxHostSamples() const { return static_cast<int>(hostInput.size()); }
    int maxEngineSamples() const { return static_cast<int>(engineInput.size()); }

    /// The result is valid until the next call.
    std::span<const Stereo> convertInputTo48k(HostChannels);
    void convertOutputToHostRate(std::span<const Stereo> engineOutput, HostChannels);

private:
    void configureConverters();
    int measureShortfall();
    void writeHostOutput(std::span<const Stereo>, HostChannels);

    int hostRate = 0;
    bool converts = false;
    SampleRateConverter inConverter, outConverter;
    std::vector<Stereo> hostInput, engineInput, hostOutput;
    int shortfall = 0;   // host samples: the most by which the converters' output can lag behind their input
    int carryCount = 0;  // samples at the front of `hostOutput` that did not fit into the last block
    std::int64_t inputsBefore = 0, outputsBefore = 0;  // of the input converter, before the block last converted
    std::int64_t inputsTaken = 0, outputsGiven = 0;    // and up to its end, since the reset
    Stereo lastDelivered;
};
