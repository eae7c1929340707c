#pragma once

#include "tests/engine/EngineRig.h"

inline constexpr int fadeSamples = rampFrames * frameSize;

/// An engine whose rhythm effect has been faded in, fully wet.
struct RhythmRig : EngineRig {
    explicit RhythmRig(RhythmType type, int zone = 1, int push = 0, double tempo = 120.0) : EngineRig(tempo) {
        commands.rhythmFxType = type;
        commands.rhythmKnobZone = zone;
        commands.rhythmKnobRot = 100;
        commands.rhythmKnobPush = push;
        commands.rhythmWetLevel = 255;
        commands.transDepth = 100;
        runSilence(settlingFrames);
    }

    static constexpr int settlingFrames = 2 * rampFrames;
};

/// Each sample tells its own position, so that the output tells where it was read from.
struct TimeCode {
    static constexpr float perSample = 1.0f / (1 << 20);

    int next = 0;

    Signal take(int length) {
        Signal signal(length);
        for (float& sample : signal)
            sample = static_cast<float>(next++) * perSample;
        return signal;
    }

    static int read(float sample) { return static_cast<int>(std::lround(sample / perSample)); }
};
