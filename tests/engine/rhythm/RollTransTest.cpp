/*
 * Records a `TimeCode` into the roll loop and reads back from the output which recorded sample is
 * heard, then checks the gains of the loop, the input and the `trans` gate on steady levels. The
 * roll tests share one running time code, so `code.next` before a command is the position of the
 * first sample sent with it. Commands act in order: a recapture fills the loop, and a jump then
 * plays it from its start.
 */
#include "tests/engine/rhythm/RhythmRig.h"

#include <gtest/gtest.h>

namespace {

constexpr int rollLength = milliseconds(2048);

// A jump in a sounding loop first fades out for 160 samples, so what is heard at sample 600 lies
// 440 into the loop; `loopStart` subtracts that. It also uses up 640 samples of `code`, so a test
// must note `code.next` beforehand.
struct RollTest : testing::Test {
    RhythmRig rig{RhythmType::roll};
    TimeCode code;

    RollTest() { send(RollCommand::stop, 3200); }

    Signal send(RollCommand command, int length) {
        rig.commands.rollCommand = command;
        return rig.run(code.take(length));
    }

    /// Where the loop starts, going by what is heard once a jump is over.
    int loopStart() { return TimeCode::read(send(RollCommand::jumpToLoopStart, 640)[600]) - (600 - fadeSamples); }
};

TEST_F(RollTest, TheFirstPassIsTheInputAndEachJumpReturnsToItsStart) {
    // A copy, so that taking the same samples again for comparison leaves `code` where it is.
    TimeCode input = code;
    const int start = code.next;
    EXPECT_EQ(send(RollCommand::recapture, 4800), input.take(4800));
    EXPECT_EQ(loopStart(), start);

    const Signal second = send(RollCommand::jumpToLoopStart, 960);
    for (int i = 0; i < 960; ++i) {
        // Until the fade-out ends, the previous pass goes on: it has played 640 samples, 160 of
        // them before its own jump, so sample 0 reads start + 480. Sample 160 reads `start` again.
        const int position = start + (i < fadeSamples ? 640 + i : i) - fadeSamples;
        const double fade = std::min(std::abs(i + 1 - fadeSamples) / double{fadeSamples}, 1.0);
        ASSERT_NEAR(second[i], position * TimeCode::perSample * fade, 1e-7) << "sample " << i;
    }
}

TEST_F(RollTest, AStoppedLoopStaysSilentAndAJumpBringsItBackAtOnce) {
    const int start = code.next;
    send(RollCommand::recapture, 4800);
    EXPECT_EQ(peak(slice(send(RollCommand::stop, 960), 2 * fadeSamples, 640)), 0.0f);
    // With nothing sounding there is no fade-out to wait for, so the loop starts with the
    // command's first sample.
    EXPECT_EQ(TimeCode::read(send(RollCommand::jumpToLoopStart, 320)[fadeSamples]), start + fadeSamples);
}

TEST_F(RollTest, RecordingEndsWithTheBufferAndPlaybackWraps) {
    const int start = code.next;
    send(RollCommand::recapture, rollLength + 9600);
    const Signal loop = send(RollCommand::jumpToLoopStart, rollLength + 960);
    EXPECT_EQ(TimeCode::read(loop[fadeSamples + rollLength - 1]), start + rollLength - 1);
    EXPECT_EQ(TimeCode::read(loop[fadeSamples + rollLength]), start);
}

TEST_F(RollTest, ARecaptureOfASoundingLoopRecordsAnewHoweverFullTheBufferIs) {
    // Fading out takes 160 samples: the first loop is far from full then, the second fills up
    // during the fade, and the third was full before it.
    for (const int recorded : {4800, rollLength - 64, rollLength + 4800}) {
        send(RollCommand::start, recorded);
        const int lastFrameOfFade = code.next + fadeSamples - frameSize;
        send(RollCommand::recapture, 4800);
        EXPECT_EQ(loopStart(), lastFrameOfFade) << recorded;
    }
}

TEST_F(RollTest, TheOffsetsMoveTheCaptureBackAndTheLoopsStartOn) {
    rig.commands.rollCaptureOffsetMs = 50;
    rig.commands.rollLoopOffsetMs = 7;
    const int start = code.next;
    send(RollCommand::recapture, 4800);
    // Recording starts 50 ms before the command and the loop 7 ms into that, 43 ms or 2,064
    // samples back in all.
    EXPECT_EQ(loopStart(), start - milliseconds(50 - 7));
}

TEST_F(RollTest, TheLoopRisesEarlyAndTheInputFallsLate) {
    rig.commands.rollCommand = RollCommand::recapture;
    // The loop holds sound on the left alone and the input below has it on the right alone, so
    // each channel shows one gain. At level 51, a share of 0.2, the loop is at 0.36 and the input
    // still at 0.96.
    rig.run(steady(0.5f, 9600), silence(9600));
    rig.commands.rollCommand = RollCommand::jumpToLoopStart;
    for (const int level : {0, 51, 128, 255}) {
        rig.commands.rhythmWetLevel = level;
        const StereoSignal output = rig.run(silence(640), steady(0.5f, 640));
        const double share = level / 255.0;
        EXPECT_NEAR(output.left.back(), 0.5 * (1.0 - std::pow(1.0 - share, 2)), 1e-6) << level;
        EXPECT_NEAR(output.right.back(), 0.5 * (1.0 - share * share), 1e-6) << level;
    }
}

TEST(Trans, TheGateReachesEachDepthInFiveFrames) {
    RhythmRig rig(RhythmType::trans);
    EXPECT_EQ(rig.run(steady(0.5f, 320)), steady(0.5f, 320));

    rig.commands.transDepth = 0;
    const Signal closing = rig.run(steady(1.0f, 320));
    for (int i = 0; i < fadeSamples; ++i)
        ASSERT_NEAR(closing[i], 1.0 - (i + 1.0) / fadeSamples, 1e-5) << "sample " << i;
    EXPECT_EQ(peak(slice(closing, fadeSamples, fadeSamples)), 0.0f);
}

TEST(Trans, TheWetLevelBringsTheGateInBetweenFiveAndFifteen) {
    RhythmRig rig(RhythmType::trans);
    rig.commands.transDepth = 20;
    // The gate's share is (level - 5) / 10, held between 0 and 1. At level 6 it is 0.1, and a
    // depth of 20 percent takes 0.8 × 0.1 off, leaving 0.92.
    for (const auto& [level, gain] : {std::pair{0, 1.0}, {4, 1.0}, {6, 0.92}, {10, 0.6}, {15, 0.2}, {255, 0.2}}) {
        rig.commands.rhythmWetLevel = level;
        EXPECT_NEAR(rig.run(steady(0.5f, 320)).back(), 0.5 * gain, 1e-6) << level;
    }
}

}  // namespace
