#pragma once

#include "engine/dsp/Frame.h"

#include <cassert>
#include <cstring>
#include <span>
#include <type_traits>

/// A delay line of `float` or `Stereo` samples over borrowed memory, written one frame at a time. Positions count
/// samples and may be any integer: they are wrapped, so no access can leave the ring.
template <typename Sample>
class Ring {
public:
    static constexpr int channels = std::is_same_v<Sample, Stereo> ? 2 : 1;
    using Samples = std::array<Sample, frameSize>;

    Ring() = default;

    /// The memory holds a whole number of frames, and keeps its contents.
    explicit Ring(std::span<float> memory) : data(memory.data()), size(static_cast<int>(memory.size()) / channels) {
        assert(size > 0 && size % frameSize == 0);
    }

    int length() const { return size; }

    /// Where the next frame goes.
    int writePosition() const { return head; }

    void rewind() { head = 0; }

    /// Silence throughout; the write position stays.
    void clear() { std::memset(data, 0, sizeof(float) * static_cast<std::size_t>(size * channels)); }

    int wrap(int position) const {
        if (position < 0)
            position += size;
        if (position < 0 || position >= size) [[unlikely]]
            position = (position % size + size) % size;
        return position;
    }

    Sample at(int position) const {
        const float* sample = data + wrap(position) * channels;
        if constexpr (channels == 2)
            return {sample[0], sample[1]};
        else
            return *sample;
    }

    /// `count` consecutive samples from `position` on; at most the length of the ring.
    template <int count = frameSize>
    std::array<Sample, count> read(int position) const {
        std::array<Sample, count> samples;
        position = wrap(position);
        if (const int beforeEnd = size - position; beforeEnd >= count) [[likely]] {
            copy(samples.data(), data + position * channels, count);
        } else {
            copy(samples.data(), data + position * channels, beforeEnd);
            copy(samples.data() + beforeEnd, data, count - beforeEnd);
        }
        return samples;
    }

    /// The frame that lies `delay` samples behind the frame that `push` writes next.
    Samples readDelayed(int delay) const { return read(head - delay); }

    /// Writes a frame at a position that is a multiple of the frame size.
    void write(int position, const Samples& frame) {
        assert(position % frameSize == 0);
        copy(data + wrap(position) * channels, frame.data(), frameSize);
    }

    void push(const Samples& frame) {
        copy(data + head * channels, frame.data(), frameSize);
        head += frameSize;
        if (head == size)
            head = 0;
    }

private:
    static void copy(void* to, const void* from, int count) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Sample));
    }

    float* data = nullptr;
    int size = 0;
    int head = 0;
};

using StereoRing = Ring<Stereo>;
using MonoRing = Ring<float>;
