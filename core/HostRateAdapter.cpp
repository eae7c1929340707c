#include "core/HostRateAdapter.h"

#include <limits>
#include <utility>

namespace {

constexpr int lowestHostRate = 8000;
constexpr int highestHostRate = 384'000;

// Bounds on the buffers' length in host samples, whatever block size the host announces.
constexpr int shortestBuffer = 1024;
constexpr int longestBuffer = 16384;

/// A converter may run ahead by one input sample's worth of output, which is at most eight samples, and that may
/// happen on the way in, on the way out and in the carry-over.
constexpr int conversionMargin = 32;

/// What a converter can give for one input sample at the most: the ratio of the rates × 2 + 1, at the widest ratio.
constexpr int mostPerSample = highestHostRate / engineRate * 2 + 1;

/// +30 dBFS. Anything louder is a fault upstream, and would ring in the feedback loops for minutes.
constexpr float loudestInput = 32.0f;

float sanitised(float sample) {
    const float finite = std::abs(sample) <= std::numeric_limits<float>::max() ? sample : 0.0f;
    return std::min(std::max(finite, -loudestInput), loudestInput);
}

struct RateRatio {
    int host, engine;
};

/// The converters want multiples of 100, but only the ratio matters: 22050 : 48000 is run as 44100 : 96000.
RateRatio convertibleRatio(int hostRate) {
    for (const int factor : {1, 2, 4})
        if (hostRate * factor % 100 == 0 && hostRate * factor <= highestHostRate)
            return {hostRate * factor, engineRate * factor};
    return {(hostRate + 50) / 100 * 100, engineRate};
}

}  // namespace

void HostRateAdapter::prepare(double sampleRate, int blockSize) {
    const bool supported = sampleRate >= lowestHostRate && sampleRate < highestHostRate + 1;
    const int previousRate = std::exchange(hostRate, supported ? static_cast<int>(sampleRate) : 0);
    if (!supported)
        return;
    if (hostRate != previousRate)
        configureConverters();

    const RateRatio ratio = convertibleRatio(hostRate);
    const int hostSamples = std::clamp(blockSize, shortestBuffer, longestBuffer);
    hostInput.resize(hostSamples);
    engineInput.resize(static_cast<std::size_t>(1.0 * hostSamples * ratio.engine / ratio.host) + conversionMargin);
    hostOutput.resize(hostSamples + conversionMargin + shortfall);
    reset();
}

void HostRateAdapter::configureConverters() {
    const RateRatio ratio = convertibleRatio(hostRate);
    converts = ratio.host != ratio.engine && inConverter.configure(ratio.host, ratio.engine) &&
               outConverter.configure(ratio.engine, ratio.host);
    shortfall = converts ? measureShortfall() : 0;
}

/// Each converter gives a sample once the last input that it needs has come, and those instants fall between input
/// samples, so the count that comes back runs behind the count that went in by a sample or two, and by how much depends
/// on where a block ends in the 1/100 s period of the rates. One period at a time shows every lag there can be.
int HostRateAdapter::measureShortfall() {
    const RateRatio ratio = convertibleRatio(hostRate);
    const std::array<Stereo, 1> silentSample{};
    std::array<Stereo, mostPerSample> engineSamples, hostSamples;
    int given = 0, most = 0;
    for (int taken = 1; taken <= 2 * ratio.host / SampleRateConverter::periodsPerSecond; ++taken) {
        const int converted = inConverter.process(silentSample, engineSamples.data());
        given += outConverter.process(std::span(engineSamples).first(converted), hostSamples.data());
        most = std::max(most, taken - given);
    }
    return most;
}

double HostRateAdapter::delayAround(int engineDelay) const {
    if (!converts)
        return engineDelay;
    const RateRatio ratio = convertibleRatio(hostRate);
    const double hostSamplesPerEngineSample = static_cast<double>(ratio.host) / ratio.engine;
    return SampleRateConverter::delay + (engineDelay + SampleRateConverter::delay) * hostSamplesPerEngineSample +
           shortfall;
}

double HostRateAdapter::hostOffsetOf(int engineOffset) const {
    if (!converts)
        return engineOffset;
    const RateRatio ratio = convertibleRatio(hostRate);
    return engineOffset * static_cast<double>(ratio.host) / ratio.engine - SampleRateConverter::delay;
}

std::int64_t HostRateAdapter::firstHostInputOf(int engineOffset) const {
    if (!converts)
        return engineOffset;
    return inConverter.firstInputOf(outputsBefore + engineOffset) - inputsBefore;
}

void HostRateAdapter::reset() {
    inputsBefore = outputsBefore = inputsTaken = outputsGiven = 0;
    inConverter.reset();
    outConverter.reset();
    // The carry-over starts with as much silence as the converters can lag behind, so that no block comes up short
    // and the delay does not grow by a sample whenever one would.
    carryCount = shortfall;
    std::fill_n(hostOutput.begin(), shortfall, Stereo{});
    lastDelivered = {};
}

std::span<const Stereo> HostRateAdapter::convertInputTo48k(HostChannels channels) {
    const std::span input = std::span(hostInput).first(channels.size());
    for (int i = 0; i < channels.size(); ++i)
        input[i] = {sanitised(channels.left[i]), sanitised(channels.right[i])};
    if (!converts)
        return input;
    inputsBefore = std::exchange(inputsTaken, inputsTaken + channels.size());
    const int converted = inConverter.process(input, engineInput.data());
    outputsBefore = std::exchange(outputsGiven, outputsGiven + converted);
    return std::span(engineInput).first(converted);
}

void HostRateAdapter::convertOutputToHostRate(std::span<const Stereo> engineOutput, HostChannels channels) {
    if (!converts)
        return writeHostOutput(engineOutput, channels);

    const int available = carryCount + outConverter.process(engineOutput, hostOutput.data() + carryCount);
    const int delivered = std::min(available, channels.size());
    writeHostOutput(std::span(hostOutput).first(delivered), channels);

    carryCount = available - delivered;
    std::shift_left(hostOutput.begin(), hostOutput.begin() + available, delivered);
}

void HostRateAdapter::writeHostOutput(std::span<const Stereo> samples, HostChannels channels) {
    // Left goes last, so that it is what a mono host gets.
    for (std::size_t i = 0; i < samples.size(); ++i)
        channels.right[i] = samples[i].right;
    for (std::size_t i = 0; i < samples.size(); ++i)
        channels.left[i] = samples[i].left;

    // The carry-over's start covers the converters' rounding, so no block should come up short; were one to, the last
    // sample would stand in for the rest rather than whatever the host left there.
    if (!samples.empty())
        lastDelivered = samples.back();
    std::ranges::fill(channels.right.subspan(samples.size()), lastDelivered.right);
    std::ranges::fill(channels.left.subspan(samples.size()), lastDelivered.left);
}
