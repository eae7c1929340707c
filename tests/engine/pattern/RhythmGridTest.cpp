/*
 * Checks how the knob chooses a grid, and when that grid starts, restarts and ends while a pad is
 * held. Most of it goes through PatternRig, which turns the knob by assigning rotation between
 * frames and reads the struck ticks from the log. The sweep test instead calls runModeMachine on a
 * bare RhythmGrid, whose state carries over from one call to the next.
 */
#include "tests/engine/pattern/PatternRig.h"

#include <gtest/gtest.h>

namespace {

TEST(RhythmKnob, ZonesAndLevelsChangeAtTheirThresholds) {
    // The pairs stand on both sides of each edge, such as 5 and 6 or 90 and 91, so an edge that
    // moves by one step fails.
    for (const auto& [rotation, zone] :
         {std::pair{0, 0}, {5, 0}, {6, 1}, {90, 1}, {91, 2}, {168, 2}, {169, 3}, {247, 3}, {248, 4}, {255, 4}})
        EXPECT_EQ(mapControls(rotation, 0).zone, zone) << rotation;
    for (const auto& [push, level] : {std::pair{3, 0}, {4, 1}, {41, 1}, {42, 2}, {155, 5}, {254, 14}, {255, 15}})
        EXPECT_EQ(mapControls(0, push).levelIndex, level) << push;
    for (const auto& [rotation, scale] : {std::pair{0, 0}, {11, 0}, {12, 1}, {30, 19}, {31, 20}, {255, 20}})
        EXPECT_EQ(mapControls(rotation, 0).wetScale, scale) << rotation;
}

TEST(RhythmGrid, AHeldPadIsStruckOnTheGridOfEachZoneAtAnyTempo) {
    const std::pair<int, Ticks> cases[] = {{noGrid, {}},
                                           {beatGrid, {40, 72, 104}},
                                           {threeQuarterGrid, {40, 64, 88}},
                                           {halfBeatGrid, {40, 56, 72, 88, 104}},
                                           {quarterBeatGrid, {40, 48, 56, 64, 72, 80, 88, 96, 104}}};
    for (const double bpm : {40.0, 120.0, 999.99})
        for (const auto& [rotation, expected] : cases) {
            PatternRig rig(rotation);
            rig.bpm = bpm;
            // The grid counts from the press and not from the clock's beats: 40, 72, 104 rather
            // than 64, 96. The release at 106 comes before any grid's next step.
            rig.hold(kickPad, 40, 106);
            EXPECT_EQ(rig.runTo(400).hitTicks(kickVoice), expected) << rotation << " at " << bpm << " BPM";
        }
}

// A press a tick after its boundary sounds at once. Its repeats then keep to a grid: an instrument's to the quarter
// beat that it was pressed on, an effect's to the knob's grid of the clock's cycle. The cycle is 16 beats ahead of the
// clock, which moves the 3/4-beat grid to ticks 16, 40, 64, ... of the beat clock.
TEST(RhythmGrid, APadPressedJustAfterItsBoundaryJoinsAGridAtOnce) {
    // Sixteen beats are 512 ticks, and 512 + 16 = 528 is a multiple of 24, which is why the
    // 3/4-beat grid meets the beat clock at 16. For the drum, the same grid counts from 40: 64,
    // 88.
    struct Case {
        int rotation, pad;
        Ticks expected;
    };
    const Case cases[] = {
        {beatGrid, kickPad, {41, 72, 104}},
        {threeQuarterGrid, kickPad, {41, 64, 88}},
        {beatGrid, rollPad, {49, 64, 96}},
        {threeQuarterGrid, rollPad, {49, 64, 88}},
    };
    for (const Case& each : cases) {
        PatternRig rig(each.rotation);
        rig.hold(each.pad, each.pad == kickPad ? 41 : 49, 110);
        rig.runTo(120);

        Ticks hits = rig.hitTicks(kickVoice);
        if (each.pad == rollPad) {
            hits = rig.ticksWith(cmdRollCommand, RollCommand::recapture);
            const Ticks jumps = rig.ticksWith(cmdRollCommand, RollCommand::jumpToLoopStart);
            // Appending keeps the ticks in order, as the one recapture comes at the press, ahead
            // of the jumps.
            hits.insert(hits.end(), jumps.begin(), jumps.end());
        }
        EXPECT_EQ(hits, each.expected) << "pad " << each.pad << ", knob " << each.rotation;
    }
}

TEST(RhythmGrid, StartsOnAHalfBeatAndEndsOnAQuarterBeat) {
    PatternRig rig(noGrid);
    rig.runTo(8).press(snarePad);
    // The quarter beat at 40 passes without a hit although the knob is already on the finest grid;
    // the start waits for the half beat at 48.
    rig.runTo(35).rotation = quarterBeatGrid;
    rig.runTo(66).rotation = noGrid;
    EXPECT_EQ(rig.runTo(200).hitTicks(snareVoice), (Ticks{48, 56, 64}));
}

TEST(RhythmGrid, AFlickOfTheKnobStrikesOnce) {
    PatternRig rig(noGrid);
    rig.runTo(8).press(snarePad);
    rig.runTo(35).rotation = beatGrid;
    // Off again ten ticks before the start, yet the strike at 48 still comes. In the next test the
    // knob goes off in the very frame of the start, and 48 stays silent.
    rig.runTo(38).rotation = noGrid;
    EXPECT_EQ(rig.runTo(200).hitTicks(snareVoice), Ticks{48});
}

TEST(RhythmGrid, TheKnobMayReturnToOffInTheFrameInWhichTheGridStarts) {
    PatternRig rig(noGrid);
    rig.runTo(8).press(snarePad);
    rig.runTo(35).rotation = beatGrid;
    rig.runTo(48).rotation = noGrid;
    rig.runTo(70).rotation = beatGrid;
    EXPECT_EQ(rig.runTo(120).hitTicks(snareVoice), (Ticks{80, 112}));
}

TEST(RhythmGrid, ASweepThroughTheZonesStartsTheGridAgainOnlyOnce) {
    RhythmGrid grid;
    // Lets framesBefore frames pass with the zone unchanged and no pulse, none of which may
    // restart the grid, then reports whether the given zone and pulse do.
    const auto restarts = [&grid](int zone, int framesBefore, BeatPulses pulse) {
        while (framesBefore-- > 0)
            EXPECT_FALSE(runModeMachine(grid, grid.zone, {}, false));
        return runModeMachine(grid, zone, pulse, false);
    };
    constexpr BeatPulses half{.half = true, .quarter = true}, quarter{.quarter = true};

    EXPECT_FALSE(restarts(1, 0, quarter));
    EXPECT_TRUE(restarts(1, 0, half));
    EXPECT_FALSE(restarts(2, 298, half)) << "still the turn that started it";
    // After 110 quiet frames this is still the same turn; after the 111 of the next call it is a
    // new one, so the order and counts of these calls matter.
    EXPECT_FALSE(restarts(3, 110, half));
    EXPECT_TRUE(restarts(4, 111, quarter)) << "after a rest; the finest zone needs only a quarter beat";
    EXPECT_FALSE(restarts(3, 0, quarter));
    EXPECT_TRUE(restarts(3, 0, half)) << "turned back";
}

TEST(RhythmGrid, TheEffectWaitsForTheNewGridAfterAZoneChange) {
    PatternRig rig(beatGrid);
    rig.runTo(32).press(rollPad);
    rig.runTo(70).rotation = threeQuarterGrid;
    // The beat at 96 is dropped. The new grid starts on the half beat after the turn, at 80, and
    // goes on in steps of 24.
    EXPECT_EQ(rig.runTo(130).ticksWith(cmdRollCommand, RollCommand::jumpToLoopStart), (Ticks{64, 80, 104, 128}));
}

TEST(RhythmGrid, ANudgeMovesTheHitsByWholeTicks) {
    // A positive nudge brings the hits forward. 2500 units make 8 ticks, or 312.5 each, so 325
    // moves them by one tick and 300 by none.
    for (const auto& [units, shift] : {std::pair{325, -1}, {-325, 1}, {300, 0}, {2500, -8}}) {
        PatternRig rig(beatGrid);
        rig.runTo(32).press(kickPad);
        rig.runTo(40).clock.setNudge(units);
        EXPECT_EQ(rig.runTo(110).hitTicks(kickVoice), (Ticks{32, 64 + shift, 96 + shift})) << units;
    }
}

}  // namespace
