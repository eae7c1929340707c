#pragma once

// What the pattern engine asks of a rhythm pad's lamp.
inline constexpr int padLampOff = 0;
inline constexpr int padLampDim = 1;
inline constexpr int padLampHalf = 8;
inline constexpr int padLampFull = 0x80;
inline constexpr int padLampBlinking = 0x81;
