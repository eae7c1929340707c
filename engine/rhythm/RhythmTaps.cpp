#include "engine/rhythm/RhythmTaps.h"

#include "engine/dsp/Frame.h"
#include "engine/dsp/Laws.h"

#include <algorithm>
#include <cmath>

namespace {

enum Zone { offZone, firstZone, secondZone, thirdZone, finestZone, zoneCount };

/// By how far the knob is pushed: a little, a third, two thirds, all the way.
using LevelsByPush = std::array<TapValues, 4>;

constexpr int firstThirdOfPush = 87;
constexpr int firstThirdOfOffsetPush = 86;
constexpr int secondThirdOfPush = 172;

/// By zone, in 1/32 beat.
constexpr std::array<TapValues, zoneCount> addTimes{
    {{}, {16, 8, 24}, {8, 16, 4, 12, 20, 24}, {4, 8, 2, 6, 10, 12}, {2, 4, 1, 3, 5, 6}}};

constexpr LevelsByPush sparseAddLevels{{{80}, {67, 67}, {67, 67}, {65, 65, 65}}};
constexpr LevelsByPush denseAddLevels{{{67, 67}, {65, 65, 65}, {60, 60, 60, 60}, {55, 55, 55, 55, 55, 55}}};

/// In 1/32 of a segment.
constexpr TapValues revDelayTimes{0, 16, 8, 24};
constexpr LevelsByPush revDelayLevels{{{100}, {100, 88}, {100, 61, 61}, {100, 55, 55, 55}}};

/// By zone, in quarter beats.
constexpr std::array<int, zoneCount> revSegmentQuarters{8, 8, 4, 2, 1};

constexpr int offsetStepCount = 16;

/// By zone and step: how late the signal is, in quarter beats.
constexpr std::array<std::array<int, offsetStepCount>, zoneCount> offsetPatterns{{
    {},
    {0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0},
    {0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 0, 0},
    {0, 0, 2, 2, 0, 0, 6, 6, 0, 0, 10, 10, 0, 0, 14, 14},
    {0, 1, 2, 3, 0, 1, 6, 7, 0, 1, 10, 11, 0, 1, 6, 7},
}};

/// After the shifted signal, in 1/32 beat.
constexpr TapValues offsetEchoTimes{0, 8, 4, 2, 6, 10};
constexpr TapValues finestOffsetEchoTimes{0, 4, 2, 1, 3, 5};
constexpr LevelsByPush offsetLevels{{{100}, {100, 86}, {100, 60, 60}, {100, 49, 49, 49, 49, 49}}};

/// Whole milliseconds, rounded down.
TapValues timesOf(const TapValues& thirtySeconds, int wholeMs, int shiftMs = 0) {
    TapValues times;
    for (int tap = 0; tap < rhythmTapCount; ++tap)
        times[tap] = shiftMs + wholeMs * thirtySeconds[tap] / 32;
    return times;
}

const TapValues& levelsAt(const LevelsByPush& levels, int push, int firstThird = firstThirdOfPush) {
    return levels[(push >= firstThird) + (push >= secondThirdOfPush) + (push >= knobMax)];
}

void followHalfBeat(TapClock& clock, BeatPulses pulse) {
    constexpr int sixteenthsPerHalfBeat = 8;
    clock.sixteenthCount += pulse.sixteenth;
    clock.halfBeatSamples += frameSize;
    if (pulse.half || clock.sixteenthCount == sixteenthsPerHalfBeat) {
        clock.sixteenthCount = 0;
        clock.halfBeatSamples = 0;
    }
}

RhythmTaps addTaps(int zone, const Commands& commands) {
    if (zone == offZone)
        return {};
    return {.timeMs = timesOf(addTimes[zone], commands.beatPeriodMs),
            .level = levelsAt(zone == firstZone ? sparseAddLevels : denseAddLevels, commands.rhythmKnobPush)};
}

/// Counts the half beats of a segment. True when a new segment begins in this frame.
bool countRevSegment(TapClock& clock, int zone, BeatPulses pulse) {
    constexpr int lastHalfOfTwoBeats = 3;
    if (zone == offZone) {
        clock.tapSynced = false;
        clock.revHalfCount = clock.inSecondQuarter() ? lastHalfOfTwoBeats : 0;
        return true;
    }

    if (zone >= thirdZone) {
        if (pulse.half)
            clock.revHalfCount = clock.revHalfCount > 0 ? 0 : 1;
        return zone == finestZone ? pulse.quarter : pulse.half;
    }

    if (!pulse.half)
        return false;
    const bool ends = clock.revHalfCount >= lastHalfOfTwoBeats || (zone == secondZone && clock.revHalfCount == 1);
    clock.revHalfCount = ends ? 0 : clock.revHalfCount + 1;
    return ends;
}

/// Reading backwards falls behind the input at twice the speed of time.
int revPhaseOnJoining(const TapClock& clock, int beatMs) {
    const int segmentSamples = clock.revLength * samplesPerMs;
    const int periodPos = clock.halfBeatSamples - (clock.halfBeatSamples > segmentSamples ? segmentSamples : 0);
    const int behindMs = 2 * periodPos / samplesPerMs;
    return clock.inSecondQuarter() ? std::max(2 * clock.revLength - beatMs + behindMs, 0) : behindMs;
}

RhythmTaps revDelayTaps(TapClock& clock, int zone, const Commands& commands) {
    const bool segmentBegins = countRevSegment(clock, zone, commands.pulse);
    const bool joining = !clock.tapSynced;
    // Joined under way, the segment takes its zone's length at once: the place where it joins depends on that length,
    // and a length left over from the last time that RevDelay played would put it anywhere.
    if (segmentBegins || commands.pulse.half || joining)
        clock.revLength = commands.beatPeriodMs * revSegmentQuarters[zone] / 4;

    constexpr std::uint32_t longestCount = 60000;
    if (clock.offsetSamples < longestCount)
        clock.offsetSamples += frameSize;

    clock.tapSynced = zone != offZone;
    return {.timeMs = timesOf(revDelayTimes, clock.revLength),
            .level = levelsAt(revDelayLevels, commands.rhythmKnobPush),
            .restart = segmentBegins || joining,
            .revPhaseMs = joining ? revPhaseOnJoining(clock, commands.beatPeriodMs) : 0};
}

/// The pattern counts from the half beat on which Offset came in, or else begins on the next. With the knob at its end
/// it does not wait that long, but takes a quarter beat.
void alignOffset(TapClock& clock, const Commands& commands) {
    const bool knobAtEnd = commands.rhythmKnobRot == knobMax;
    if (!commands.pulse.half && !(knobAtEnd && commands.pulse.quarter))
        return;

    constexpr double leeway = 1.0 / 32.0;  // beats
    const int steps = commands.pulse.half ? 2 : 1;
    const int beatSamples = commands.beatPeriodMs * samplesPerMs;
    const bool underWay = clock.offsetSamples >= (steps / 4.0 - leeway) * beatSamples;

    clock.tapSynced = true;
    clock.offsetStep = underWay ? steps : 0;
    if (!underWay)
        clock.offsetSamples = 0;
    else if (!knobAtEnd)
        clock.offsetSamples = static_cast<std::uint32_t>(beatSamples / 2);
}

void advanceOffset(TapClock& clock, const Commands& commands) {
    if (commands.pulse.quarter)
        clock.offsetStep = (clock.offsetStep + 1) % offsetStepCount;
    if (!clock.tapSynced)
        alignOffset(clock, commands);

    constexpr double nearlyWholePattern = 3.9;  // beats
    if (commands.pulse.half && clock.offsetSamples > nearlyWholePattern * commands.beatPeriodMs * samplesPerMs)
        clock.offsetSamples = 0;
    clock.offsetSamples += frameSize;
}

RhythmTaps offsetTaps(TapClock& clock, int zone, const Commands& commands) {
    if (zone == offZone) {
        clock.offsetStep = 0;
        clock.tapSynced = false;
        clock.offsetSamples = 0;
    }

    const int shiftMs = commands.beatPeriodMs * offsetPatterns[zone][clock.offsetStep] / 4;
    advanceOffset(clock, commands);
    return {.timeMs =
                timesOf(zone == finestZone ? finestOffsetEchoTimes : offsetEchoTimes, commands.beatPeriodMs, shiftMs),
            .level = levelsAt(offsetLevels, commands.rhythmKnobPush, firstThirdOfOffsetPush)};
}

void standBy(TapClock& clock, BeatPulses pulse) {
    clock.offsetSamples = pulse.half ? 0 : clock.offsetSamples + frameSize;
    clock.revHalfCount = clock.inSecondQuarter() ? 1 : 0;
    clock.tapSynced = false;
    clock.offsetStep = 0;
}

}  // namespace

TapClock tapClockAt(double beatsPastHalfBeat, int beatPeriodMs) {
    constexpr int sixteenthsPerBeat = 16;
    // The sixteenths that began after the half beat and before this position; one that begins on it is the next
    // frame's. Samples at 48 kHz.
    const int sixteenths = static_cast<int>(std::ceil(beatsPastHalfBeat * sixteenthsPerBeat)) - 1;
    const auto samples = static_cast<std::uint32_t>(beatsPastHalfBeat * beatPeriodMs * samplesPerMs);
    TapClock clock{.sixteenthCount = std::max(sixteenths, 0), .halfBeatSamples = static_cast<std::uint16_t>(samples)};
    clock.offsetSamples = samples;
    clock.revHalfCount = clock.inSecondQuarter() ? 1 : 0;
    return clock;
}

RhythmTaps computeRhythmTaps(TapClock& clock, RhythmType applied, const Commands& commands) {
    followHalfBeat(clock, commands.pulse);
    const int zone = std::min<int>(commands.rhythmKnobZone, finestZone);
    switch (applied) {
    case RhythmType::add:
        return addTaps(zone, commands);
    case RhythmType::revDelay:
        return revDelayTaps(clock, zone, commands);
    case RhythmType::offset:
        return offsetTaps(clock, zone, commands);
    default:
        standBy(clock, commands.pulse);
        return {};
    }
}
