#pragma once

#include "engine/Commands.h"
#include "engine/pattern/PatternInputs.h"

/// The effect pads follow the order of `RhythmType`, the instrument pads that of `DrumVoice`.
enum RhythmPad { rollPad, transPad, addPad, revDelayPad, offsetPad, kickPad, snarePad, clapPad, hihatPad, cymbalPad };

inline constexpr int effectPadCount = kickPad;

constexpr bool isEffectPad(int pad) {
    return pad < effectPadCount;
}

constexpr int padOfVoice(int voice) {
    return kickPad + voice;
}

constexpr int voiceOfPad(int pad) {
    return pad - kickPad;
}

/// A set of pads, one bit to each.
using PadMask = unsigned;

constexpr PadMask padBit(int pad) {
    return 1u << pad;
}

constexpr bool hasPad(PadMask pads, int pad) {
    return (pads & padBit(pad)) != 0;
}

inline constexpr PadMask allEffectPads = padBit(effectPadCount) - 1;
inline constexpr PadMask allInstrumentPads = (padBit(rhythmPadCount) - 1) & ~allEffectPads;
