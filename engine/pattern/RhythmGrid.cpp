/*
 * Moves the grid through its states once per frame, so that the knob may turn at any time while
 * starts and changes wait for the beat. One frame can pass through several states, all reading the
 * same pulses and zones. `modeState` holds what the grid waits for; `stepState` is left for
 * playback, which reads it afterwards. A start on the host's beat comes after the machine has run,
 * and sets both directly.
 */
#include "engine/pattern/RhythmGrid.h"

#include <utility>

namespace {

using ModeState = RhythmGrid::ModeState;
using StepState = RhythmGrid::StepState;
using Direction = RhythmGrid::Direction;

/// By zone. A grid that is running out with the knob at off keeps to 3/4 beat.
constexpr std::array<int, RhythmKnob::zoneCount> tickLengthTable{24, 32, 24, 16, 8};

constexpr int sweepFramesAfterStart = 300;   // 200 ms
constexpr int sweepFramesAfterChange = 112;  // 75 ms

/// One frame of the grid's state machine.
struct ModeMachine {
    RhythmGrid& grid;
    int previousZone;
    BeatPulses pulse;
    bool overdubbing;
    bool restarted = false;

    /// Returns true when the new state is to act in this frame too.
    bool advance() {
        const ModeState before = grid.modeState;
        switch (before) {
        case ModeState::idle:
            whileIdle();
            break;
        case ModeState::armed:
            whileArmed();
            break;
        case ModeState::running:
        case ModeState::resyncing:
            whileRunning();
            break;
        case ModeState::stopping:
            return whileStopping();
        case ModeState::cancelled:
            return whileCancelled();
        }
        return grid.modeState != before;
    }

    void whileIdle() {
        grid.stepState = StepState::silent;
        if (!grid.isOff())
            grid.modeState = ModeState::armed;
    }

    void whileArmed() {
        // The pulse is tested before the knob: a grid turned off on the very half beat still
        // starts, and the next pass moves it to stopping.
        if (pulse.half) {
            restart();
            noteSweep(Direction::finer, sweepFramesAfterStart);
        } else if (grid.isOff()) {
            grid.modeState = ModeState::cancelled;
        }
    }

    void whileRunning() {
        // Taken from the state at entry. When a resync ends on its pulse, the next pass enters as
        // running, so the effect plays again in the same frame.
        grid.stepState = grid.modeState == ModeState::running ? StepState::playing : StepState::instrumentsOnly;
        if (grid.isOff()) {
            grid.modeState = ModeState::stopping;
            noteSweep(Direction::none, 0);
        } else if (grid.zone != previousZone) {
            changeZone();
        }

        const bool syncPulse = grid.zone == RhythmKnob::finestZone ? pulse.quarter : pulse.half;
        if (grid.modeState == ModeState::resyncing && syncPulse)
            restart();
    }

    bool whileStopping() {
        // Returns false although the state has changed: another pass through idle would replace
        // `ending` with `silent` before playback saw it.
        if (grid.isOff() && (overdubbing || pulse.quarter)) {
            grid.modeState = ModeState::idle;
            grid.stepState = StepState::ending;
            return false;
        }
        return armAgain();
    }

    bool whileCancelled() {
        if (pulse.half) {
            grid.modeState = ModeState::stopping;
            grid.stepState = StepState::lastStrike;
            return false;
        }
        return armAgain();
    }

    bool armAgain() {
        if (!grid.isOff())
            grid.modeState = ModeState::armed;
        return !grid.isOff();
    }

    // Going from zone 1 to 2 sets the timer to 112. Going on to 3 ten frames later finds 102 left
    // and the same direction, so only the length changes; turning back to 1 instead resyncs.
    void changeZone() {
        const bool finer = previousZone != RhythmKnob::offZone && grid.zone > previousZone;
        const Direction direction = finer ? Direction::finer : Direction::coarser;
        if (grid.changeTimer == 0 || grid.changeDirection != direction)
            grid.modeState = ModeState::resyncing;
        // A later pass of this frame sees the same change again; the timer and direction set here
        // keep it from asking for another resync.
        noteSweep(direction, sweepFramesAfterChange);
    }

    void noteSweep(Direction direction, int frames) {
        grid.changeDirection = direction;
        grid.changeTimer = frames;
    }

    void restart() {
        grid.modeState = ModeState::running;
        restarted = true;
    }
};

}  // namespace

int RhythmGrid::length() const {
    return tickLengthTable[zone];
}

void startOnHostBeat(RhythmGrid& grid) {
    if (grid.modeState == ModeState::armed) {
        grid.changeDirection = Direction::finer;
        grid.changeTimer = sweepFramesAfterStart;
    } else if (grid.modeState != ModeState::resyncing) {
        return;
    }
    grid.modeState = ModeState::running;
    grid.stepState = StepState::playing;
}

bool runModeMachine(RhythmGrid& grid, int zone, BeatPulses pulse, bool overdubbing) {
    // Stopping leaves `stepState` alone, so without this the single strike would repeat in the
    // next frame.
    if (grid.stepState == StepState::lastStrike)
        grid.stepState = StepState::silent;

    ModeMachine machine{grid, std::exchange(grid.zone, zone), pulse, overdubbing};
    while (machine.advance()) {
    }

    if (grid.changeTimer > 0)
        --grid.changeTimer;
    return machine.restarted;
}
