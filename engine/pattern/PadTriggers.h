#pragma once

#include "engine/pattern/StepPlayback.h"

#include <limits>

/// Repeats and gates run for one beat after a strike.
inline constexpr int figureTicks = ticksPerBeat;

/// Roll or an instrument: struck at full level, then repeated more softly as far as the knob is pushed.
struct RepeatingTrigger {
    Trigger trigger = Trigger::none;
    int level = 0;                 // an index into decibelTable
    int retrigTick = figureTicks;  // ticks since the strike
};

struct InstrumentTrigger : RepeatingTrigger {
    static constexpr int noteOver = std::numeric_limits<int>::max();

    int holdFrames = noteOver;  // since it last sounded
};

/// Each strike of Trans plays a figure of eight gates.
struct TransFigure {
    static constexpr int open = 100;

    int level = open;  // percent
    int retrigTick = figureTicks;
    int gateIndex = 0;
};

/// What the strikes become. The three delay effects need none: they follow the clock by themselves.
struct PadTriggers {
    RepeatingTrigger roll;  // its trigger stays until `updateLevel` has acted on it
    TransFigure trans;
    std::array<InstrumentTrigger, drumVoiceCount> instruments;
    PadMask ringingOut = 0;  // the grid ended just after these were struck, so their stop is put off
    RhythmType activeFx = RhythmType::none;
};

/// Ends every repeat, figure and note.
void cancelTriggers(PadTriggers&);

void updatePads(PadTriggers&, Strikes, const StepPlayback&, const Patterns&, const RhythmKnob&, const PlayContext&);
