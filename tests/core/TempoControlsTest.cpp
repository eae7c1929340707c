/*
 * Plays taps, held keys and volume buttons on a simulated unit and follows the tempo, the nudge
 * and the levels over time. Most tests press keys, let time pass through wait and read values with
 * watch. The tap tests call params directly, with a time of their own, so that intervals are exact
 * to the microsecond.
 */
#include "tests/core/UnitRig.h"

namespace {

using enum HostParam;
using enum InternalParam;
using std::chrono::microseconds;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct TempoControls : testing::Test, UnitRig {
    /// Taps as the button does, this long after the tap before. Gives the tempo that the host is told, or 0.
    int tapAfter(int intervalUs) {
        params.leaveAutoForTap(true);
        params.tapTempo(now += microseconds(intervalUs));
        // Leaving Auto is told to the host even when Auto is off already, so there is a last
        // change to read. If the tap gave no tempo, that change is the one for Auto and the result
        // is 0.
        const HostLog::Change last = deliver().back();
        return last.first == InternalBpm ? last.second : 0;
    }

    void setHostTempo(double newBpm) {
        bpm = newBpm;
        runFrames(2);
        wait(2000);
    }

    /// The parameter's value after each of these waits.
    std::vector<int> watch(auto param, std::vector<int> waitsMs) {
        // Waits add up: 24, 1 and 975 read the value at 24, 25 and 1000 ms. Each wait is then
        // overwritten by its reading.
        for (int& each : waitsMs) {
            wait(each);
            each = valueOf(param);
        }
        return waitsMs;
    }

    // The time of the last tap.
    microseconds now{};
};

TEST_F(TempoControls, TapsAreAveragedWhileTheyStayClose) {
    // Intervals are rounded to tenths of a millisecond and averaged: 500.0 and 584.0 give 542.0,
    // and 60000 / 542 is 110.70 BPM. An interval of 1.5 s or more begins a new series and gives no
    // tempo. One of 50 ms would mean 1200 BPM and is held at the top, 99999.
    const struct {
        std::vector<int> intervalsUs, tempos;
    } series[] = {
        {{500'000, 500'000}, {12000, 12000}},
        {{468'750}, {12799}},  // rounded to 468.8 ms first
        {{1'499'999}, {4000}},
        {{1'500'000, 400'000}, {0, 15000}},
        {{50'000}, {99999}},
        {{0, 500'000}, {0, 12000}},
        {{500'000, 583'999}, {12000, 11070}},                                  // the mean is 542.0 ms
        {{500'000, 584'000, 600'000}, {12000, 0, 10000}},                      // 16.8 % off starts a new series
        {{500'000, 416'000}, {12000, 0}},                                      // on either side
        {{500'000, 520'000, 540'000}, {12000, 11765, 11538}},                  // the means are 510 and 520 ms
        {{500'000, 500'000, 500'000, 520'000}, {12000, 12000, 12000, 11765}},  // exact repeats do not count
    };
    for (const auto& [intervalsUs, tempos] : series) {
        // Two seconds are too long for an interval, so this tap cuts off the series of the row
        // before.
        EXPECT_EQ(tapAfter(2'000'000), 0);
        std::vector<int> told;
        for (const int interval : intervalsUs)
            told.push_back(tapAfter(interval));
        EXPECT_EQ(told, tempos);
    }
}

TEST_F(TempoControls, ALongSeriesGivesEachNewIntervalAWeightOfOneEleventh) {
    tapAfter(0);
    tapAfter(500'000);
    // The extra microsecond keeps these taps from being exact repeats of the first interval, which
    // would not count. After them the mean stands for ten intervals: (10 * 500 + 555) / 11 is 505.
    for (int tap = 0; tap < 30; ++tap)
        tapAfter(500'001);
    EXPECT_EQ(tapAfter(555'000), 11881);  // 505 ms
}

TEST_F(TempoControls, AnyOtherChangeOfTheTempoEndsTheSeries) {
    for (const auto& [param, value] : {std::pair(InternalBpm, 9000), std::pair(Auto, 1)}) {
        tapAfter(2'000'000);
        EXPECT_EQ(tapAfter(500'000), 12000);
        automate(param, value);
        // Had the old series gone on, this tap would give 12000 again.
        EXPECT_EQ(tapAfter(500'000), 0);
        EXPECT_EQ(tapAfter(400'000), 15000);
    }
}

TEST_F(TempoControls, TheUnitsTapKeepsTheHostTempoClearsTheNudgeAndStartsASeries) {
    setHostTempo(128.01);
    params.nudgeClock(40, false);
    click(tapKey);
    EXPECT_EQ(valueOf(Auto), 0);
    EXPECT_EQ(valueOf(InternalBpm), 12801);
    EXPECT_EQ(params.getNudgeDisplayValue(), 0);

    now = getMicroseconds();
    // The unit's tap came slightly before now was read, so the interval is at least 500 ms and the
    // tempo at most 12000.
    EXPECT_THAT(tapAfter(500'000), testing::AllOf(testing::Gt(0), testing::Le(12000)));

    // With a nudge button held it is no tap.
    params.nudgeClock(40, false);
    press(plusKey);
    click(tapKey);
    EXPECT_EQ(params.getNudgeDisplayValue(), 10);
    wait(1500);
    EXPECT_THAT(host.openGestures, IsEmpty());
}

// 30 and 1000 BPM lie outside the tempo range of 40.00 to 999.99, so Auto cannot be switched on
// there.
TEST_F(TempoControls, AutoIsIgnoredWhileTheHostCannotBeFollowed) {
    click(autoKey);
    for (const auto& [hostBpm, autoAfter] : {std::pair(30.0, 0), {1000.0, 0}, {40.0, 1}}) {
        setHostTempo(hostBpm);
        click(autoKey);
        EXPECT_EQ(valueOf(Auto), autoAfter) << hostBpm;
    }
}

TEST_F(TempoControls, WithTapHeldTheTempoStepsAtOnceAndAfterASecondFortyTimesASecond) {
    press(tapKey);
    press(plusKey);
    // One step of 100 comes with the press and one after 1000 ms, then 40 in the next second:
    // 12200 + 4000 is 16200.
    EXPECT_THAT(watch(InternalBpm, {0, 999, 1, 1000}), ElementsAre(12100, 12100, 12200, 16200));
    letGo(plusKey);
    EXPECT_THAT(watch(InternalBpm, {1500}), ElementsAre(16200));
    EXPECT_THAT(host.openGestures, IsEmpty());

    press(minusKey);
    wait(1000);
    letGo(tapKey);
    // Letting go of TAP ends the stepping, and the minus key still held does not go over to
    // nudging.
    EXPECT_THAT(watch(InternalBpm, {1000}), ElementsAre(16000));
    EXPECT_EQ(valueOf(Nudge), 0);
}

TEST_F(TempoControls, AStepOutOfRangeIsRefusedButFineStepsReachTheEnd) {
    press(tapKey);
    automate(InternalBpm, 4050);
    click(minusKey);
    // A step of 100 would lead to 3950, below the minimum, so the tempo stays and is not clamped
    // to 4000.
    EXPECT_EQ(valueOf(InternalBpm), 4050);

    // With AUTO held as well, steps are 10, and AUTO does not switch its own parameter.
    press(autoKey);
    EXPECT_EQ(valueOf(Disp7Seg), 1);
    press(minusKey);
    EXPECT_THAT(watch(InternalBpm, {0, 1000, 25, 25, 25, 25}), ElementsAre(4040, 4030, 4020, 4010, 4000, 4000));
    letGo(minusKey);
    letGo(autoKey);
    click(plusKey);
    EXPECT_EQ(valueOf(InternalBpm), 4100);
    EXPECT_EQ(valueOf(Disp7Seg), 0);
    EXPECT_EQ(valueOf(Auto), 0);
}

TEST_F(TempoControls, TheNudgeRunsWhileHeldAndPausesAtZero) {
    press(plusKey);
    // The nudge moves by 25 every 25 ms, and the first step comes only after the first 25 ms.
    EXPECT_THAT(watch(Nudge, {24, 1, 975}), ElementsAre(0, 25, 1000));
    EXPECT_EQ(params.getNudgeDisplayValue(), 10);

    // The later button wins, and the release of the earlier one does not stop it.
    press(minusKey);
    letGo(plusKey);
    // From 1000, 38 steps in 950 ms lead to 50. At zero the nudge rests for 500 ms before it goes
    // on to the other side.
    EXPECT_THAT(watch(Nudge, {950, 25, 25, 499, 1, 25}), ElementsAre(50, 25, 0, 0, -25, -50));

    letGo(minusKey);
    wait(999);
    // The display keeps the nudge for a second after the release and then goes back once.
    EXPECT_THAT(takeEvents(NOTIFY_INTERNAL_PARAM), testing::Not(Contains(internalEvent(Disp7Seg, 0))));
    wait(5000);
    EXPECT_THAT(editor.takeEvents(), ElementsAre(internalEvent(Disp7Seg, 0)));
    EXPECT_THAT(deliver(), IsEmpty());
}

TEST_F(TempoControls, AVolumeRepeatsAfterADelayUntilItsReleaseOrItsLimit) {
    const std::tuple<int, int, InternalParam, int, int> levels[] = {
        {volumeUpKey, volumeDownKey, RytmCommInstVol, 3, -9}, {noiseUpKey, noiseDownKey, ScnNoiseVol, 16, -8}};
    for (const auto& [up, down, level, highest, lowest] : levels) {
        press(down);
        // The first repeat comes after 450 ms and further ones every 100 ms, until the level
        // reaches its limit.
        EXPECT_THAT(watch(level, {0, 449, 1, 99, 1, 2000}), ElementsAre(-1, -1, -2, -2, -3, lowest));
        letGo(down);
        press(up);
        wait(450);
        letGo(up);
        EXPECT_THAT(watch(level, {1000}), ElementsAre(lowest + 2));

        press(down);
        press(up);  // takes over
        // The press of down and that of up cancel out, and one repeat after 450 ms adds the third
        // step.
        EXPECT_THAT(watch(level, {450, 5000}), ElementsAre(lowest + 3, highest));
    }
}

TEST_F(TempoControls, HeldInstrumentsTakeTheVolumeButtonsAndThenKeepTheirType) {
    params.setInternalParameter(RytmKickVol, 3, false);
    for (const int control : {shiftKey, kickKey, snareKey, volumeUpKey})
        press(control);
    // The kick is at its limit of 3 already, which does not hold back the snare.
    EXPECT_THAT(watch(RytmSnareVol, {0, 450, 100, 100}), ElementsAre(1, 2, 3, 3));
    press(clapKey);  // joins the repeat
    EXPECT_THAT(watch(RytmClapVol, {100}), ElementsAre(1));
    letGo(volumeUpKey);
    click(volumeDownKey);
    for (const int control : {kickKey, snareKey, clapKey, shiftKey})
        letGo(control);
    wait(1000);

    const auto valuesOf = [&](const auto& family) {
        std::vector<int> values;
        for (const InternalParam param : family)
            values.push_back(valueOf(param));
        return values;
    };
    // The last click lowers the three held drums together: 3, 3 and 1 become 2, 2 and 0. Their
    // types stay at the defaults, because keys that served for the volume do not step the type
    // when let go.
    EXPECT_THAT(valuesOf(drumVolumeParams), ElementsAre(2, 2, 0, 0, 0));
    EXPECT_THAT(valuesOf(drumTypeParams), ElementsAre(2, 2, 2, 1, 1));
    EXPECT_EQ(valueOf(RytmCommInstVol), 0);
}

TEST_F(TempoControls, AnOnScreenVolumeButtonDoesNotRepeatWithoutTheUnit) {
    params.setLinkMode(LinkMode::available);
    params.pressVolume(VolumeTarget::noise, Direction::up);
    EXPECT_THAT(watch(ScnNoiseVol, {0, 2000}), ElementsAre(1, 1));
}

}  // namespace
