#pragma once

#include <algorithm>
#include <array>

// How knob positions and level words turn into numbers that a signal can be multiplied by.

inline constexpr int knobMax = 255;

/// Positions below this one count as "off", so that a knob at rest does nothing.
inline constexpr int knobDeadZone = 4;

/// The knob's travel beyond its dead zone, 0..1.
constexpr float knobTravel(int position) {
    return position < knobDeadZone ? 0.0f : static_cast<float>(position - 3) * (1.0f / 252.0f);
}

/// Rises from 0 to 1 over the first quarter of the knob's travel, where most effects fade in.
constexpr float knobFadeIn(int position) {
    return std::min(4.0f * knobTravel(position), 1.0f);
}

/// Falls from 1 to 0 over the second half of the knob's travel, where some effects take the dry signal away.
constexpr float knobFadeOut(int position) {
    return std::min(2.0f - 2.0f * knobTravel(position), 1.0f);
}

/// One step from `position` towards `target`, for effects that smooth their knob.
constexpr int stepTowards(int position, int target) {
    return position + (position < target) - (position > target);
}

template <int exponent, typename Number>
constexpr Number power(Number base) {
    if constexpr (exponent == 1)
        return base;
    else if constexpr (exponent % 2 == 0)
        return power<exponent / 2>(base * base);
    else
        return base * power<exponent - 1>(base);
}

/// Gains in steps of 1 dB: entry 255 is 1, entry 0 is silence.
inline constexpr std::array<float, 256> decibelTable = [] {
    constexpr double oneDecibelDown = 0.89125093813374553;
    std::array<float, 256> table{};
    double gain = 1.0;
    for (int i = 255; i > 0; --i, gain *= oneDecibelDown)
        table[i] = static_cast<float>(gain);
    return table;
}();
