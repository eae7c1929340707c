#pragma once

#include "engine/SampleMemory.h"
#include "engine/SignalFlow.h"
#include "engine/drums/DrumKit.h"
#include "engine/rhythm/RhythmDelay.h"
#include "engine/rhythm/Roll.h"
#include "engine/rhythm/Trans.h"

/// A change of effect fades the old one out to the dry signal, and then the new one in.
struct RhythmSelection {
    enum class FadeState { idle, fadingOut, fadingIn };

    RhythmType type = RhythmType::none;
    bool typeChanged = false;  // until the new type has run its first frame
    FadeState fadeState = FadeState::idle;
    Ramp mix{1.0f};       // the effect's share of the output
    bool active = false;  // from the start of a change until the chain is back at no effect
};

/// The drum voices, and the one rhythm effect that works on them and on the input.
struct RhythmChain {
    DrumKit drums;
    StereoRing history;    // for Roll to capture from
    StereoRing delayRing;  // for the multi-tap delay

    RhythmSelection selection;
    Roll roll;
    Trans trans;
    TapClock tapClock;
    RhythmDelay delay;

    bool isBusy() const { return selection.active; }
};

void initRhythmMix(RhythmChain&, SampleMemory&);

void runRhythmEffects(RhythmChain&, const Commands&, const SignalFlow&, const SampleData&, Frame&);

/// Where the host starts, `beatsPastHalfBeat` after a half beat: the effect that the pads ask for starts afresh at
/// once, with no fade from the one before, and its delays hold nothing from before. The drums play on.
void startRhythmEffectsWithHost(RhythmChain&, const Commands&, double beatsPastHalfBeat);
