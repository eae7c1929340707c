/*
 * Tests the rhythm effects on sound, first alone and then played by the pattern engine.
 * RhythmTypeChange watches how one effect gives way to another, using a shut Trans so that the
 * output shows the progress of the fade. RhythmSection hooks into PatternRig's afterFrame: each
 * pattern frame is turned into commands, run through the effects and added to output, so that a
 * tick of the pattern can be found again as a stretch of samples. The last test plays it at
 * random.
 */
#include "tests/engine/pattern/PatternRig.h"
#include "tests/engine/rhythm/RhythmRig.h"

#include <gtest/gtest.h>

namespace {

/// A shut Trans leaves only the dry share of the crossfade to be heard.
struct RhythmTypeChange : testing::Test {
    RhythmRig rig{RhythmType::trans};

    RhythmTypeChange() {
        rig.commands.transDepth = 0;
        // Lets the depth finish its ramp to 0 first, or the tests would begin with a Trans that is
        // still partly open.
        rig.runSilence(rampFrames);
    }

    Signal request(RhythmType type, int frames) {
        rig.commands.rhythmFxType = type;
        return rig.run(steady(0.5f, frames * frameSize));
    }
};

TEST_F(RhythmTypeChange, FadesToTheDrySignalAndIsBusyUntilTheSecondFadeEnds) {
    const Signal fade = request(RhythmType::none, 9);
    for (int i = 0; i < std::ssize(fade); ++i)
        ASSERT_NEAR(fade[i], 0.5 * std::min((i + 1.0) / fadeSamples, 1.0), 1e-5) << "sample " << i;
    // Nine frames in, the output has long been dry, but the change is not over; it takes the
    // tenth.
    EXPECT_TRUE(rig.engine.rhythm.isBusy());
    request(RhythmType::none, 1);
    EXPECT_FALSE(rig.engine.rhythm.isBusy());

    const Signal noise = whiteNoise(0.9f, 960);
    EXPECT_EQ(rig.run(noise), noise);
}

TEST_F(RhythmTypeChange, TheNewestRequestIsTakenWheneverItComes) {
    // The counts run from 1 to one past the ten frames that a change takes, so the second request
    // meets each stage of the first. The 20 frames bring the rig back to a settled Trans for the
    // next round.
    for (int frames = 1; frames <= 11; ++frames) {
        request(RhythmType::add, frames);
        EXPECT_EQ(request(RhythmType::trans, 20).back(), 0.0f) << "after " << frames << " frames";
    }
}

TEST_F(RhythmTypeChange, WaitsForASignalFlowSwitch) {
    rig.commands.chainOrder = ChainOrder::sceneFirst;
    // Without the switch, the dry signal would have faded in within these ten frames.
    EXPECT_EQ(peak(request(RhythmType::none, 10)), 0.0f);
    EXPECT_NEAR(request(RhythmType::none, 5).back(), 0.5f, 1e-5);
}

/// The pattern engine playing the effect engine, as the processor joins them.
struct RhythmSection : PatternRig {
    EngineRig rig;
    std::function<float(int)> input = [](int) { return 0.0f; };
    Signal output;

    explicit RhythmSection(int knobRot, int knobPush = 0) : PatternRig(knobRot, knobPush) {
        block.set(cmdDrumCommonVolume, 32);
        for (int voice = 0; voice < drumVoiceCount; ++voice)
            block.set(drumWord(cmdDrumMixVolume, voice), 240);
        // Captures this, so a copied or moved section would go on rendering into the old object.
        afterFrame = [this] { render(); };
    }

    void render() {
        // These pulses are those of the logged frame, as afterFrame runs before the clock
        // advances.
        block.set(cmdPulseBits, encodePulses(clock.pulses()));
        block.set(cmdBeatPeriodMs, static_cast<int>(60000.0 / bpm));
        block.set(cmdRhythmKnobZone, mapControls(rotation, push).zone);
        block.set(cmdRhythmKnobRot, rotation);
        block.set(cmdRhythmKnobPush, push);
        block.copyTo(rig.engine.commandBlock);
        parseCommandBlock(rig.engine.commandBlock, rig.commands);

        Frame frame;
        // The size of output is the time of the frame's first sample, so the frame has to be
        // filled completely before anything is appended.
        for (int i = 0; i < frameSize; ++i)
            frame[i] = bothChannels(input(static_cast<int>(output.size()) + i));
        runRhythmEffects(rig.engine.rhythm, rig.commands, rig.engine.flow, rig.engine.memory.sampleData, frame);
        for (const Stereo sample : frame)
            output.push_back(sample.left);
    }

    /// At 120 BPM.
    static constexpr int samplesPerTick = 750;

    SignalView heard(int fromTick, int ticks) const {
        return slice(output, fromTick * samplesPerTick, ticks * samplesPerTick);
    }
};

TEST(RhythmSection, AnOverdubbedDrumSoundsOnEveryPassWithItsRepeat13DecibelsDown) {
    RhythmSection section(beatGrid, 4);
    section.setOverdub(overdubRecord);
    section.runTo(32).tap(kickPad);
    section.runTo(3 * 128);

    const float level = peak(section.heard(32, 4));
    EXPECT_GT(level, 0.05f);
    // The loop is 128 ticks, or four beats, long. The pad is tapped in the first pass only; the
    // other two play what was recorded.
    for (const int pass : {0, 128, 256}) {
        EXPECT_EQ(peak(section.heard(pass, 31)), 0.0f);
        EXPECT_FLOAT_EQ(peak(section.heard(pass + 32, 4)), level);
        EXPECT_EQ(peak(section.heard(pass + 37, 10)), 0.0f);
        // A push of 4 sends the repeat at level 242 instead of 255, and these 13 steps are heard
        // as 13 decibels.
        EXPECT_NEAR(decibels(peak(section.heard(pass + 48, 4)) / level), -13.0, 0.01);
    }
}

TEST(RhythmSection, TheDrumsFeedTheEffect) {
    RhythmSection section(beatGrid);
    section.setOverdub(overdubLive);
    section.runTo(16).press(addPad);
    section.runTo(32).tap(hihatPad);
    section.runTo(64);
    // The input is silent, so what sounds at 48 is the hi-hat, half a beat later. 0.7079 is 3
    // decibels down.
    EXPECT_NEAR(rms(section.heard(48, 8)) / rms(section.heard(32, 8)), 0.8 * 0.7079, 0.01);
}

TEST(RhythmSection, RollLoopsTheHalfBeatOnWhichItWasPressed) {
    RhythmSection section(halfBeatGrid);
    section.input = [](int time) { return static_cast<float>(time) * TimeCode::perSample; };
    section.hold(rollPad, 32, 96);
    section.runTo(112);

    // The input carries its own time, so reading a sample shows when it was recorded, and the
    // difference is how far it lags behind.
    const auto lateness = [&](int tick) {
        return tick * RhythmSection::samplesPerTick - TimeCode::read(section.heard(tick, 1)[0]);
    };
    EXPECT_EQ(lateness(40), 0);
    // Each round replays the 12000 samples from 32 to 48, so at 56, 72 and 88 the sound of tick 40
    // is heard again, 1, 2 and 3 half beats late.
    for (const int pass : {1, 2, 3})
        EXPECT_NEAR(lateness(40 + 16 * pass), pass * milliseconds(250) + fadeSamples, frameSize);
    EXPECT_EQ(lateness(104), 0);
}

TEST(RhythmSection, TransShutsTheSecondHalfOfEachBeat) {
    RhythmSection section(beatGrid);
    section.input = [](int) { return 0.5f; };
    section.hold(transPad, 32, 96);
    section.runTo(128);
    for (const int start : {32, 64}) {
        // The stretches leave out a tick or more around each change, where the depth is still
        // moving. The shut one ends at 30 because Trans opens again at 31, a tick before the next
        // beat.
        EXPECT_FLOAT_EQ(static_cast<float>(rms(section.heard(start + 1, 14))), 0.5f);
        EXPECT_EQ(peak(section.heard(start + 17, 13)), 0.0f);
    }
    EXPECT_EQ(rms(section.heard(97, 30)), 0.5);
}

// Makes one random move, then runs 1 to 60 frames. The engine and the remainder give the same
// moves for a seed on any platform; one more draw in between would change all that follow.
void playAtRandom(RhythmSection& section, std::minstd_rand& random) {
    const auto below = [&random](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    const auto oneIn = [&below](int chances) { return below(chances) == 0; };
    // The range reaches past both ends before it is clamped, so about one draw in six gives
    // exactly 0 and as many give 255. The tempo below is drawn in the same way.
    const auto knob = [&] { return std::clamp(below(380) - 60, 0, 255); };

    oneIn(3) ? section.press(below(rhythmPadCount)) : section.release(below(rhythmPadCount));
    if (oneIn(6))
        section.rotation = knob();
    if (oneIn(6))
        section.push = knob();
    if (oneIn(60))
        section.engine.inputs.overdubQueue.push(below(8));
    if (oneIn(40))
        section.engine.inputs.loopBeats = oneIn(2) ? 4 : 8;
    if (oneIn(200))
        section.engine.inputs.resetCountdown = PatternInputs::resetRequested;
    if (oneIn(40))
        section.clock.setNudge(below(20000) - 10000);
    if (oneIn(40))
        section.bpm = std::clamp(below(1400) - 200.0, 40.0, 999.99);
    if (oneIn(20))
        section.clock.syncToHost(true, below(10000) * 0.01 - 10.0);
    section.runFrames(1 + below(oneIn(2) ? 3 : 60));
}

TEST(RhythmSection, RandomPlayStaysFiniteAndInBounds) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        RhythmSection section(halfBeatGrid);
        std::minstd_rand random(seed);
        section.input = [noise = whiteNoise(0.25f, 4801, seed)](int time) { return noise[time % 4801]; };
        for (int move = 0; move < 2500; ++move)
            playAtRandom(section, random);

        EXPECT_TRUE(isFinite(section.output)) << "seed " << seed;
        EXPECT_LT(peak(section.output), 4.0f) << "seed " << seed;
        // A type that never played would leave the checks above without meaning for it.
        for (int type = 0; type <= effectPadCount; ++type)
            EXPECT_FALSE(section.framesWith(cmdRhythmFxType, type).empty()) << "type " << type << " never played";
    }
}

}  // namespace
