#pragma once

#include "engine/Commands.h"

inline constexpr int rhythmTapCount = 6;

using TapValues = std::array<int, rhythmTapCount>;

/// What the multi-tap delay is to play in this frame.
struct RhythmTaps {
    TapValues timeMs{};
    TapValues level{};     // percent
    bool restart = false;  // RevDelay begins a new segment
    int revPhaseMs = 0;    // how far back that segment has read already, when it is joined under way
};

/// Where in the beat the delays are. It runs whatever the type, so that a delay comes in on the beat.
struct TapClock {
    int sixteenthCount = 0;             // since the last half beat
    std::uint16_t halfBeatSamples = 0;  // since the last half beat
    bool tapSynced = false;             // RevDelay or Offset has found its place since it was selected

    int revLength = 0;     // ms, of a RevDelay segment
    int revHalfCount = 0;  // half beats into that segment

    std::uint32_t offsetSamples = 0;  // until Offset has found its place: since the half beat before it was selected
    int offsetStep = 0;               // quarter beats into its pattern

    bool inSecondQuarter() const { return sixteenthCount >= 4; }
};

RhythmTaps computeRhythmTaps(TapClock&, RhythmType applied, const Commands&);

/// Where the host starts, `beatsPastHalfBeat` after a half beat: the clock stands where it would had it run from beat 0
/// with no delay selected.
TapClock tapClockAt(double beatsPastHalfBeat, int beatPeriodMs);
