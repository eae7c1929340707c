/*
 * Holds the colours shared by the finishes and the drawing code, all worked out at compile time.
 * Channels run from 0 to 1; rgb turns a hexadecimal code into them, and the member functions
 * return changed copies, so shades are derived on the spot from a few named constants.
 */
#pragma once

#include <cstdint>

struct Colour {
    double red = 0, green = 0, blue = 0, alpha = 1;

    constexpr Colour withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }

    constexpr Colour towards(Colour other, double amount) const {
        const auto mix = [amount](double from, double to) { return from + (to - from) * amount; };
        // Keeps its own alpha and ignores the other colour's. An amount of 0 gives this colour, 1
        // the other; nothing is clamped in between.
        return {mix(red, other.red), mix(green, other.green), mix(blue, other.blue), alpha};
    }

    constexpr Colour lighter(double amount) const { return towards({1, 1, 1}, amount); }
    constexpr Colour darker(double amount) const { return towards({0, 0, 0}, amount); }
};

constexpr Colour rgb(std::uint32_t code) {
    // For 0xff8a14 the channels are 255, 138 and 20, or about 1, 0.54 and 0.08, with alpha left at
    // 1. Red is not masked, so the code must fit in 24 bits.
    return {(code >> 16) / 255.0, (code >> 8 & 0xff) / 255.0, (code & 0xff) / 255.0};
}

inline constexpr Colour black = rgb(0x000000);
inline constexpr Colour white = rgb(0xffffff);

// Materials, from the deepest to the highest.
inline constexpr Colour pit = rgb(0x08090b);
inline constexpr Colour chassis = rgb(0x15171b);
inline constexpr Colour deckLow = rgb(0x202328);
inline constexpr Colour deckHigh = rgb(0x363a42);
inline constexpr Colour keyLow = rgb(0x24272d);
inline constexpr Colour keyHigh = rgb(0x41464f);
inline constexpr Colour steel = rgb(0x8d95a1);

// Print.
inline constexpr Colour brightInk = rgb(0xf1f3f6);
inline constexpr Colour ink = rgb(0xc3c9d2);
inline constexpr Colour faintInk = rgb(0x939ba7);

// Lamps: orange belongs to the rhythm section, red to build-ups and the release, blue to breakdowns.
inline constexpr Colour orange = rgb(0xff8a14);
inline constexpr Colour red = rgb(0xff3b30);
inline constexpr Colour blue = rgb(0x2f96ff);
inline constexpr Colour green = rgb(0x8dff30);
inline constexpr Colour moonlight = rgb(0xe6f0ff);
inline constexpr Colour unlitLamp = rgb(0x4b5059);
