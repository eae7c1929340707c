#pragma once

#include "engine/Commands.h"
#include "engine/SampleData.h"
#include "engine/dsp/Frame.h"

/// The five drum voices.
struct DrumKit {};

/// One frame: type fades, triggers, rendering and scaling.
inline void runDrumKit(DrumKit&, const Commands&, const SampleData&) {}

/// Adds the voices that `runDrumKit` rendered to both channels, in voice order.
inline void addDrumVoices(const DrumKit&, Frame&) {}
