/*
 * Feeds known signals through a faded-in rhythm effect and works out from the output which past
 * moment it reads. An impulse shows when echoes come and how loud they are; a `TimeCode`, whose
 * samples name their own positions, shows where `offset` and `revDelay` read. Expected positions
 * are counted on the engine's beat grid, so a time code has to start at `rigStart` and run on
 * without gaps. Two tests leave the rig out and drive `computeRhythmTaps` with pulses of their
 * own.
 */
#include "tests/engine/rhythm/RhythmRig.h"

#include <gtest/gtest.h>

namespace {

constexpr int beat = milliseconds(500);
// The `RhythmRig` constructor has already run this many samples, so index 0 of the first output
// lies here on the beat grid.
constexpr int rigStart = RhythmRig::settlingFrames * frameSize;
constexpr double echoGain = 0.7079458;
// Enters only where a single sample of an echoed impulse is compared; checks of a spectrum or a
// sine do without it.
constexpr double lowCutFirstSample = 0.9907867;

struct Echoes {
    int zone, push, percent;
    std::vector<int> timesMs;
};

/// An impulse comes back once at its own level, and then at these times and nowhere else.
void expectEchoes(RhythmType type, const Echoes& expected, int length) {
    SCOPED_TRACE(testing::Message() << "zone " << expected.zone << ", push " << expected.push);
    RhythmRig rig(type, expected.zone, expected.push);
    Signal output = rig.run(impulse(1.0f, length));
    // Each expected sample is cleared as it is checked, so whatever is left for the final peak
    // check came at a time not listed. A time listed twice would read 0 the second time and fail.
    EXPECT_EQ(std::exchange(output[0], 0.0f), 1.0f);
    for (const int ms : expected.timesMs)
        EXPECT_NEAR(std::exchange(output.at(milliseconds(ms)), 0.0f),
                    expected.percent * 0.01 * echoGain * lowCutFirstSample, 1e-4)
            << ms << " ms";
    // The limit is above 0 because the low cut spreads a little of each echo over the samples
    // behind it.
    EXPECT_LT(peak(output), 0.02f);
}

TEST(RhythmDelay, AddEchoesAtTheTimesOfItsZoneAndTheLevelsOfItsPush) {
    // Times are whole milliseconds, rounded down: zone 3 starts from an eighth of the 500 ms beat,
    // 62.5, and gives 62. Pushes of 86 and 87, and of 171 and 172, stand on either side of a step
    // in the number of echoes.
    const Echoes cases[] = {
        {0, 255, 0, {}},
        {1, 86, 80, {250}},
        {1, 87, 67, {250, 125}},
        {1, 255, 65, {250, 125, 375}},
        {2, 0, 67, {125, 250}},
        {2, 171, 65, {125, 250, 62}},
        {2, 172, 60, {125, 250, 62, 187}},
        {2, 255, 55, {125, 250, 62, 187, 312, 375}},
        {3, 255, 55, {62, 125, 31, 93, 156, 187}},
        {4, 255, 55, {31, 62, 15, 46, 78, 93}},
    };
    for (const Echoes& each : cases)
        expectEchoes(RhythmType::add, each, beat);
}

TEST(RhythmDelay, OffsetAddsEchoesWhenPushed) {
    // Once the pattern shifts the signal, the impulse would no longer come back at index 0 plus
    // the echo times. Zone 4 first shifts after a quarter beat, 125 ms, the others after 250 ms;
    // with the 7 ms or so that the rig has already run, 110 and 220 ms end before that.
    for (const Echoes& each : {Echoes{1, 85, 0, {}},
                               {1, 86, 86, {125}},
                               {2, 172, 60, {125, 62}},
                               {3, 255, 49, {125, 62, 31, 93, 156}},
                               {4, 255, 49, {62, 31, 15, 46, 78}}})
        expectEchoes(RhythmType::offset, each, milliseconds(each.zone == 4 ? 110 : 220));  // its first step
}

TEST(RhythmDelay, TheEchoesLoseTheirBassBelow100Hz) {
    RhythmRig rig(RhythmType::add);
    Signal echo = rig.run(impulse(1.0f, beat));
    // Takes out the input itself, whose flat spectrum would cover the loss in the echo.
    echo[0] = 0.0f;
    // With the echo's level divided out, the loss is the low cut's own. The figures follow a
    // second-order slope: at 60 Hz, 1 / √(1 + (100 / 60)^4) is 0.339, or -9.4 dB.
    for (const auto& [frequency, loss] : {std::pair{60.0, -9.4}, {100.0, -3.0}, {5000.0, 0.0}})
        EXPECT_NEAR(decibels(std::abs(spectrumAt(echo, frequency)) / (0.8 * echoGain)), loss, 0.05) << frequency;
}

TEST(RhythmDelay, TheKnobBringsAddInOverTheInputAndTheOthersInItsPlace) {
    // The wet share is (knob - 11) / 20, held between 0 and 1: 16 gives 5 / 20 = 0.25 and 30 gives
    // 19 / 20 = 0.95.
    for (const auto& [knob, wet] : {std::pair{0, 0.0}, {11, 0.0}, {16, 0.25}, {30, 0.95}, {31, 1.0}}) {
        RhythmRig add(RhythmType::add), reverse(RhythmType::revDelay);
        for (RhythmRig* rig : {&add, &reverse}) {
            rig->commands.rhythmKnobRot = knob;
            rig->runSilence(rampFrames);
        }
        const Signal added = add.run(impulse(1.0f, beat));
        EXPECT_EQ(added[0], 1.0f);
        EXPECT_NEAR(added[beat / 2], wet * 0.8 * echoGain * lowCutFirstSample, 1e-6) << knob;
        EXPECT_NEAR(reverse.run(impulse(1.0f, frameSize))[0], 1.0 - wet, 1e-6) << knob;
    }
}

TEST(RhythmDelay, OffsetShiftsTheSignalByThePatternOfItsZone) {
    // How many quarter beats back each of 16 steps reads. In zone 3, steps 6, 10 and 14 read 6, 10
    // and 14 back, so each replays step 0; in zone 4, step 14 reads 6 back and replays step 8.
    const std::array<int, 16> quarterBeatsLate[] = {{0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0},
                                                    {0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 0, 0},
                                                    {0, 0, 2, 2, 0, 0, 6, 6, 0, 0, 10, 10, 0, 0, 14, 14},
                                                    {0, 1, 2, 3, 0, 1, 6, 7, 0, 1, 10, 11, 0, 1, 6, 7}};
    for (int zone = 1; zone <= 4; ++zone) {
        RhythmRig rig(RhythmType::offset, zone);
        const Signal output = rig.run(TimeCode{rigStart}.take(8 * beat));
        for (int step = 0; step < 32; ++step) {
            // The middle of a step is 3,000 samples from either edge, well clear of the fades
            // around a shift.
            const int middle = step * beat / 4 + beat / 8;
            EXPECT_EQ(middle - TimeCode::read(output[middle - rigStart]),
                      quarterBeatsLate[zone - 1][step % 16] * beat / 4)
                << "zone " << zone << ", step " << step;
        }
    }
}

TEST(RhythmDelay, RevDelayMirrorsTimeAtTheStartOfEachSegment) {
    for (const auto& [zone, segment] : {std::pair{1, 2 * beat}, {2, beat}, {3, beat / 2}, {4, beat / 4}}) {
        RhythmRig rig(RhythmType::revDelay, zone);
        const Signal output = rig.run(TimeCode{rigStart}.take(8 * beat));
        const auto heardAt = [&](int time) { return TimeCode::read(output[time - rigStart]); };

        for (int start = 4 * beat; start < 8 * beat; start += segment) {
            // `early` lies past the fade-out and the fade-in that open a segment, `late` one frame
            // before the next segment begins.
            const int early = start + 3 * fadeSamples, late = start + segment - frameSize;
            // Played backwards, the time and the position heard add up to a constant, and half of
            // it is the turning point. It lies one fade after the start, as the old segment fades
            // out first.
            EXPECT_NEAR((early + heardAt(early)) / 2, start + fadeSamples, frameSize) << "zone " << zone;
            EXPECT_EQ(heardAt(early) - heardAt(late), late - early) << "zone " << zone;
        }
    }
}

TEST(RhythmDelay, RevDelayJoinedUnderWayReadsBackAsFarAsItsSegmentHasCome) {
    // 250 ms at 32 samples a frame and 48 kHz, which holds only for the rig's default 120 BPM.
    constexpr int halfBeatFrames = 375;
    constexpr int earlierSessionEnd = 2000;  // frames, long enough for a few segments of another length
    const struct {
        int zone, framesIntoHalfBeat, backMs;
    } cases[] = {
        // In the first quarter of a half beat, twice the time since the half beat: 2 × 3200 / 48 ms.
        {1, 100, 133},
        {2, 100, 133},
        {3, 100, 133},
        {4, 100, 133},
        // In the second, 2 G - B more, with G the zone's segment; zone 4 counts from its second segment, and its
        // sum of -250 ms and 150 ms becomes 0.
        {1, 300, 2000 - 500 + 400},
        {2, 300, 1000 - 500 + 400},
        {3, 300, 500 - 500 + 400},
        {4, 300, 0},
    };
    for (const auto& [zone, framesIn, backMs] : cases) {
        // The earlier session runs in another zone (1 to 2, 4 to 1), so a segment length left over
        // from it would show in the result.
        RhythmRig rig(RhythmType::revDelay, zone % 4 + 1);
        TimeCode code{rigStart};
        rig.run(code.take((earlierSessionEnd - RhythmRig::settlingFrames) * frameSize));
        rig.commands.rhythmFxType = RhythmType::none;
        rig.commands.rhythmKnobZone = zone;
        const int joinFrame = 16 * halfBeatFrames + framesIn;
        // Stops one ramp short of the join, because the request is followed by a fade-out of that
        // length before the effect is joined.
        rig.run(code.take((joinFrame - rampFrames - earlierSessionEnd) * frameSize));

        rig.commands.rhythmFxType = RhythmType::revDelay;
        const int requestTime = code.next;
        const Signal output = rig.run(code.take(4 * rampFrames * frameSize));
        // Faded in, the input is heard mirrored about the point that lies `backMs` before the join.
        const int joinTime = joinFrame * frameSize;
        // Starts once both fades are over. A stride of 7 shares no factor with the 32 samples of a
        // frame, so the 46 samples checked cover every position within one.
        for (int i = 2 * fadeSamples; i < std::ssize(output); i += 7)
            ASSERT_EQ(requestTime + i + TimeCode::read(output[i]), 2 * joinTime - 1 - milliseconds(backMs))
                << "zone " << zone << ", " << framesIn << " frames in, sample " << i;
    }
}

TEST(RhythmDelay, OffsetFindsItsStepOnThePulseAfterItIsSelected) {
    // A beat of 500 ms is 24,000 samples: 0.46875 of it 11,250, 0.21875 of it 5,250.
    const struct {
        int knob;
        bool halfPulse;       // or else a quarter pulse alone
        int framesSinceHalf;  // before the pulse
        int step;
    } cases[] = {
        {100, true, 351, 0}, {100, true, 352, 2},  {255, true, 351, 0},
        {255, true, 352, 2}, {255, false, 164, 0}, {255, false, 165, 1},
    };
    for (const auto& [knob, halfPulse, framesSinceHalf, step] : cases) {
        TapClock clock;
        Commands commands;
        commands.rhythmKnobZone = 4;  // shifts by a quarter beat more on each of the first four steps
        commands.rhythmKnobRot = knob;
        commands.pulse = {.half = true, .quarter = true};
        computeRhythmTaps(clock, RhythmType::none, commands);
        commands.pulse = {};
        // The pulse comes one frame after these, so the count decides on which side of the limit
        // it falls: 351 × 32 = 11,232 is short of 11,250 and 352 × 32 = 11,264 is past it. For the
        // quarter pulse, 164 × 32 = 5,248 is short of 5,250 and 165 × 32 = 5,280 is past it.
        for (int frame = 0; frame < framesSinceHalf; ++frame)
            computeRhythmTaps(clock, RhythmType::none, commands);

        commands.pulse = {.half = halfPulse, .quarter = true};
        computeRhythmTaps(clock, RhythmType::offset, commands);
        commands.pulse = {};
        EXPECT_EQ(computeRhythmTaps(clock, RhythmType::offset, commands).timeMs[0], 125 * step)
            << "knob " << knob << ", " << framesSinceHalf << " frames after the half beat";
    }
}

TEST(RhythmDelay, RevDelayEchoesAtFractionsOfItsSegment) {
    TapClock clock;
    Commands commands;
    // Never cleared, so each call in the loop falls on a half beat.
    commands.pulse.half = true;
    commands.rhythmKnobZone = 2;
    for (const auto& [push, levels] :
         {std::pair{86, TapValues{100}}, {87, {100, 88}}, {172, {100, 61, 61}}, {255, {100, 55, 55, 55}}}) {
        commands.rhythmKnobPush = push;
        const RhythmTaps taps = computeRhythmTaps(clock, RhythmType::revDelay, commands);
        EXPECT_EQ(taps.timeMs, (TapValues{0, 250, 125, 375}));
        EXPECT_EQ(taps.level, levels);
    }
}

TEST(RhythmDelay, RevDelayStaysFadedOutInTheOffZone) {
    RhythmRig rig(RhythmType::revDelay, 0);
    EXPECT_EQ(peak(slice(rig.run(steady(0.5f, 9600)), fadeSamples, 9000)), 0.0f);
}

TEST(RhythmDelay, ATempoChangeDipsTheEchoesAndMovesThemInTheSilence) {
    RhythmRig rig(RhythmType::add);
    rig.run(sine(1500.0, 0.5f, beat));
    rig.setTempo(100.0);
    const Signal dip = rig.runSilence(20);
    const double full = 0.5 * 0.8 * echoGain;
    // Eight samples from the bottom of the dip the gate is open by 8 / 160 = 0.05, just under the
    // limit of 0.06.
    EXPECT_LT(peak(slice(dip, fadeSamples - 8, 16)), 0.06 * full);
    EXPECT_NEAR(peak(slice(dip, 2 * fadeSamples, 320)), full, 0.01 * full);

    rig.run(silence(beat));
    // The slice leaves out the impulse itself, which is louder than its echo, and the 1 added
    // restores the index. Half a beat at 100 BPM is 300 ms.
    EXPECT_EQ(peakPosition(slice(rig.run(impulse(0.5f, beat)), 1, beat - 1)) + 1, milliseconds(300));
}

}  // namespace
