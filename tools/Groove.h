#pragma once

#include "tools/host/Audio.h"

inline constexpr double grooveTempo = 120.0;  // BPM

/// Something to play through the plug-in: a bass and plucked chords over four bars in A minor, round and round.
Audio groove(double sampleRate, double beats);
