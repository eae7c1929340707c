/*
 * Plays pads into the overdub loop at chosen ticks and checks when the recorded notes and effects
 * come back. A pass of four beats is 128 ticks, so something recorded at tick 32 returns at 160,
 * 288 and so on. The rig logs the commands of each frame, and the tests read hits, stops and
 * effect changes from that log. Most tests use the fixture, which is already recording when they
 * begin.
 */
#include "tests/engine/pattern/PatternRig.h"

#include <gtest/gtest.h>

namespace {

using enum RhythmType;

struct Overdub : testing::Test {
    PatternRig rig{quarterBeatGrid};

    Overdub() { rig.setOverdub(overdubRecord); }

    // Leaves delete mode switched on; a test that goes on to record must set the overdub mode
    // again.
    void toggleDeleted(int pad) {
        rig.setOverdub(overdubRecord | overdubDeleteBit);
        rig.tap(pad);
        rig.runFrames(3);
    }
};

TEST_F(Overdub, NotesPlayOncePerPassOfFourOrEightBeats) {
    rig.runTo(16).press(hihatPad);
    rig.hold(kickPad, 16, 50);
    rig.release(hihatPad);
    rig.runTo(125).tap(snarePad);
    rig.runTo(512).engine.inputs.loopBeats = 8;
    rig.runTo(720).tap(clapPad);
    rig.runTo(1100);
    // From tick 512 the loop is eight beats long, so the kick at 528 returns at 784, not at 656.
    // The snare tapped at 125 waits for the step at 128 and does not sound twice there.
    EXPECT_EQ(rig.hitTicks(kickVoice), (Ticks{16, 144, 272, 400, 528, 784, 1040}));
    EXPECT_EQ(rig.hitTicks(hihatVoice), rig.hitTicks(kickVoice));
    EXPECT_EQ(rig.hitTicks(snareVoice), (Ticks{128, 256, 384, 512, 768, 1024}));
    EXPECT_EQ(rig.hitTicks(clapVoice), (Ticks{720, 976}));
}

TEST_F(Overdub, ANoteStopsSevenFramesAfterItsHoldButNotBeforeNinety) {
    for (const auto& [voice, heldFrames] : {std::pair{kickVoice, 200}, {snareVoice, 20}}) {
        rig.runTo(32 + 32 * voice).press(padOfVoice(voice));
        rig.runFrames(heldFrames).release(padOfVoice(voice));
    }
    rig.runTo(3 * 128);

    for (const auto& [voice, length] : {std::pair{kickVoice, 207}, {snareVoice, 90}}) {
        std::vector<int> expected = rig.framesWith(voice, Trigger::start);
        ASSERT_EQ(expected.size(), 3u);
        for (int& frame : expected)
            frame += length;
        EXPECT_EQ(rig.framesWith(voice, Trigger::stop), expected);
    }
}

TEST_F(Overdub, ANoteMovedBackToItsStepGrowsByTheTicksMissed) {
    rig.runTo(33).press(kickPad);
    rig.runFrames(100).release(kickPad);
    rig.runTo(256);
    EXPECT_EQ(rig.hitTicks(kickVoice), (Ticks{33, 160}));
    // The live hit sounds at 33 but is recorded on step 32. The last start and stop belong to the
    // replay at 160, which lasts 100 + 46 + 7 = 153 frames.
    EXPECT_EQ(rig.framesWith(kickVoice, Trigger::stop).back() - rig.framesWith(kickVoice, Trigger::start).back(),
              100 + 2 * 23 + 7);
}

TEST_F(Overdub, AnEffectTakesItsHalfBeatsFromTheOthersAndMayCrossTheLoopsEnd) {
    rig.hold(addPad, 96, 160);
    rig.runTo(240).tap(rollPad);
    rig.runTo(340);
    // The add effect covers 96 to 128 and, past the loop's end, 0 to 32. The roll at 240 takes the
    // half beat from 112 to 128, so add resumes at 256 and still ends at 288.
    EXPECT_EQ(rig.changes(cmdRhythmFxType),
              (Levels{effectAt(96, add), effectAt(160, none), effectAt(224, add), effectAt(240, roll),
                      effectAt(252, none), effectAt(256, add), effectAt(288, none)}));
    EXPECT_EQ(rig.runTo(400).ticksWith(cmdRollCommand, RollCommand::recapture), (Ticks{240, 368}));
}

TEST_F(Overdub, LivePlayGoesOverTheLoopAndLeavesNoTrace) {
    rig.hold(addPad, 32, 80);
    rig.runTo(96).tap(kickPad);
    rig.runTo(128).setOverdub(overdubLive);
    rig.runTo(144).tap(kickPad);
    rig.runTo(176).tap(transPad);
    rig.runTo(384);
    // The live kick at 144 does not return at 272. The live trans covers add for the half beat
    // from 176 to 192, and in the next pass add runs from 288 to 336 unbroken.
    EXPECT_EQ(rig.hitTicks(kickVoice), (Ticks{96, 144, 224, 352}));
    EXPECT_EQ(rig.changes(cmdRhythmFxType),
              (Levels{effectAt(32, add), effectAt(80, none), effectAt(160, add), effectAt(176, trans),
                      effectAt(192, add), effectAt(208, none), effectAt(288, add), effectAt(336, none)}));
}

TEST_F(Overdub, DeleteMutesAPadUntilItIsChosenAgainOrRecordsAnew) {
    rig.runTo(32).tap(kickPad);
    rig.runTo(48).tap(snarePad);
    rig.runTo(64);
    toggleDeleted(kickPad);
    EXPECT_EQ(rig.engine.lamp(kickPad), padLampOff);
    EXPECT_EQ(rig.engine.lamp(snarePad), padLampFull);
    EXPECT_EQ(rig.engine.lamp(clapPad), padLampOff);

    rig.runTo(256);
    toggleDeleted(kickPad);
    rig.runTo(300);
    toggleDeleted(kickPad);
    rig.setOverdub(overdubRecord);
    rig.runTo(320).tap(kickPad);
    rig.runTo(512);
    // The kick is muted at 160 and restored in time for 288. Deleted again at 300, its old note
    // would be due at 416, but the new recording replaces it and plays at 320 and 448.
    EXPECT_EQ(rig.hitTicks(kickVoice), (Ticks{32, 288, 320, 448}));
    EXPECT_EQ(rig.hitTicks(snareVoice), (Ticks{48, 176, 304, 432}));
}

TEST_F(Overdub, APadStillDownFromDeleteDoesNotEraseItsLoop) {
    rig.runTo(32).tap(kickPad);
    rig.runTo(64).setOverdub(overdubRecord | overdubDeleteBit);
    // This press marks the loop as deleted. Holding the pad into record mode must not record over
    // it, so choosing the pad again at 100 brings the old note back.
    rig.press(kickPad);
    rig.runTo(70).setOverdub(overdubRecord);
    rig.runTo(90).release(kickPad);
    rig.runTo(100);
    toggleDeleted(kickPad);
    EXPECT_EQ(rig.runTo(256).hitTicks(kickVoice), (Ticks{32, 160}));
}

TEST_F(Overdub, LeavingErasesTheLoop) {
    rig.runTo(32).tap(kickPad);
    rig.runTo(64).setOverdub(overdubOff);
    rig.setOverdub(overdubRecord);
    EXPECT_EQ(rig.runTo(300).hitTicks(kickVoice), Ticks{32});
}

TEST_F(Overdub, WithTheKnobAtOffTheLoopStopsItsDrumsAndOnlyShowsOnTheLamps) {
    rig.runTo(24).press(snarePad);
    // The log has one entry per frame, so its size is the index of the frame that the kick press
    // will fall in.
    const int kickFrame = static_cast<int>(rig.runTo(32).log.size());
    rig.press(kickPad);
    rig.runFrames(10).rotation = noGrid;
    EXPECT_EQ(rig.engine.lamp(kickPad), padLampFull);
    rig.runTo(60);
    EXPECT_EQ(rig.framesWith(snareVoice, Trigger::stop), std::vector{kickFrame + 10});
    EXPECT_EQ(rig.framesWith(kickVoice, Trigger::stop), std::vector{kickFrame + 241}) << "it had only just begun";

    rig.release(kickPad);
    EXPECT_EQ(rig.runTo(150).engine.lamp(kickPad), padLampDim);
    EXPECT_EQ(rig.runTo(165).engine.lamp(kickPad), padLampHalf);
    rig.rotation = beatGrid;
    // The pass at 160 showed on the lamp without a hit; with the grid back, the kick sounds again
    // at 288.
    EXPECT_EQ(rig.runTo(300).hitTicks(kickVoice), (Ticks{32, 288}));
}

TEST(OverdubAfterRelease, AModeChosenRightAfterAResetIsKept) {
    // Built without the fixture, so that the reset is requested before the mode is chosen.
    PatternRig rig(beatGrid);
    rig.engine.inputs.resetCountdown = PatternInputs::resetRequested;
    rig.setOverdub(overdubRecord);
    rig.runTo(32).tap(kickPad);
    EXPECT_EQ(rig.runTo(256).hitTicks(kickVoice), (Ticks{32, 160}));
}

}  // namespace
