#pragma once

#include "engine/Commands.h"

#include <atomic>

inline constexpr int ticksPerBeat = 32;
inline constexpr int beatsPerCycle = 24;
inline constexpr int ticksPerCycle = beatsPerCycle * ticksPerBeat;

/// The divisions that the clock gives a pulse for, as their length in ticks.
enum class BeatDivision {
    eightBeats = 256,
    fourBeats = 128,
    beat = 32,
    halfBeat = 16,
    quarterBeat = 8,
    eighthBeat = 4,
    sixteenthBeat = 2,
    tick = 1,
};

/// Turns the tempo into a position within a cycle of 24 beats, and into ticks of 1/32 beat. It belongs to the audio
/// thread, but for the nudge.
class BeatClock {
public:
    /// The nudge is counted in 1/10000 beat and wraps to 0 at a whole beat.
    static constexpr int nudgeUnitsPerBeat = 10000;
    static constexpr int nudgeStep = 25;

    void advanceFrame(double bpm);

    /// Once per host block while the transport plays. With `autoOn` the clock follows the host's position, in beats,
    /// as it lies at the start of the next frame. It rides over small disagreements, which come of hosts' rounding.
    void syncToHost(bool autoOn, double ppqPosition);

    /// In place of `syncToHost` where the host has started, resumed, relocated or looped: its position is the truth
    /// from here on. The next frame raises the tick that begins at that position, if one does.
    void jumpTo(double ppqPosition);

    /// In place of `syncToHost` where the host's tempo changed within its last block, so that it played on at another
    /// pace than the clock. Where the host has begun a tick that the clock has not raised, the clock takes the host's
    /// position and raises that tick in the next frame, late rather than never. Otherwise it follows as in steady play,
    /// which raises no tick twice. A host more than a beat away has jumped.
    void followTempoChange(double ppqPosition);

    /// 0..767; -1 until the first tick.
    int getTickCounter() const { return tickCounter; }

    /// True for the one frame in which such a division begins.
    bool pulse(BeatDivision division) const { return ticked && tickCounter % static_cast<int>(division) == 0; }

    BeatPulses pulses() const {
        return {pulse(BeatDivision::halfBeat), pulse(BeatDivision::quarterBeat), pulse(BeatDivision::eighthBeat),
                pulse(BeatDivision::sixteenthBeat)};
    }

    // The nudge shifts the rhythm patterns, not the clock's own ticks. Any thread may read and set it.
    int getNudge() const { return nudgeAccumulator; }
    void setNudge(int units);
    double nudgePhase() const { return getNudge() * 0.0001; }  // beats

private:
    void rewind();
    void jumpNear(double hostPosition);

    int tickCounter = -1;
    bool ticked = false;
    double basePosition = 0.0;  // beats, at the last sync
    double position = 0.0;      // beats
    double framesSinceSync = 0.0;
    double baseTempo = 0.0;  // BPM, since `basePosition`
    int mismatchCount = 0;   // syncs in a row whose tick was not ours
    int ticksOwed = 0;       // begun on the host's time line and still to be raised, one a frame
    std::atomic<int> nudgeAccumulator = 0;
};
