#include "engine/pattern/PatternTime.h"

namespace {

constexpr int nudgeHoldOffFrames = 2;

/// A whole number of loops, added to a forward nudge. It is heard only in where the 3/4-beat grid falls.
constexpr int forwardNudgeOffset = 16 * ticksPerBeat;

double beatMicroseconds(double bpm) {
    return static_cast<float>(60.0 / bpm * 1000.0 * 1000.0);
}

/// A new nudge waits for a gap between two ticks, so that the position does not move twice in a row. Where the host
/// has just started, the position moves anyway, and the nudge comes with it.
void applyNudge(PatternTime& time, const BeatClock& clock, bool hostStarted) {
    if (time.tick && !clock.pulse(BeatDivision::fourBeats))
        time.nudgeHoldOff = nudgeHoldOffFrames;

    const int shift = static_cast<int>(ticksPerBeat * clock.nudgePhase());
    const int wanted = shift + (shift < 0 ? ticksPerCycle : forwardNudgeOffset);
    if (wanted == time.nudgeTicks)
        return;
    if (time.nudgeHoldOff > 0 && !hostStarted)
        --time.nudgeHoldOff;
    else
        time.nudgeTicks = wanted;
}

/// A press just after a boundary still belongs to it.
template <int stepsApart>
PositionSplit quantise(int loopPos, int loopTicks, bool onTick) {
    constexpr int ticksApart = stepsApart * ticksPerStep;
    const int graceTicks = onTick ? 2 : 1;
    const int ticksPast = loopPos % ticksApart;
    const bool late = ticksPast > graceTicks;
    const int quantPos = loopPos - ticksPast + (late ? ticksApart : 0);
    return {ticksPast, late, quantPos < loopTicks ? quantPos / ticksPerStep : 0};
}

}  // namespace

int PatternTime::framesPerTick() const {
    constexpr double microsecondsPerFrame = 666.0;
    return static_cast<int>(beatMicroseconds(bpm) / ticksPerBeat / microsecondsPerFrame);
}

int PatternTime::framesPerStep() const {
    constexpr double framesPerMicrosecond = 0.0015;
    return static_cast<int>(beatMicroseconds(bpm) / stepsPerBeat * framesPerMicrosecond);
}

void followClock(PatternTime& time, const BeatClock& clock, double bpm, bool hostStarted) {
    time.bpm = bpm;
    time.tick = clock.pulse(BeatDivision::tick);
    time.pulse = clock.pulses();
    applyNudge(time, clock, hostStarted);
    time.cyclePos = (clock.getTickCounter() + time.nudgeTicks) % ticksPerCycle;
}

void takePressesOnTheirStep(PatternTime& time) {
    for (PositionSplit* split : {&time.effectSplit, &time.instrumentSplit}) {
        split->late = false;
        split->quantStep = time.step - split->ticksPastBoundary / ticksPerStep;
    }
}

void splitPosition(PatternTime& time, int loopBeats) {
    const int loopTicks = (loopBeats == longLoopBeats ? longLoopBeats : shortLoopBeats) * ticksPerBeat;
    const int loopPos = time.cyclePos % loopTicks;
    time.effectSplit = quantise<stepsPerHalfBeat>(loopPos, loopTicks, time.tick);
    time.instrumentSplit = quantise<stepsPerQuarterBeat>(loopPos, loopTicks, time.tick);

    const int step = loopPos / ticksPerStep;
    if (step / stepsPerBeat != time.step / stepsPerBeat)
        time.prevBeat = time.step / stepsPerBeat;
    if (step % stepsPerBeat != time.step % stepsPerBeat)
        time.prevStep = time.step % stepsPerBeat;
    time.step = step;
}
