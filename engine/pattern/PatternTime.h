#pragma once

#include "engine/BeatClock.h"

// Patterns are written in steps of 1/8 beat. Effects start on half beats, instruments on quarter beats.
inline constexpr int stepsPerBeat = 8;
inline constexpr int ticksPerStep = ticksPerBeat / stepsPerBeat;
inline constexpr int stepsPerHalfBeat = stepsPerBeat / 2;
inline constexpr int stepsPerQuarterBeat = stepsPerBeat / 4;
inline constexpr int ticksPerQuarterBeat = stepsPerQuarterBeat * ticksPerStep;
inline constexpr int shortLoopBeats = 4;
inline constexpr int longLoopBeats = 8;

/// Where a press in this frame belongs.
struct PositionSplit {
    int ticksPastBoundary = 0;  // since the last half or quarter beat
    bool late = false;          // too long after that boundary, so it waits for the next
    int quantStep = 0;          // the step of the loop on which it starts
};

/// The phase of the grid of a pad that starts `ticks` into the grid's length, in ticks of the cycle: an effect's grid
/// runs from the start of the cycle, an instrument's from the quarter beat that holds its start.
constexpr int phaseOfStart(bool effect, int ticks) {
    return effect ? 0 : ticks - ticks % ticksPerQuarterBeat;
}

/// The beat clock as the patterns see it: nudged, and folded into the loop.
struct PatternTime {
    double bpm = 120.0;
    bool tick = false;
    BeatPulses pulse;

    int nudgeTicks = 0;
    int nudgeHoldOff = 0;  // frames until a new nudge may apply
    int cyclePos = 0;      // ticks into the clock's cycle

    int step = 0;      // of the loop
    int prevBeat = 0;  // the beat of the loop before this one
    int prevStep = 0;  // the step before this one, counted within its beat
    PositionSplit effectSplit, instrumentSplit;

    /// Sweeps the beat before this one, so what it passes has been played.
    int trailingStep() const { return prevBeat * stepsPerBeat + prevStep; }

    /// The phase of a pad pressed on the host's first beat, in ticks of the cycle.
    int firstBeatPhase(bool effect, int gridLength) const { return phaseOfStart(effect, nudgeTicks % gridLength); }

    /// Ticks since the last point of the grid of a pad of that phase, the one of this frame included.
    int ticksIntoGrid(int phase, int gridLength) const { return (cyclePos - phase + ticksPerCycle) % gridLength; }

    /// The same for the next tick still to be counted: this frame's own, or where this frame has none, the one after
    /// it. It may reach the grid's length.
    int nextTickIntoGrid(int phase, int gridLength) const { return ticksIntoGrid(phase, gridLength) + (tick ? 0 : 1); }

    int framesPerTick() const;
    int framesPerStep() const;
};

/// Takes this frame's pulses and position from the clock. `hostStarted` in the frame that joins the host's start.
void followClock(PatternTime&, const BeatClock&, double bpm, bool hostStarted);

/// Finds the step of the loop that plays now, and the steps on which a press would start.
void splitPosition(PatternTime&, int loopBeats);

/// However long after its boundary, a press belongs to the step that plays now.
void takePressesOnTheirStep(PatternTime&);
