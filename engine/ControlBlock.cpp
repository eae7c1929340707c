/*
 * Carries commands from the shared atomic words to the typed `Commands` that the engine reads.
 * `copyTo` takes a plain snapshot and marks it ready; `parseCommandBlock` then reads the lasting
 * settings only from a ready snapshot, but the one-frame words on every call. Both clear what they
 * consume in the snapshot, never in the shared words.
 */
#include "engine/ControlBlock.h"

#include <utility>

namespace {

// Shared by `encodePulses` and `decodePulses`, so the two stay inverse. A frame that begins a half
// beat begins the finer divisions too and gives 0x87.
constexpr int halfBeatBit = 0x80;
constexpr int quarterBeatBit = 0x04;
constexpr int eighthBeatBit = 0x02;
constexpr int sixteenthBeatBit = 0x01;

BeatPulses decodePulses(int bits) {
    return {(bits & halfBeatBit) != 0, (bits & quarterBeatBit) != 0, (bits & eighthBeatBit) != 0,
            (bits & sixteenthBeatBit) != 0};
}

// Values are taken over unchecked, so the ranges noted in `Commands` are for the writer of the
// words to keep.
void parseLastingWords(const EngineCommandBlock& block, Commands& commands) {
    commands.beatPeriodMs = block[cmdBeatPeriodMs];
    // The mask keeps the result to one of the two orders, whatever the word holds.
    commands.chainOrder = static_cast<ChainOrder>(block[cmdSignalFlow] & 1);

    commands.sceneType = static_cast<SceneType>(block[cmdSceneType]);
    commands.sceneKnobRot = block[cmdSceneKnobRot];
    commands.sceneKnobPush = block[cmdSceneKnobPush];
    commands.addFxOn = block[cmdAddFxOn] == 1;
    commands.addFxPeriodMs = block[cmdAddFxPeriodMs];
    commands.noiseLevel = block[cmdNoiseLevel];

    commands.releaseType = static_cast<ReleaseType>(block[cmdReleaseType]);
    commands.releaseOn = block[cmdReleaseOn] == 1;
    commands.releaseBeatMs = block[cmdReleaseBeatMs];
    commands.releaseBeatIndex = block[cmdReleaseBeatIndex];

    commands.rhythmKnobZone = block[cmdRhythmKnobZone];
    commands.rhythmFxType = static_cast<RhythmType>(block[cmdRhythmFxType]);
    commands.rhythmKnobRot = block[cmdRhythmKnobRot];
    commands.rhythmKnobPush = block[cmdRhythmKnobPush];
    commands.rollCaptureOffsetMs = block[cmdRollCaptureOffset];
    commands.rollLoopOffsetMs = block[cmdRollLoopOffset];
    commands.rhythmWetLevel = block[cmdRhythmWetLevel];
    commands.transDepth = block[cmdTransDepth];

    commands.drumCommonVolume = block[cmdDrumCommonVolume];
    for (int voice = 0; voice < drumVoiceCount; ++voice) {
        DrumCommands& drum = commands.drums[voice];
        drum.type = block[drumWord(cmdDrumType, voice)];
        drum.level = block[drumWord(cmdDrumLevel, voice)];
        drum.mixVolume = block[drumWord(cmdDrumMixVolume, voice)];
    }
}

// Clearing each word as it is read keeps a trigger from firing again when the same snapshot is
// parsed twice. A cleared word reads as `none` or false.
void takeOneFrameWords(EngineCommandBlock& block, Commands& commands) {
    const auto take = [&block](CommandWord word) { return std::exchange(block[word], 0); };

    commands.pulse = decodePulses(take(cmdPulseBits));
    commands.releaseEnd = take(cmdReleaseEnd) == 1;
    commands.rollCommand = static_cast<RollCommand>(take(cmdRollCommand));
    for (int voice = 0; voice < drumVoiceCount; ++voice)
        commands.drums[voice].trigger = static_cast<Trigger>(take(drumWord(cmdDrumTrigger, voice)));
}

}  // namespace

int encodePulses(BeatPulses pulse) {
    return (pulse.half ? halfBeatBit : 0) | (pulse.quarter ? quarterBeatBit : 0) | (pulse.eighth ? eighthBeatBit : 0) |
           (pulse.sixteenth ? sixteenthBeatBit : 0);
}

void ControlBlock::copyTo(EngineCommandBlock& block) const {
    // Starts past `cmdReady`, which is set below and not taken from the shared words. Relaxed
    // loads suffice, as each word stands for itself.
    for (int word = cmdReady + 1; word < commandWordCount; ++word)
        block[word] = words[word].load(std::memory_order_relaxed);
    block[cmdReady] = 1;
}

void parseCommandBlock(EngineCommandBlock& block, Commands& commands) {
    if (std::exchange(block[cmdReady], 0) == 1)
        parseLastingWords(block, commands);
    // Runs without a new snapshot too, so that last frame's pulses and triggers do not linger in
    // `commands`.
    takeOneFrameWords(block, commands);
}
