#include "engine/pattern/Patterns.h"

#include <algorithm>

namespace {

constexpr int longestNoteFrames = 32767;

constexpr StepMask halfBeatAround(int step) {
    return (stepBit(stepsPerHalfBeat) - 1) << (step - step % stepsPerHalfBeat);
}

/// The step that a held pad writes: the one that plays, or the one that its late press is waiting for.
int heldStep(PatternLayer& layer, const PositionSplit& split, int playingStep) {
    layer.snap = layer.snap && split.late;
    return layer.snap ? split.quantStep : playingStep;
}

void lengthen(int& duration) {
    duration = std::min(duration + 1, longestNoteFrames);
}

/// Writes this frame's pads into the loop while it records, and into the live layer otherwise.
class Recorder {
public:
    Recorder(Patterns& target, const PatternTime& now, bool recordsLoop)
        : patterns(target), time(now), intoLoop(recordsLoop), layers(recordsLoop ? target.loop : target.live) {}

    void press(int pad) { isEffectPad(pad) ? pressEffect(pad) : pressInstrument(pad); }
    void hold(int pad) { isEffectPad(pad) ? holdEffect(pad) : holdInstrument(pad); }

private:
    /// A half beat belongs to one effect.
    void claimHalfBeat(int pad, int step) {
        for (int other = 0; other < effectPadCount; ++other)
            if (other != pad)
                layers[other].erase(halfBeatAround(step));
    }

    /// However short the press, the effect gets its half beat. Roll lets go a step early, so that a Roll in the next
    /// half beat captures anew.
    void pressEffect(int pad) {
        const PositionSplit& split = time.effectSplit;
        const int steps = pad == rollPad ? stepsPerHalfBeat - 1 : stepsPerHalfBeat;
        layers[pad].on |= (stepBit(steps) - 1) << split.quantStep;
        layers[pad].start |= stepBit(split.quantStep) | (intoLoop ? 0 : stepBit(time.step));
        patterns.effectPressStep = split.quantStep;

        claimHalfBeat(pad, split.quantStep);
        for (int each = 0; each < effectPadCount; ++each)
            layers[each].snap = each == pad && split.late;
    }

    void holdEffect(int pad) {
        PatternLayer& layer = layers[pad];
        const int step = heldStep(layer, time.effectSplit, time.step);
        if (layer.snap && !intoLoop)
            return;

        layer.on |= stepBit(step);
        claimHalfBeat(pad, step);
        if (intoLoop && halfBeatAround(step) != halfBeatAround(patterns.effectPressStep))
            layer.start &= ~halfBeatAround(step);  // one long note replaces the ones that it runs over
    }

    void pressInstrument(int pad) {
        const PositionSplit& split = time.instrumentSplit;
        layers[pad].on |= stepBit(split.quantStep);
        layers[pad].start |= stepBit(split.quantStep);
        layers[pad].snap = split.late;

        InstrumentRecord& record = patterns.instruments[voiceOfPad(pad)];
        record.playSource = intoLoop ? InstrumentRecord::Source::loop : InstrumentRecord::Source::live;
        if (intoLoop) {
            record.recordQuarter = record.playQuarter = split.quantStep / stepsPerQuarterBeat;
            record.durations[record.recordQuarter] = 1 + framesMissed(split);
        } else {
            record.liveDuration = 1;
        }
    }

    /// A note moved back to its step grows by as much, so that it still ends where the pad was let go.
    int framesMissed(const PositionSplit& split) const {
        return split.late || split.ticksPastBoundary == 0 ? 0 : time.framesPerTick() * (split.ticksPastBoundary + 1);
    }

    void holdInstrument(int pad) {
        PatternLayer& layer = layers[pad];
        layer.on |= stepBit(heldStep(layer, time.instrumentSplit, time.step));

        InstrumentRecord& record = patterns.instruments[voiceOfPad(pad)];
        if (!layer.snap)
            lengthen(intoLoop ? record.durations[record.recordQuarter] : record.liveDuration);
    }

    Patterns& patterns;
    const PatternTime& time;
    bool intoLoop;
    PadLayers& layers;
};

void eraseDeletedLoops(Patterns& patterns, PadMask recording) {
    for (int pad = 0; pad < rhythmPadCount; ++pad)
        if (hasPad(recording & patterns.deleted, pad))
            patterns.loop[pad].erase(~StepMask{0});
    patterns.deleted &= ~recording;
}

}  // namespace

void erasePatterns(Patterns& patterns) {
    patterns.loop = patterns.live = {};
    for (InstrumentRecord& record : patterns.instruments)
        record.durations = {};
}

PadMask recordPatterns(Patterns& patterns, const PadKeys& keys, const PatternTime& time) {
    const PadMask playing = keys.holdMask | keys.pressMask;
    if (playing == 0)
        return 0;

    const bool intoLoop = keys.overdubMode == OverdubMode::record;
    if (intoLoop)
        eraseDeletedLoops(patterns, playing);

    Recorder recorder(patterns, time, intoLoop);
    for (int pad = 0; pad < rhythmPadCount; ++pad) {
        if (hasPad(keys.pressMask, pad))
            recorder.press(pad);
        else if (hasPad(keys.holdMask, pad))
            recorder.hold(pad);
    }

    const PadMask inTime =
        (time.effectSplit.late ? 0 : allEffectPads) | (time.instrumentSplit.late ? 0 : allInstrumentPads);
    return keys.pressMask & inTime;
}
