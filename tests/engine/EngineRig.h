#pragma once

#include "engine/BeatClock.h"
#include "engine/EngineState.h"
#include "tests/support/Signals.h"

#include <memory>

struct StereoSignal {
    Signal left, right;
};

/// The engine with its beat clock, past the frame that loads the samples. A test writes `commands` directly; those
/// that last one frame hold for the first frame of the next `run`. The clock starts on a beat with the first frame.
class EngineRig {
public:
    explicit EngineRig(double tempo = 120.0) {
        resetEngine(engine);
        Frame unused;
        runEngineFrame(engine, {}, unused);
        setTempo(tempo);
    }

    void setTempo(double newBpm) {
        bpm = newBpm;
        clock.syncToHost(false, 0.0);
        commands.beatPeriodMs = commands.releaseBeatMs = static_cast<int>(60.0 / bpm * 1000.0);
    }

    /// Lengths are rounded down to whole frames.
    StereoSignal run(const Signal& left, const Signal& right) {
        StereoSignal result;
        for (std::size_t start = 0; start + frameSize <= left.size(); start += frameSize) {
            Frame frame;
            for (int i = 0; i < frameSize; ++i)
                frame[i] = {left[start + i], right[start + i]};
            for (const Stereo sample : runFrame(frame)) {
                result.left.push_back(sample.left);
                result.right.push_back(sample.right);
            }
        }
        return result;
    }

    /// Feeds both channels and returns the left.
    Signal run(const Signal& input) { return run(input, input).left; }

    Signal runSilence(int frames) { return run(silence(frames * frameSize)); }

    Frame runFrame(const Frame& input) {
        clock.advanceFrame(bpm);
        EngineCommandBlock& block = engine.commandBlock;
        block[cmdPulseBits] = static_cast<std::uint16_t>(encodePulses(clock.pulses()));
        block[cmdReleaseEnd] = commands.releaseEnd;
        block[cmdRollCommand] = static_cast<std::uint16_t>(commands.rollCommand);
        for (int voice = 0; voice < drumVoiceCount; ++voice)
            block[drumWord(cmdDrumTrigger, voice)] = static_cast<std::uint16_t>(commands.drums[voice].trigger);

        Frame output;
        runEngineFrame(engine, input, output);

        commands.releaseEnd = false;
        commands.rollCommand = RollCommand::none;
        for (DrumCommands& drum : commands.drums)
            drum.trigger = Trigger::none;
        return output;
    }

private:
    std::unique_ptr<EngineState> storage = std::make_unique<EngineState>();
    BeatClock clock;
    double bpm = 0.0;

public:
    EngineState& engine = *storage;
    Commands& commands = engine.commands;
};
