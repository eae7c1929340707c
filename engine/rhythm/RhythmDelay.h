#pragma once

#include "engine/dsp/Filters.h"
#include "engine/dsp/Ring.h"
#include "engine/rhythm/RhythmMix.h"
#include "engine/rhythm/RhythmTaps.h"

/// The six-tap delay behind Add, RevDelay and Offset. For the last two, tap 0 stands in for the input and the others
/// are its echoes.
struct RhythmDelay {
    std::array<Ramp, rhythmTapCount> tapGain;
    TapValues lastLevel{};  // percent
    TapValues timeMs{};     // in use: new times wait for the fade to reach silence
    SpliceFade fade;

    int revOffset = 0;  // samples that RevDelay has fallen behind in this segment
    bool restarting = false;
    int revPhaseMs = 0;  // where that restart is to begin

    BiquadState<Stereo> lowCutState;
    WetDryMix mix;
    int lastKnob = 0;
};

/// For the first frame of a newly selected type.
void startRhythmDelay(RhythmDelay&, RhythmTaps&);

/// The ring holds this frame already.
void runRhythmDelay(RhythmDelay&, RhythmType, const RhythmTaps&, int knobRot, const StereoRing&, Frame&);
