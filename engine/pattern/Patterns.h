#pragma once

#include "engine/pattern/PadKeys.h"
#include "engine/pattern/PatternTime.h"

/// A set of steps of the loop, one bit to each.
using StepMask = std::uint64_t;

constexpr StepMask stepBit(int step) {
    return StepMask{1} << step;
}

/// One pad's notes over the length of the loop.
struct PatternLayer {
    StepMask on = 0;     // the steps on which the pad sounds
    StepMask start = 0;  // those on which a note begins
    bool snap = false;   // the last press was late, and its step has not come yet

    bool soundsAt(int step) const { return (on & stepBit(step)) != 0; }
    bool startsAt(int step) const { return (on & start & stepBit(step)) != 0; }
    bool isEmpty() const { return (on | start) == 0; }

    void erase(StepMask steps) {
        on &= ~steps;
        start &= ~steps;
    }
};

using PadLayers = std::array<PatternLayer, rhythmPadCount>;

/// How long an instrument's pad was held, in frames.
struct InstrumentRecord {
    enum class Source { loop, live };

    std::array<int, longLoopBeats * stepsPerBeat / stepsPerQuarterBeat> durations{};  // by quarter beat of the loop
    int liveDuration = 0;
    int recordQuarter = 0;  // of the note being recorded

    Source playSource = Source::live;  // of the note that sounds
    int playQuarter = 0;

    int noteLength() const { return playSource == Source::loop ? durations[playQuarter] : liveDuration; }
};

/// Every press is written here first, and played from here when its step comes.
struct Patterns {
    PadLayers loop;           // the overdub: it plays on every pass
    PadLayers live;           // played once, and erased behind the play position
    PadMask deleted = 0;      // their loops are muted, and erased when they next record
    int effectPressStep = 0;  // where the effect pad being held started
    std::array<InstrumentRecord, drumVoiceCount> instruments;
};

/// Empties both layers.
void erasePatterns(Patterns&);

/// Writes the held and pressed pads into a layer. Returns the pads pressed onto the step that is playing already, which
/// cannot wait for playback to find them.
PadMask recordPatterns(Patterns&, const PadKeys&, const PatternTime&);
