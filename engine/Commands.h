#pragma once

#include <array>
#include <cstdint>

enum class ChainOrder : std::uint16_t { rhythmFirst, sceneFirst };

/// A scene pad's key (1..10) plus ten for each type above the first.
enum class SceneType : std::uint16_t {
    none = 0,
    mod = 1,
    echo = 2,
    noise = 3,
    spiralUp = 4,
    reverbUp = 5,
    hpf = 6,
    lpf = 7,
    zip = 8,
    spiralDown = 9,
    reverbDown = 10,
    modType2 = 11,
    echoType2 = 12,
    noiseType2 = 13,
    spiralUpType2 = 14,
    reverbUpType2 = 15,
    hpfType2 = 16,
    lpfType2 = 17,
    zipType2 = 18,
    spiralDownType2 = 19,
    reverbDownType2 = 20,
    noiseType3 = 23,
    noiseType4 = 33,
};

enum class ReleaseType : std::uint16_t { none, echo, vinylBrake, backSpin };

enum class RhythmType : std::uint16_t { none, roll, trans, add, revDelay, offset };

enum class RollCommand : std::uint16_t {
    none = 0,
    start = 1,
    fadeIn = 34,
    jumpToLoopStart = 68,
    recapture = 69,
    stop = 85,
};

enum class Trigger : std::uint16_t { none = 0, start = 1, stop = 85 };

/// Indexes every per-voice array.
enum DrumVoice { kickVoice, snareVoice, clapVoice, hihatVoice, cymbalVoice, drumVoiceCount };

/// Each is true for the one frame in which that division of the beat begins.
struct BeatPulses {
    bool half = false;
    bool quarter = false;
    bool eighth = false;
    bool sixteenth = false;
};

struct DrumCommands {
    int type = 0;                     // 0..5
    Trigger trigger = Trigger::none;  // for this frame only
    int level = 0;                    // of the hit, an index into decibelTable
    int mixVolume = 0;                // of the voice, an index into decibelTable
};

/// What the engine is to do in this frame: the command block, parsed. Knob positions are 0..255.
struct Commands {
    BeatPulses pulse;
    int beatPeriodMs = 500;  // 60..1500
    ChainOrder chainOrder = ChainOrder::rhythmFirst;

    SceneType sceneType = SceneType::none;
    int sceneKnobRot = 0;
    int sceneKnobPush = 0;
    bool addFxOn = false;
    int addFxPeriodMs = 500;  // 1..1500
    int noiseLevel = 0;       // 0..255

    ReleaseType releaseType = ReleaseType::none;
    bool releaseOn = false;
    int releaseBeatMs = 500;   // 60..1500
    bool releaseEnd = false;   // for the one frame after the release button was let go
    int releaseBeatIndex = 0;  // 0..8

    int rhythmKnobZone = 0;  // 0..4
    RhythmType rhythmFxType = RhythmType::none;
    int rhythmKnobRot = 0;
    int rhythmKnobPush = 0;
    RollCommand rollCommand = RollCommand::none;  // for this frame only
    int rollCaptureOffsetMs = 0;
    int rollLoopOffsetMs = 0;
    int rhythmWetLevel = 0;  // 0..255
    int transDepth = 0;      // percent

    int drumCommonVolume = 0;  // 0..255
    std::array<DrumCommands, drumVoiceCount> drums;
};
