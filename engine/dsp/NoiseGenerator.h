#pragma once

#include <cstdint>

/// White noise from one exclusive-or and one addition per sample. The two seeds fix the whole sequence.
struct NoiseGenerator {
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    /// In -1..1.
    float next() {
        const float sample = static_cast<float>(static_cast<std::int32_t>(b)) * 0x1p-31f;
        a ^= b;
        b += a;
        return sample;
    }
};
