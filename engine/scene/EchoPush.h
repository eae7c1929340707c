#pragma once

#include "engine/scene/Varispeed.h"

/// What pushing the scene knob does to the repeats of the Echo, and to those of the AddFx stage behind it: each comes
/// back up to 19 % higher than the one before, and they last longer.
struct EchoPush {
    static constexpr float feedbackAtRest = 0.7f;

    int push = 0;
    VarispeedRate rate;
    Ramp pitchMix;  // the share of the shifted signal
    Ramp feedback{feedbackAtRest};
};

void followPush(EchoPush&, int push);

/// Sends repeats through a shifter and mixes in the result. The pitch mix stays where it is, for another signal.
void bendRepeats(const EchoPush&, PitchShifter&, Frame& repeats);

/// Ends the frame for both ramps, and returns its feedback gains.
Block runFeedback(EchoPush&);
