#pragma once

#include "engine/drums/DrumKit.h"
#include "tests/support/Signals.h"

/// The drum kit alone, with every voice set to one type and its gains at rest. Hits have the full level and a mix gain
/// of 2. Triggers hold for the first frame of the next `run`.
struct KitRig {
    static constexpr float mixGain = 2.0f;

    DrumKit kit;
    Commands commands;
    const SampleData* sampleData = &builtInSampleData();

    explicit KitRig(int type) {
        commands.drumCommonVolume = 255;
        commands.drums.fill({.type = type, .level = 255, .mixVolume = 240});
        run(rampFrames);
    }

    bool isSounding(DrumVoice voice) const { return kit.channels[voice].hit.has_value(); }

    /// Returns the left channel, without the mix gain.
    Signal run(int frames) {
        Signal output;
        while (frames-- > 0) {
            Frame frame{};
            runDrumKit(kit, commands, *sampleData);
            addDrumVoices(kit, frame);
            for (const Stereo sample : frame)
                output.push_back(sample.left / mixGain);
            for (DrumCommands& drum : commands.drums)
                drum.trigger = Trigger::none;
        }
        return output;
    }

    Signal play(DrumVoice voice, Trigger trigger, int frames) {
        commands.drums[voice].trigger = trigger;
        return run(frames);
    }

    /// One hit from its start to its end, or to ten seconds.
    Signal playWholeHit(DrumVoice voice) {
        Signal output = play(voice, Trigger::start, 1);
        while (isSounding(voice) && std::ssize(output) < milliseconds(10'000))
            std::ranges::copy(run(1), std::back_inserter(output));
        return output;
    }
};
