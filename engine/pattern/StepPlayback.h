#pragma once

#include "engine/pattern/Patterns.h"
#include "engine/pattern/RhythmGrid.h"

#include <bit>

/// What the stages from playback on need to know about this frame.
struct PlayContext {
    const PatternTime& time;
    const RhythmGrid& grid;
    bool overdubbing;
    bool joinsHost = false;  // the host has just started: the sounding pads take their places on its beat
    PadMask pressedNow = 0;  // in the frame that joins the host's start: pressed in it, so they play as any press

    /// The pads that the grid strikes again and again. Overdubbed instruments keep to their loop.
    PadMask repeatingPads() const { return overdubbing ? allEffectPads : allEffectPads | allInstrumentPads; }
};

/// A sounding pad's place on the grid.
struct GridPlace {
    int phase = 0;        // where in the grid's length it started, in ticks of the clock's cycle
    int stepCounter = 0;  // ticks since it was last struck, the tick of the strike included
    bool spent = false;   // an overdubbed instrument is struck once per note, and this one has been
};

/// The pads whose notes are sounding: at most one effect, and any of the instruments.
struct StepPlayback {
    PadMask active = 0;
    std::array<GridPlace, rhythmPadCount> places;

    RhythmType activeFx() const {
        const PadMask effect = active & allEffectPads;
        return effect == 0 ? RhythmType::none : static_cast<RhythmType>(std::countr_zero(effect) + 1);
    }
};

/// The pads to be struck in this frame.
struct Strikes {
    PadMask onGrid = 0;
    PadMask byPress = 0;  // pressed just after their step began

    bool has(int pad) const { return hasPad(onGrid | byPress, pad); }
};

/// Makes this tick a point of the grid for the sounding pads. Overdubbed instruments keep to their loop.
void restartGrid(StepPlayback&, const PlayContext&);

/// Starts and ends the notes of the patterns, starts those of `pendingStarts` at once, and runs the grid.
/// `ringingOut` are the instruments that may still be heard from before the grid ended.
Strikes playSteps(StepPlayback&, Patterns&, const PlayContext&, PadMask pendingStarts, PadMask ringingOut);
