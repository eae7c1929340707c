#pragma once

#include "engine/Commands.h"
#include "engine/drums/Clap.h"
#include "engine/drums/Cymbals.h"
#include "engine/drums/Hats.h"
#include "engine/drums/Kick.h"
#include "engine/drums/Snare.h"

#include <variant>

/// One hit of any of the thirty sounds. Nothing is carried over from one hit to the next.
using DrumSound = std::variant<KickA, KickB, SnareA, SnareB, Clap, NoiseHat, MetalHat, SampleCymbal, PulseCymbal>;

/// A type beyond the last plays the last. The level is a gain.
DrumSound startDrumSound(DrumVoice, int type, float level);

DrumBlock renderDrumSound(DrumSound&, const SampleData&);
