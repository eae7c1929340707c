#pragma once

#include "engine/Commands.h"
#include "engine/rhythm/RhythmMix.h"

/// Gates the input with the figure that the pattern engine plays. It starts afresh each time it is selected.
struct Trans {
    Ramp gate{1.0f};
    int lastDepth = 100;  // percent
    WetDryMix mix;
    int lastLevel = 0;
};

void runRhythmTrans(Trans&, const Commands&, Frame&);
