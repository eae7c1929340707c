#pragma once

#include "engine/Commands.h"
#include "engine/pattern/RhythmKnob.h"

/// The grid on which sounding pads are struck again. It follows the knob's zone, but starts, changes and stops on the
/// beat.
struct RhythmGrid {
    enum class ModeState {
        idle,
        armed,      // a zone is chosen: it starts on the next half beat
        running,    // it strikes the sounding pads
        resyncing,  // the zone changed: it starts again on the next half beat, or quarter beat in the finest zone
        stopping,   // the knob is back at off: it ends on the next quarter beat
        cancelled,  // the knob is back at off before it started
    };

    /// What playback is to do. It stays as it was while the grid is armed, stopping or cancelled.
    enum class StepState {
        silent,
        playing,
        instrumentsOnly,  // the effect waits for the grid to start again
        lastStrike,       // for one frame: a cancelled grid strikes the sounding pads once
        ending,           // for one frame
    };

    enum class Direction { none, finer, coarser };

    ModeState modeState = ModeState::idle;
    StepState stepState = StepState::silent;
    int zone = RhythmKnob::offZone;

    // A sweep of the knob through several zones starts the grid again only once.
    Direction changeDirection = Direction::none;
    int changeTimer = 0;  // frames for which the sweep may go on

    bool isOff() const { return zone == RhythmKnob::offZone; }
    bool isRunning() const { return modeState == ModeState::running || modeState == ModeState::resyncing; }

    /// Whether presses and repeats sound.
    bool isSounding() const { return stepState != StepState::silent && stepState != StepState::lastStrike; }

    /// Ticks from one point of the grid to the next.
    int length() const;
};

/// Returns true when the grid starts, or starts again, in this frame.
bool runModeMachine(RhythmGrid&, int zone, BeatPulses, bool overdubbing);

/// The host has just said where its beat is, so a grid that waits for the beat to start or to start again runs at once.
void startOnHostBeat(RhythmGrid&);
