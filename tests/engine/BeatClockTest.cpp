#include "engine/BeatClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double framesPerMinute = 90000.0;

TEST(BeatClock, TicksComeInTheFrameThatCrossesThemAndWrapAfter24Beats) {
    for (const double bpm : {40.0, 127.3, 999.99}) {
        BeatClock clock;
        int ticks = 0, halfBeats = 0;
        for (int frame = 1; ticks < 2 * ticksPerCycle; ++frame) {
            clock.advanceFrame(bpm);
            halfBeats += clock.pulses().half;
            if (!clock.pulse(BeatDivision::tick))
                continue;
            ASSERT_EQ(clock.getTickCounter(), ticks % ticksPerCycle);
            ASSERT_NEAR(frame, ticks * framesPerMinute / (bpm * ticksPerBeat) + 0.5, 0.501) << bpm;
            ++ticks;
        }
        EXPECT_EQ(halfBeats, 96);
    }
}

TEST(BeatClock, JumpsToTheHostOnTheThirdDisagreement) {
    for (const auto& [position, tick] : {std::pair{5.01, 160}, {49.51, 48}, {-0.99, 736}, {-1e-20, 0}}) {
        BeatClock clock;
        for (int frame = 0; frame < 30; ++frame)
            clock.advanceFrame(120.0);
        for (int sync = 0; sync < 2; ++sync) {
            clock.syncToHost(false, position);
            clock.syncToHost(true, position);
        }
        EXPECT_EQ(clock.getTickCounter(), 1);
        clock.syncToHost(true, position);
        EXPECT_EQ(clock.getTickCounter(), tick) << position;
    }
}

TEST(BeatClock, TheTopOfTheSongRaisesEveryPulseAtOnce) {
    BeatClock clock;
    for (int frame = 0; frame < 1000; ++frame)
        clock.advanceFrame(120.0);
    clock.syncToHost(true, 0.0);
    clock.advanceFrame(120.0);
    EXPECT_TRUE(clock.pulse(BeatDivision::eightBeats));
}

}  // namespace
