#pragma once

#include "resources/studio/Shapes.h"

// Places that several images must agree on, in the editor's pixels.

inline constexpr Point rhythmCentre{207, 177};
inline constexpr Point sceneCentre{594, 177};
inline constexpr double panelMiddle = 400.5;

// Radii about those two centres, from the inside out.
inline constexpr double knobCapRadius = 37;
inline constexpr double knobBezelRadius = 46.5;
inline constexpr double knobWellRadius = 79.5;
inline constexpr double padInnerRadius = 82;
inline constexpr double padOuterRadius = 129;
inline constexpr double discRadius = 132;
inline constexpr double lightPipeRadius = 134.5;
inline constexpr double wellRadius = 137;
inline constexpr double deckRadius = 149;

inline constexpr double padGap = 3;
inline constexpr Box tempoDigits{371, 47, 60, 29};
inline constexpr int digitPitch = 20;
inline constexpr Box releaseButtonBounds{369, 275, 63, 63};

/// The dots of all seven segments of one digit, whose cell starts at the origin.
Shape digitDots();
