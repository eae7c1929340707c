#include "engine/pattern/PadTriggers.h"

#include <algorithm>

namespace {

using LevelRow = std::array<std::uint8_t, RhythmKnob::levelCount>;  // by the knob's push

constexpr int fullLevel = 255;
constexpr int repeatCount = 3;

/// By zone: the ticks after a strike on which the repeats fall.
constexpr std::array<std::array<int, repeatCount>, RhythmKnob::zoneCount> retrigTickTable{
    {{32, 32, 32}, {8, 16, 24}, {8, 16, 20}, {4, 8, 12}, {2, 4, 6}}};

/// By repeat; 0 leaves it out. A push brings in the middle one first.
constexpr std::array<LevelRow, repeatCount> retrigLevelTable{{
    {0, 0, 0, 0, 0, 0, 249, 252, 255, 252, 252, 252, 252, 252, 252, 252},
    {0, 242, 244, 246, 250, 252, 251, 250, 249, 249, 249, 249, 249, 249, 249, 249},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 242, 243, 244, 245, 246},
}};

constexpr int gateCount = 8;
constexpr int noGate = 255;

/// By zone: a gate begins on the next tick that is a multiple of its entry.
constexpr std::array<std::array<int, gateCount>, RhythmKnob::zoneCount> gateStepTable{{
    {noGate, noGate, noGate, noGate, noGate, noGate, noGate, noGate},
    {4, 4, 4, 4, 4, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, noGate, noGate},
    {2, 2, 2, 2, 2, 2, 2, 2},
    {1, 1, 1, 1, 1, 1, 1, 1},
}};

// How a gate answers the push, in percent.
constexpr LevelRow open{100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
constexpr LevelRow closes{100, 84, 78, 72, 66, 60, 54, 48, 42, 36, 30, 24, 18, 12, 6, 0};
constexpr LevelRow opens{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 100};
constexpr LevelRow shut{};

/// By zone and gate.
constexpr std::array<std::array<LevelRow, gateCount>, RhythmKnob::zoneCount> gateLevelTable{{
    {open, open, open, closes, opens, shut, opens, shut},
    {open, open, open, closes, opens, shut, opens, shut},
    {open, open, open, shut, opens, shut, shut, shut},
    {open, open, open, closes, opens, shut, opens, shut},
    {open, open, closes, closes, opens, opens, shut, shut},
}};

constexpr int shortestNoteFrames = 90;  // 60 ms
constexpr int noteOverhangFrames = 7;   // a note outlasts its press by this much
constexpr int ringOutFrames = 240;      // 160 ms

/// One tick of the figure.
void advanceFigure(TransFigure& trans, const RhythmKnob& knob) {
    if (trans.retrigTick < figureTicks) {
        if (trans.gateIndex < gateCount && trans.retrigTick % gateStepTable[knob.zone][trans.gateIndex] == 0)
            trans.level = gateLevelTable[knob.zone][trans.gateIndex++][knob.levelIndex];
        ++trans.retrigTick;
    }
    if (trans.retrigTick == figureTicks)
        trans.level = TransFigure::open;
}

void runTransFigure(TransFigure& trans, bool struck, const RhythmKnob& knob, const PlayContext& now) {
    if (!now.grid.isSounding()) {
        trans.retrigTick = figureTicks;
        return;
    }
    if (struck)
        trans = {.retrigTick = 0};
    if (now.time.tick)
        advanceFigure(trans, knob);
}

/// Where the host has just started, the repeats and gates of a pad that sounds are where they would be had it been
/// struck on the last point of the host's grid.
void placeRepeatsFromLastGridPoint(PadTriggers& triggers, Strikes strikes, const StepPlayback& playback,
                                   const RhythmKnob& knob, const PlayContext& now) {
    for (int pad = 0; pad < rhythmPadCount; ++pad) {
        if (!hasPad(playback.active & now.repeatingPads() & ~(strikes.onGrid | strikes.byPress), pad))
            continue;
        // Ticks of the figure gone by, this frame's own tick not yet.
        const int ticksGone = now.time.nextTickIntoGrid(playback.places[pad].phase, now.grid.length());
        if (pad == transPad) {
            triggers.trans = {.retrigTick = 0};
            for (int tick = 0; tick < ticksGone; ++tick)
                advanceFigure(triggers.trans, knob);
        } else if (pad == rollPad) {
            triggers.roll.retrigTick = std::max(ticksGone - 1, 0);
        } else if (!isEffectPad(pad)) {
            triggers.instruments[voiceOfPad(pad)].retrigTick = std::max(ticksGone - 1, 0);
        }
    }
}

/// A pad that starts late on its grid keeps its repeats in their places.
void strike(RepeatingTrigger& pad, const GridPlace& place) {
    pad = {.trigger = Trigger::start, .level = fullLevel, .retrigTick = std::max(place.stepCounter - 1, 0)};
}

/// 0 when no repeat falls on this tick.
int repeatLevel(int retrigTick, const RhythmKnob& knob) {
    const bool flatOut = knob.zone == RhythmKnob::finestZone && knob.levelIndex == RhythmKnob::levelCount - 1;
    for (int repeat = repeatCount - 1; repeat >= 0; --repeat)
        if (retrigTick == retrigTickTable[knob.zone][repeat])
            return flatOut ? fullLevel : retrigLevelTable[repeat][knob.levelIndex];
    return 0;
}

void runRepeats(RepeatingTrigger& pad, bool audible, const RhythmKnob& knob, const PlayContext& now) {
    if (!now.grid.isSounding())
        pad.retrigTick = figureTicks;
    if (!now.time.tick || pad.retrigTick >= figureTicks)
        return;

    if (const int level = repeatLevel(++pad.retrigTick, knob); level != 0 && audible) {
        pad.trigger = Trigger::start;
        pad.level = level;
    }
}

/// The knob's return to off stops the overdub's instruments. One that has only just been struck rings a little longer.
void stopWithGrid(InstrumentTrigger& instrument, int pad, PadMask& ringingOut, RhythmGrid::StepState stepState) {
    const bool ending = stepState == RhythmGrid::StepState::ending;
    if (!ending && !(stepState == RhythmGrid::StepState::silent && hasPad(ringingOut, pad)))
        return;

    if (instrument.holdFrames < (ending ? shortestNoteFrames : ringOutFrames)) {
        ringingOut |= padBit(pad);
    } else {
        ringingOut &= ~padBit(pad);
        instrument.trigger = Trigger::stop;
    }
}

/// In an overdub a note lasts as long as its pad was held. Otherwise the drum decays by itself.
void countNoteFrame(InstrumentTrigger& instrument, int noteLength, bool overdubbing) {
    if (instrument.holdFrames == InstrumentTrigger::noteOver ||
        ++instrument.holdFrames < std::max(noteLength + noteOverhangFrames, shortestNoteFrames))
        return;

    instrument.holdFrames = InstrumentTrigger::noteOver;
    if (overdubbing)
        instrument.trigger = Trigger::stop;
}

void updateInstruments(PadTriggers& triggers, Strikes strikes, const StepPlayback& playback, const Patterns& patterns,
                       const RhythmKnob& knob, const PlayContext& now) {
    // Roll and the delays repeat the drums already.
    const bool repeatsAudible = triggers.activeFx == RhythmType::none || triggers.activeFx == RhythmType::trans;

    for (int voice = 0; voice < drumVoiceCount; ++voice) {
        InstrumentTrigger& instrument = triggers.instruments[voice];
        const int pad = padOfVoice(voice);
        instrument.trigger = Trigger::none;
        if (now.overdubbing)
            stopWithGrid(instrument, pad, triggers.ringingOut, now.grid.stepState);

        if (strikes.has(pad))
            strike(instrument, playback.places[pad]);
        else
            runRepeats(instrument, repeatsAudible, knob, now);

        // A press on the heels of a hit would sound as a flam, so it takes that hit for its own.
        if (hasPad(strikes.byPress, pad) && instrument.holdFrames <= now.time.framesPerStep())
            instrument.trigger = Trigger::none;

        if (strikes.has(pad) || instrument.trigger == Trigger::start)
            instrument.holdFrames = 0;
        else
            countNoteFrame(instrument, patterns.instruments[voice].noteLength(), now.overdubbing);
    }
}

}  // namespace

void cancelTriggers(PadTriggers& triggers) {
    triggers.roll.retrigTick = triggers.trans.retrigTick = figureTicks;
    for (InstrumentTrigger& instrument : triggers.instruments) {
        instrument.retrigTick = figureTicks;
        instrument.holdFrames = InstrumentTrigger::noteOver;
    }
}

void updatePads(PadTriggers& triggers, Strikes strikes, const StepPlayback& playback, const Patterns& patterns,
                const RhythmKnob& knob, const PlayContext& now) {
    if (now.joinsHost && now.grid.isSounding())
        placeRepeatsFromLastGridPoint(triggers, strikes, playback, knob, now);
    runTransFigure(triggers.trans, strikes.has(transPad), knob, now);
    if (strikes.has(rollPad))
        strike(triggers.roll, playback.places[rollPad]);
    else
        runRepeats(triggers.roll, true, knob, now);
    updateInstruments(triggers, strikes, playback, patterns, knob, now);
    triggers.activeFx = playback.activeFx();
}
