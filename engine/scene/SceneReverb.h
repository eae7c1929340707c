#pragma once

#include "engine/scene/SceneCommon.h"
#include "engine/scene/Sweep.h"

struct ReverbLine {
    MonoRing ring;
    Ramp delay;  // samples, read at the whole part
    Ramp gain;   // what the decay takes in that time
};

/// Two lines in a figure of eight: each feeds the other. The left channel enters and leaves by `a`, the right by `b`.
struct ReverbUnit {
    ReverbLine a, b;
    Stereo highPassState;
};

/// The room's size goes after the knob in glides of one position each, which bend the pitch of the tail.
struct ReverbGlide {
    int sizeKnob = 0;  // the position whose size is in force
    int sizeNext = 0;  // the one that the glide is on its way to
    int frames = 60;   // of the last glide; they grow shorter as the knob is turned on
    int framesLeft = 0;
};

/// ReverbUp and ReverbDown, first type: five units side by side, then two all-passes for each channel and a fixed
/// equaliser. The knob shrinks the room (up) or widens it (down); the LFO ducks the tail.
struct SceneReverb {
    static constexpr int unitCount = 5;
    static constexpr int allpassCount = 2;

    bool isUp = false;
    int knob = 0;  // smoothed
    float inLevel = 0.0f;
    Swept<BiquadCoefs> bandPass;  // before the units, going up
    BiquadState<Stereo> bandPassState;
    Stereo lowPassState, highPassState;  // before the units, going down

    ReverbGlide glide;
    int fillCount = 0;  // samples loaded since the start
    std::array<ReverbUnit, unitCount> units;
    std::array<MonoRing, allpassCount> leftAllpasses, rightAllpasses;

    std::array<BiquadCoefs, 2> equaliser;
    std::array<BiquadState<Stereo>, 2> equaliserStates;
    Ramp outLevel;
};

void runSceneReverb(SceneReverb&, SceneCommon&, const Commands&);
