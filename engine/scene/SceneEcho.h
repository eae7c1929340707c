#pragma once

#include "engine/scene/EchoPush.h"
#include "engine/scene/SceneCommon.h"

/// Five feedback delays of 1/8, 1/4, 1/2, 3/4 and 1 beat, which all run all the time; the knob crossfades from one to
/// the next. Type 1 keeps the bass out of them, type 2 is softer. With AddFx on they get no input, and the dry signal
/// goes to the AddFx stage instead.
struct SceneEcho {
    static constexpr int tapCount = 5;

    /// At most two neighbouring taps are heard, so two shifters serve them all: one the even taps, one the odd.
    static constexpr int busCount = 2;

    struct Tap {
        StereoRing line;
        int delayMs = 0;  // in use
        int fill = 0;     // samples written since the start, up to the delay
        Gate fade;        // closes for a change of the delay
        Ramp level;
        Ramp busShare;  // how much of the signal goes through the tap's shifter
    };

    std::array<Tap, tapCount> taps;
    std::array<PitchShifter, busCount> shifters;
    EchoPush push;
    Gate inputGate;
    BiquadState<Stereo> highpass;
    int lastKnob = 0;
};

void runSceneEcho(SceneEcho&, SceneCommon&, const Commands&);
