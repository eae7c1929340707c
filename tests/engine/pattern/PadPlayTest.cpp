/*
 * Drives the pattern engine with pad presses, knob settings and a reset, and compares what it
 * sends with lists of ticks, levels or frames. A test moves a PatternRig to a tick, queues its
 * input there and runs on, because the queries see only frames that have already run. The expected
 * numbers rest on a beat of 32 ticks, so a half beat is 16 and a quarter beat 8.
 */
#include "tests/engine/pattern/PatternRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enum RhythmType;

TEST(PadPlay, APressJustAfterItsBoundarySoundsAtOnceAndALaterOneWaits) {
    struct Case {
        int tick, framesIntoTick, drumTick, effectTick;
    };
    // Tick 34 in its first frame still counts as just after the boundary at 32. One frame later
    // the drum waits for the quarter beat at 40 and the effect for the half beat at 48. At 41 the
    // two differ, since 40 is a boundary for the drum alone.
    for (const Case& each : {Case{32, 0, 32, 32},
                             {32, 5, 32, 32},
                             {33, 5, 33, 33},
                             {34, 0, 34, 34},
                             {34, 1, 40, 48},
                             {41, 0, 41, 48},
                             {127, 0, 128, 128}}) {
        PatternRig drum(beatGrid), effect(beatGrid);
        drum.runTo(each.tick).runFrames(each.framesIntoTick).tap(clapPad);
        effect.runTo(each.tick).runFrames(each.framesIntoTick).tap(addPad);

        SCOPED_TRACE(testing::Message() << "tick " << each.tick << " + " << each.framesIntoTick);
        EXPECT_EQ(drum.runTo(400).hitTicks(clapVoice), Ticks{each.drumTick});
        // The pad is down for one frame, yet the effect lasts until the next half beat: a start at
        // 33 ends at 33 / 16 * 16 + 16 = 48.
        EXPECT_EQ(effect.runTo(400).changes(cmdRhythmFxType),
                  (Levels{effectAt(each.effectTick, add), effectAt(each.effectTick / 16 * 16 + 16, none)}));
    }
}

TEST(PadPlay, ASecondPressOnTheHeelsOfAHitIsNotStruck) {
    PatternRig rig(beatGrid);
    rig.runTo(32).tap(kickPad);
    rig.runTo(33).tap(kickPad);
    rig.runTo(41).tap(kickPad);
    EXPECT_EQ(rig.runTo(100).hitTicks(kickVoice), (Ticks{32, 41}));
}

TEST(PadPlay, OfTwoHeldPadsOnlyTheHigherPlays) {
    PatternRig rig(quarterBeatGrid);
    rig.runTo(32).press(kickPad);
    rig.hold(hihatPad, 42, 60);
    rig.runTo(100);
    // The kick pad is still down when the hi-hat is let go at 60, yet it is not struck again by
    // tick 100.
    EXPECT_EQ(rig.hitTicks(kickVoice), (Ticks{32, 40}));
    EXPECT_EQ(rig.hitTicks(hihatVoice), (Ticks{42, 48, 56}));
    EXPECT_EQ(rig.engine.lamp(kickPad), padLampFull);
}

TEST(PadPlay, PushingTheKnobAddsSofterRepeats) {
    struct Case {
        int rotation, push;
        Levels expected;
    };
    // The repeats stay within one step of the grid after the hit: before 64 for the beat, 56 for
    // three quarters, 48 for the half and 40 for the quarter beat.
    const Case cases[] = {
        {beatGrid, 3, {{32, 255}}},
        {beatGrid, 4, {{32, 255}, {48, 242}}},
        {beatGrid, 165, {{32, 255}, {40, 249}, {48, 251}}},
        {threeQuarterGrid, 255, {{32, 255}, {40, 252}, {48, 249}, {52, 246}}},
        {halfBeatGrid, 185, {{32, 255}, {36, 255}, {40, 249}}},
        {quarterBeatGrid, 254, {{32, 255}, {34, 252}, {36, 249}, {38, 245}}},
        {quarterBeatGrid, 255, {{32, 255}, {34, 255}, {36, 255}, {38, 255}}},
    };
    for (const Case& each : cases) {
        PatternRig rig(each.rotation, each.push);
        rig.runTo(32).tap(snarePad);
        EXPECT_EQ(rig.runTo(100).hits(snareVoice), each.expected) << each.rotation << ", " << each.push;
        EXPECT_EQ(rig.ticksWith(snareVoice, Trigger::stop), Ticks{});
    }
}

TEST(PadPlay, RepeatsKeepTheirPlacesAfterALateStartAndGiveWayToADelay) {
    // Repeats count from the boundary at 32, not from the press at 33. The effect pressed at 44
    // begins at 48, where a repeat still sounds; only the add pad drops the one at 56.
    for (const auto& [effectPad, expected] :
         {std::pair{transPad, Ticks{33, 40, 48, 56}}, {addPad, Ticks{33, 40, 48}}}) {
        PatternRig rig(beatGrid, 255);
        rig.runTo(33).tap(snarePad);
        rig.runTo(44).press(effectPad);
        EXPECT_EQ(rig.runTo(100).hitTicks(snareVoice), expected);
    }
}

TEST(PadPlay, RollCapturesOnceThenJumpsAtTheLevelOfEachRepeat) {
    PatternRig rig(beatGrid, 215);
    rig.hold(rollPad, 32, 70);
    rig.runTo(100);
    EXPECT_EQ(rig.changes(cmdRhythmFxType), (Levels{effectAt(32, roll), effectAt(72, none)}));
    EXPECT_EQ(rig.ticksWith(cmdRollCommand, RollCommand::recapture), Ticks{32});
    EXPECT_EQ(rig.ticksWith(cmdRollCommand, RollCommand::jumpToLoopStart), (Ticks{40, 48, 56, 64}));
    EXPECT_EQ(rig.changes(cmdRhythmWetLevel), (Levels{{32, 255}, {40, 114}, {48, 50}, {56, 7}, {64, 255}}));
    // A stop goes out in each frame without an effect, so there are stops before the press as well
    // as after the release.
    EXPECT_EQ(rig.framesWith(cmdRollCommand, RollCommand::stop), rig.framesWith(cmdRhythmFxType, none));
}

TEST(PadPlay, RollStopsOnceWhenTheKnobReturnsToOff) {
    PatternRig rig(21);
    rig.runTo(32).press(rollPad);
    rig.runTo(50).rotation = noGrid;
    rig.runTo(100);
    EXPECT_EQ(rig.changes(cmdRhythmWetLevel), (Levels{{32, 127}, {50, 0}}));
    const Ticks stops = rig.ticksWith(cmdRollCommand, RollCommand::stop);
    // The search needs sorted ticks, which the log gives, and skips the stops sent before the
    // press. A second frame with a stop would add a second entry, even within tick 50.
    EXPECT_EQ(Ticks(std::ranges::lower_bound(stops, 32), stops.end()), Ticks{50});
    EXPECT_EQ(rig.engine.lamp(rollPad), padLampBlinking);
}

TEST(PadPlay, TransPlaysTheFigureOfItsZone) {
    struct Case {
        int rotation, push;
        Levels depths;
    };
    const Case cases[] = {
        {beatGrid, 0, {{32, 100}, {48, 0}, {63, 100}}},
        {21, 0, {{32, 100}, {48, 50}, {63, 100}}},
        {beatGrid, 80, {{32, 100}, {44, 72}, {48, 18}, {52, 0}, {56, 18}, {60, 0}, {63, 100}}},
        {threeQuarterGrid, 255, {{32, 100}, {44, 0}, {48, 100}, {52, 0}, {56, 100}}},
        {halfBeatGrid, 0, {{32, 100}, {40, 0}, {48, 100}, {56, 0}, {64, 100}}},
        {quarterBeatGrid, 80, {{32, 100}, {34, 72}, {36, 18}, {38, 0}, {40, 100}}},
    };
    for (const Case& each : cases) {
        PatternRig rig(each.rotation, each.push);
        rig.runTo(32).press(transPad);
        // The figure goes round while the pad is held, so the run ends one tick after the last
        // expected change.
        EXPECT_EQ(rig.runTo(each.depths.back().tick + 1).changes(cmdTransDepth), each.depths) << each.rotation;
    }
}

TEST(PadPlay, AResetStopsTheDrumsForFiveFramesAndForgetsWhatWasToCome) {
    PatternRig rig(beatGrid, 255);
    rig.runTo(32).tap(kickPad);
    rig.runTo(36).tap(offsetPad);
    // The size of the log is the index of the next frame, the first to see the request.
    const int frame = static_cast<int>(rig.runTo(38).log.size());
    rig.engine.inputs.resetCountdown = PatternInputs::resetRequested;
    rig.runTo(200);

    for (const DrumVoice voice : {kickVoice, cymbalVoice})
        EXPECT_EQ(rig.framesWith(voice, Trigger::stop),
                  (std::vector{frame, frame + 1, frame + 2, frame + 3, frame + 4}));
    // Without the reset, repeats would follow at 40, 48 and 56, and the effect tapped at 36 would
    // begin at 48.
    EXPECT_EQ(rig.hitTicks(kickVoice), Ticks{32});
    EXPECT_EQ(rig.changes(cmdRhythmFxType), Levels{});
}

}  // namespace
