#pragma once

#include "engine/Commands.h"

#include <atomic>

/// The words of the control block. The drum words are the first of five, one for each `DrumVoice`.
enum CommandWord {
    cmdReady = 0,
    cmdPulseBits = 3,
    cmdBeatPeriodMs = 5,
    cmdSignalFlow = 6,
    cmdSceneType = 8,
    cmdSceneKnobRot = 9,
    cmdSceneKnobPush = 10,
    cmdAddFxOn = 11,
    cmdAddFxPeriodMs = 12,
    cmdNoiseLevel = 13,
    cmdReleaseType = 16,
    cmdReleaseOn = 17,
    cmdReleaseBeatMs = 18,
    cmdReleaseEnd = 19,
    cmdReleaseBeatIndex = 20,
    cmdRhythmKnobZone = 23,
    cmdRhythmFxType = 24,
    cmdRhythmKnobRot = 25,
    cmdRhythmKnobPush = 26,
    cmdRollCommand = 27,
    cmdRollCaptureOffset = 28,
    cmdRollLoopOffset = 29,
    cmdRhythmWetLevel = 30,
    cmdTransDepth = 32,
    cmdDrumCommonVolume = 51,
    cmdDrumType = 52,
    cmdDrumTrigger = 57,
    cmdDrumLevel = 67,
    cmdDrumMixVolume = 72,
    commandWordCount = 77
};

constexpr CommandWord drumWord(CommandWord first, int voice) {
    return static_cast<CommandWord>(first + voice);
}

/// The value of `cmdPulseBits`.
int encodePulses(BeatPulses);

/// The engine's own copy of the control block, steady for the length of a frame.
using EngineCommandBlock = std::array<std::uint16_t, commandWordCount>;

/// The one channel from the parameters to the engine. Any thread may write a word; the audio thread copies them all
/// once per frame, and may see a mix of old and new words of one change.
class ControlBlock {
public:
    int get(CommandWord word) const { return words[word].load(std::memory_order_acquire); }

    /// Takes an integer, a bool or one of the engine's enumerators.
    void set(CommandWord word, auto value) {
        words[word].store(static_cast<std::uint16_t>(value), std::memory_order_release);
    }

    /// Reads a one-frame word and clears it, without losing a write from another thread in between.
    int take(CommandWord word) { return get(word) == 0 ? 0 : words[word].exchange(0); }

    /// Copies every word and marks the copy as new.
    void copyTo(EngineCommandBlock&) const;

private:
    std::array<std::atomic<std::uint16_t>, commandWordCount> words{};
};

/// Takes a new command block into `commands`. Without a new one they stay, but for those that last one frame.
void parseCommandBlock(EngineCommandBlock&, Commands& commands);
