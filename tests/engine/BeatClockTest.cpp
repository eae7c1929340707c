#include "engine/BeatClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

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

TEST(BeatClock, NoTickIsLostOrRepeatedWhileItFollowsAHost) {
    const struct {
        double rate, bpm;
        int blockSize;
        double positionStep = 1e-12, loopStart = 0.0, loopLength = 1000.0;  // beats
    } hosts[] = {
        {44100.0, 175.0, 480},  // blocks about as long as a tick keep ending next to one
        {44100.0, 162.0, 512},
        {44100.0, 94.0, 64, 1.0 / 960.0},
        {44100.0, 161.0, 2048, 1e-12, 0.0, 4.0},
        {48000.0, 176.0, 2048, 1e-12, 8.0, 4.0},
        {44100.0, 999.99, 33},
    };
    for (const auto& host : hosts) {
        SCOPED_TRACE(testing::Message() << host.bpm << " BPM in blocks of " << host.blockSize);
        BeatClock clock;
        int frame = 0, lastTick = 0;
        for (double sample = 0.0; sample < 30.0 * host.rate; sample += host.blockSize) {
            const double position = host.loopStart + std::fmod(sample / host.rate / 60.0 * host.bpm, host.loopLength);
            const int frames = static_cast<int>((sample + host.blockSize) / host.rate / 60.0 * framesPerMinute);
            if (frames > frame)
                clock.syncToHost(true, std::floor(position / host.positionStep) * host.positionStep);

            while (frame < frames) {
                clock.advanceFrame(host.bpm);
                const double ticksDue = ++frame / framesPerMinute * host.bpm * ticksPerBeat;
                if (!clock.pulse(BeatDivision::tick))
                    continue;
                const int step = clock.getTickCounter() - std::exchange(lastTick, clock.getTickCounter());
                if (ticksDue < ticksPerBeat)
                    continue;  // still finding the host
                ASSERT_EQ((step + ticksPerCycle) % ticksPerBeat, 1) << "frame " << frame;
                ASSERT_NEAR(std::remainder(ticksDue - lastTick, ticksPerBeat), 0.0, 0.5) << "frame " << frame;
            }
        }
    }
}

/// As when TAP and plus are held long after the transport stopped: steps of 0.1 BPM forty times a second. The grid
/// speeds up from where it is, a tick at a time, and its cycle keeps its 768 ticks.
TEST(BeatClock, ATempoChangeWithTheTransportStoppedOnlyChangesTheRate) {
    BeatClock clock;
    double bpm = 120.0;
    int ticks = 0, cycles = 0, lastTickFrame = 0;
    for (int frame = 1; cycles < 4; ++frame) {
        if (frame > 100'000 && frame % 37 == 0 && bpm < 130.0)
            bpm += 0.1;
        clock.advanceFrame(bpm);
        if (!clock.pulse(BeatDivision::tick))
            continue;
        const int gap = frame - std::exchange(lastTickFrame, frame);
        if (ticks > 0) {
            ASSERT_TRUE(gap >= 21 && gap <= 24) << "frame " << frame;  // a tick lasts 21.6..23.4 frames here
        }
        if (clock.getTickCounter() == 0 && ticks > 0) {
            ASSERT_EQ(std::exchange(ticks, 0), ticksPerCycle) << "frame " << frame;
            cycles += frame > 100'000;
        }
        ASSERT_EQ(clock.getTickCounter(), ticks++) << "frame " << frame;
    }
}

TEST(BeatClock, TheTopOfTheSongRaisesEveryPulseAtOnce) {
    for (int idleFrames = 1000; idleFrames < 1024; ++idleFrames) {  // every place within a tick
        BeatClock clock;
        for (int frame = 0; frame < idleFrames; ++frame)
            clock.advanceFrame(120.0);
        clock.syncToHost(true, 0.0);
        clock.advanceFrame(120.0);
        EXPECT_TRUE(clock.pulse(BeatDivision::eightBeats)) << idleFrames;
    }
}

/// After a start, a relocation or a loop the next frame begins where the host says. A tick that begins right there is
/// raised in that frame, even one frame after the last tick, as at the turn of a loop; else the counter holds the tick
/// under way. A hair either side of a tick counts as on it.
TEST(BeatClock, AJumpTakesTheHostsPositionForTheNextFrame) {
    const struct {
        double position;
        bool ticks;
        int tick;
    } cases[] = {
        {4.0, true, 128},        {4.3, false, 137},   {0.0, true, 0},   {4.0 - 1e-9, true, 128},
        {4.0 + 1e-9, true, 128}, {23.99, false, 767}, {25.0, true, 32}, {-0.5, true, 752},
    };
    for (const auto& [position, ticks, tick] : cases) {
        SCOPED_TRACE(testing::Message() << "to beat " << position);
        BeatClock clock;
        while (!clock.pulse(BeatDivision::tick) || clock.getTickCounter() < 40)
            clock.advanceFrame(120.0);
        clock.jumpTo(position);
        clock.advanceFrame(120.0);
        EXPECT_EQ(clock.pulse(BeatDivision::tick), ticks);
        EXPECT_EQ(clock.getTickCounter(), tick);
        EXPECT_EQ(clock.pulse(BeatDivision::fourBeats), ticks && tick % 128 == 0);

        // From there it runs on at the tempo: the next tick comes where the time line has it.
        const double ticksAway =
            std::floor(std::round(position * 1e6) / 1e6 * ticksPerBeat) + 1 - position * ticksPerBeat;
        int frames = 1;
        while (!(clock.advanceFrame(120.0), clock.pulse(BeatDivision::tick)))
            ++frames;
        EXPECT_NEAR(frames, ticksAway * framesPerMinute / (120.0 * ticksPerBeat), 1.0);
    }
}

/// The host's tempo changed within its last block, so the host is a tick and a bit away from the clock. Ahead of it,
/// the host has begun tick 224 (beat 7), which the clock raises in its next frame; then the clock runs on from the
/// host's position. Behind it, the clock has raised ticks 224 and 225 already: it lets the start of 225 go by and
/// raises 226 where the host's time line has it. Either way no tick is raised twice. A beat or more away, the host has
/// jumped, and the clock with it.
TEST(BeatClock, AfterATempoChangeItRaisesWhatTheHostHasBegunAndNothingTwice) {
    const struct {
        int framesAt120;  // from the top, where the clock stands
        double bpmAfter;
        std::vector<int> ticksAfter;  // raised in the frames after the host said beat 7.01
    } cases[] = {
        {5233, 150.0, {224, 225, 226}},  // the clock at beat 6.977
        {5290, 100.0, {226, 227}},       // at beat 7.053
        {1500, 120.0, {225, 226}},       // at beat 2: that is a jump
        {15000, 120.0, {225, 226}},      // at beat 20, as far behind as ahead round the cycle
    };
    for (const auto& [framesAt120, bpmAfter, ticksAfter] : cases) {
        SCOPED_TRACE(testing::Message() << "from frame " << framesAt120);
        BeatClock clock;
        for (int frame = 0; frame < framesAt120; ++frame)
            clock.advanceFrame(120.0);
        clock.followTempoChange(7.01);

        std::vector<int> raised;
        std::vector<double> beatsRaised;
        for (int frame = 1; raised.size() < ticksAfter.size(); ++frame) {
            clock.advanceFrame(bpmAfter);
            if (!clock.pulse(BeatDivision::tick))
                continue;
            raised.push_back(clock.getTickCounter());
            beatsRaised.push_back(7.01 + frame * bpmAfter / framesPerMinute);
        }
        EXPECT_EQ(raised, ticksAfter);
        // Beyond the first tick the host had begun, each comes in the frame that crosses it.
        for (std::size_t i = ticksAfter.front() == 224 ? 1 : 0; i < raised.size(); ++i)
            EXPECT_NEAR(beatsRaised[i] * ticksPerBeat, raised[i], bpmAfter / framesPerMinute * ticksPerBeat)
                << "tick " << raised[i];
    }
}

}  // namespace
