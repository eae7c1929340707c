#pragma once

#include <cstdint>

inline constexpr int segmentsPerDigit = 7;

/// The lit segments of one digit, from bit 0: a (top), then clockwise b to f, and g (middle).
using Segments = std::uint8_t;

/// Digits, letters of either case, '-', '_' and '/'. Any other character is blank.
Segments segmentsForCharacter(char32_t character);
