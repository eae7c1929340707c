#include "engine/BeatClock.h"

#include "engine/dsp/Frame.h"

namespace {

constexpr double minutesPerSample = 1.0 / (60.0 * engineRate);

/// Hosts round their positions, so one or two disagreements are no reason to jump.
constexpr int mismatchesBeforeJump = 3;

/// Nor is a position this close to the clock's own a reason to take it: hosts round theirs, some to 1/1920 beat, and
/// taking each block's would move the ticks that fall near the edge of a frame from one frame to the next and back.
constexpr double mostRounding = 1.0 / 960;  // beats

/// A position this close to a tick is on it. The host's position and the sums that lead from it carry rounding errors
/// of far less; without this, where a tick falls on the edge of a frame, as every half beat does at 120 BPM, they would
/// decide which of the two frames raises it.
constexpr double onTheTick = 1e-6;  // ticks

/// The position, or the tick that it all but lies on.
double onTickIfNear(double beats) {
    const double ticks = beats * ticksPerBeat;
    const double nearest = std::round(ticks);
    return std::abs(ticks - nearest) < onTheTick ? nearest / ticksPerBeat : beats;
}

double wrapIntoCycle(double beats) {
    if (beats >= 0.0 && beats < beatsPerCycle)
        return beats;
    const double rest = std::fmod(beats, beatsPerCycle);
    return rest < 0.0 ? std::fmod(rest + beatsPerCycle, beatsPerCycle) : rest;
}

/// How far into its tick a position lies, 0..1.
double tickPhase(double beats) {
    const double ticks = beats * ticksPerBeat;
    return ticks - static_cast<int>(ticks);
}

}  // namespace

void BeatClock::advanceFrame(double bpm) {
    // The position is worked out from its base in every frame, so that no rounding error adds up. A new tempo takes
    // over from where the grid is: otherwise every frame since the base would count at it, and with the transport
    // stopped, where nothing re-bases the clock, the grid would leap further the longer it has been stopped.
    if (bpm != baseTempo) {
        baseTempo = bpm;
        basePosition = position;
        framesSinceSync = 0.0;
    }
    const double previous = position;
    framesSinceSync += 1.0;
    position = wrapIntoCycle(onTickIfNear(bpm * frameSize * framesSinceSync * minutesPerSample + basePosition));

    const double phase = tickPhase(position);
    const double previousPhase = tickPhase(previous);
    ticked = !ticked && phase > 0.0 && (phase < previousPhase || previousPhase == 0.0);
    if (ticksOwed > 0) {
        // One tick a frame: one that begins meanwhile waits behind the one owed.
        ticksOwed -= ticked ? 0 : 1;
        ticked = true;
        tickCounter = (tickCounter + 1) % ticksPerCycle;
        return;
    }
    if (ticked && ticksOwed < 0) {
        ++ticksOwed;  // raised already, before the host had got there
        ticked = false;
    }
    if (!ticked)
        return;

    const bool cycleBegan = position < previous || previous == 0.0;
    tickCounter = cycleBegan ? 0 : std::min(tickCounter + 1, ticksPerCycle - 1);
}

void BeatClock::syncToHost(bool autoOn, double ppqPosition) {
    framesSinceSync = 0.0;
    basePosition = position;
    if (!autoOn)
        return;

    const double hostPosition = wrapIntoCycle(ppqPosition);
    const int hostTick = static_cast<int>(hostPosition * ticksPerBeat);
    mismatchCount = hostTick == tickCounter ? 0 : std::min(mismatchCount + 1, mismatchesBeforeJump);

    if (mismatchCount > 0 && ppqPosition == 0.0)
        return rewind();
    if (mismatchCount == mismatchesBeforeJump)
        jumpNear(hostPosition);

    // Moving within a tick raises none. Its very start is left out, because there the tick counts as still to come.
    if (hostTick == tickCounter && tickPhase(hostPosition) > 0.0 && std::abs(hostPosition - position) > mostRounding)
        basePosition = position = hostPosition;
}

/// The top of the song: the next frame raises tick 0, unless a loop has just come round and its beat was raised.
void BeatClock::rewind() {
    basePosition = position = 0.0;
    ticked = pulse(BeatDivision::beat);
}

/// Moves by whole ticks. Clock and host are up to a frame apart, so they may be on either side of a tick; taking the
/// host's side would then swallow that tick or raise it twice.
void BeatClock::jumpNear(double hostPosition) {
    const double phase = tickPhase(position) > 0.0 ? tickPhase(position) : 1.0;
    const int nearestTick = static_cast<int>(std::floor(hostPosition * ticksPerBeat - phase + 0.5));
    tickCounter = (nearestTick + ticksPerCycle) % ticksPerCycle;
    basePosition = position = wrapIntoCycle((tickCounter + phase) / ticksPerBeat);
}

void BeatClock::jumpTo(double ppqPosition) {
    // A host that says "beat 4" may mean a hair before or after it; either way the beat is still to come.
    framesSinceSync = 0.0;
    basePosition = position = wrapIntoCycle(onTickIfNear(ppqPosition));
    ticked = false;
    mismatchCount = 0;
    ticksOwed = 0;
    // The tick that has begun before this position, or for one that begins exactly here, the one before it. At the top
    // of the cycle the next frame finds that the cycle begins.
    const int tick = static_cast<int>(std::ceil(position * ticksPerBeat)) - 1;
    tickCounter = tick < 0 ? ticksPerCycle - 1 : tick;
}

void BeatClock::followTempoChange(double ppqPosition) {
    const double hostPosition = wrapIntoCycle(onTickIfNear(ppqPosition));
    const int begun = static_cast<int>(std::ceil(hostPosition * ticksPerBeat)) - 1;  // as `jumpTo` has it
    const int ahead = (begun - tickCounter + ticksPerCycle + ticksPerCycle / 2) % ticksPerCycle - ticksPerCycle / 2;
    if (tickCounter < 0 || ahead == 0)
        return syncToHost(true, ppqPosition);
    // No tempo within one block takes the host a beat away: it has moved on its time line, whatever else it says.
    if (std::abs(ahead) > ticksPerBeat)
        return jumpTo(ppqPosition);

    framesSinceSync = 0.0;
    basePosition = position = hostPosition;
    mismatchCount = 0;
    if (ahead > 0) {
        // Of the ticks that the host has passed meanwhile only the latest is raised, so that the counts agree at once.
        tickCounter = (begun - 1 + ticksPerCycle) % ticksPerCycle;
        ticksOwed = 1;
    } else {
        // The clock has raised ticks that the host has yet to begin, and lets them go by.
        ticksOwed = ahead;
    }
}

void BeatClock::setNudge(int units) {
    constexpr int furthest = nudgeUnitsPerBeat - nudgeStep;
    nudgeAccumulator = units < -furthest || units > furthest ? 0 : units;
}
