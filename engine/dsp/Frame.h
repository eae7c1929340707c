#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// The engine runs at one rate, on frames of one size, whatever the host does.
inline constexpr int engineRate = 48000;  // Hz
inline constexpr int samplesPerMs = engineRate / 1000;
inline constexpr int frameSize = 32;  // samples
inline constexpr int halfFrameSize = frameSize / 2;

/// One sample of both channels.
struct Stereo {
    float left = 0.0f;
    float right = 0.0f;

    friend constexpr bool operator==(Stereo, Stereo) = default;
    friend constexpr Stereo operator+(Stereo a, Stereo b) { return {a.left + b.left, a.right + b.right}; }
    friend constexpr Stereo operator-(Stereo a, Stereo b) { return {a.left - b.left, a.right - b.right}; }
    friend constexpr Stereo operator*(Stereo a, float gain) { return {a.left * gain, a.right * gain}; }
    friend constexpr Stereo operator*(float gain, Stereo a) { return a * gain; }
    constexpr Stereo& operator+=(Stereo other) { return *this = *this + other; }
    constexpr Stereo& operator*=(float gain) { return *this = *this * gain; }
};

/// One frame of stereo audio.
using Frame = std::array<Stereo, frameSize>;

/// One frame of a mono signal, or of a gain that moves from sample to sample.
using Block = std::array<float, frameSize>;

/// A frame with its channels apart, for effects that delay each by a time of its own.
struct Channels {
    Block left, right;
};

inline Channels separate(const Frame& frame) {
    Channels channels;
    for (int i = 0; i < frameSize; ++i) {
        channels.left[i] = frame[i].left;
        channels.right[i] = frame[i].right;
    }
    return channels;
}

inline Frame interleave(const Channels& channels) {
    Frame frame;
    for (int i = 0; i < frameSize; ++i)
        frame[i] = {channels.left[i], channels.right[i]};
    return frame;
}

constexpr Stereo bothChannels(float sample) {
    return {sample, sample};
}

inline float peakOf(Stereo sample) {
    return std::max(std::abs(sample.left), std::abs(sample.right));
}

constexpr Stereo clip(Stereo sample, float limit) {
    return {std::min(std::max(sample.left, -limit), limit), std::min(std::max(sample.right, -limit), limit)};
}

constexpr Block constantBlock(float value) {
    Block block;
    block.fill(value);
    return block;
}

/// The largest magnitude in either channel.
inline float peakOf(const Frame& frame) {
    // Four running maxima instead of one: they do not wait for each other.
    constexpr int laneCount = 4;
    std::array<Stereo, laneCount> lanes{};
    for (int i = 0; i < frameSize; i += laneCount)
        for (int lane = 0; lane < laneCount; ++lane)
            lanes[lane] = {std::max(lanes[lane].left, std::abs(frame[i + lane].left)),
                           std::max(lanes[lane].right, std::abs(frame[i + lane].right))};
    return std::max({peakOf(lanes[0]), peakOf(lanes[1]), peakOf(lanes[2]), peakOf(lanes[3])});
}

inline void scale(Frame& frame, float gain) {
    for (Stereo& sample : frame)
        sample *= gain;
}

inline void scale(Frame& frame, const Block& gain) {
    for (int i = 0; i < frameSize; ++i)
        frame[i] *= gain[i];
}

inline void add(Frame& sum, const Frame& other) {
    for (int i = 0; i < frameSize; ++i)
        sum[i] += other[i];
}

inline void addScaled(Frame& sum, const Frame& other, float gain) {
    for (int i = 0; i < frameSize; ++i)
        sum[i] += other[i] * gain;
}

inline void addScaled(Frame& sum, const Frame& other, const Block& gain) {
    for (int i = 0; i < frameSize; ++i)
        sum[i] += other[i] * gain[i];
}

/// a × gainA + b × gainB.
inline Frame mix(const Frame& a, const Block& gainA, const Frame& b, const Block& gainB) {
    Frame sum;
    for (int i = 0; i < frameSize; ++i)
        sum[i] = a[i] * gainA[i] + b[i] * gainB[i];
    return sum;
}

/// Moves from `from` at share 0 to `to` at share 1.
inline Frame crossfade(const Frame& from, const Frame& to, const Block& share) {
    Frame sum;
    for (int i = 0; i < frameSize; ++i)
        sum[i] = to[i] * share[i] + from[i] * (1.0f - share[i]);
    return sum;
}
