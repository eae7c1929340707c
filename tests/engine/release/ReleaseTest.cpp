/*
 * Plays test signals through the engine with one of three release effects, and compares the output
 * with levels and times worked out from the tempo. ReleaseRig selects the effect and lets it
 * settle in silence; hold and letGo then set the button and run a signal, and the button keeps its
 * state through later calls of run. Most timings are in samples of a 24000-sample beat, and the
 * effects are told apart by what they play: delayed input, input slowing to rest, or the past
 * played backwards.
 */
#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace {

constexpr int beat = 24000;  // samples, at the rig's 120 BPM
constexpr int fade = 160;
constexpr std::array releaseTypes{ReleaseType::echo, ReleaseType::vinylBrake, ReleaseType::backSpin};

struct ReleaseRig : EngineRig {
    ReleaseRig(ReleaseType type, int beatIndex, double tempo = 120.0) : EngineRig(tempo) {
        commands.releaseType = type;
        commands.releaseBeatIndex = beatIndex;
        // Gives the engine time to take over the chosen type, so that the press under test does
        // not coincide with a change of effect.
        runSilence(20);
    }

    Signal hold(const Signal& input) {
        commands.releaseOn = true;
        return run(input);
    }

    Signal letGo(const Signal& input) {
        commands.releaseOn = false;
        return run(input);
    }
};

/// The position of the last sample that is not zero, plus one.
int soundingLength(const Signal& signal) {
    // The distance from the end of the reversed range is the index plus one: 0, 0.5, 0 gives 2. A
    // signal of zeros gives 0.
    return static_cast<int>(signal.rend() -
                            std::find_if(signal.rbegin(), signal.rend(), [](float x) { return x != 0; }));
}

TEST(Release, DrySignalPassesUntouchedBeforeThePressAndFrom160SamplesAfterIt) {
    const Signal input = whiteNoise(0.3f, 4800);
    for (const ReleaseType type : releaseTypes) {
        ReleaseRig rig(type, 1);
        EXPECT_EQ(rig.run(input), input);
        // Makes sure that the effect was heard at all; without this, an engine that ignored the
        // button would pass.
        EXPECT_GT(largestDifference(rig.hold(input), input), 0.1f);
        EXPECT_EQ(largestDifference(slice(rig.letGo(input), fade, 4000), slice(input, fade, 4000)), 0.0f);
    }
}

TEST(Release, DrySignalFadesOutAndBackInAStraightLine) {
    ReleaseRig rig(ReleaseType::backSpin, 0);  // with only silence to play
    rig.hold(silence(frameSize));
    const Signal out = rig.run(steady(0.5f, fade));
    const Signal back = rig.letGo(steady(0.5f, fade));
    for (int i = 0; i < fade; ++i) {
        // The fade began with the frame of silence above, so it is already frameSize samples along
        // when the steady input arrives.
        ASSERT_NEAR(out[i], std::max(0.5 - 0.5 * (frameSize + i + 1) / fade, 0.0), 1e-5);
        ASSERT_NEAR(back[i], 0.5 * (i + 1) / fade, 1e-5);
    }
}

TEST(Release, AnotherEffectTakesOverBehindAFadeWhileTheButtonIsHeld) {
    ReleaseRig rig(ReleaseType::echo, 5);
    rig.hold(steady(0.5f, 640));
    rig.commands.releaseType = ReleaseType::vinylBrake;
    rig.commands.releaseBeatIndex = 0;
    const Signal output = rig.run(steady(0.5f, 6400));

    for (int i = 0; i < 2 * fade; ++i)
        ASSERT_NEAR(output[i], 0.5 * std::abs(i + 1 - fade) / fade, i < fade ? 1e-5 : 0.02) << i;
    // The brake starts at the bottom of the fade: 160 + 0.99 * 3000 = 3130 samples. The test below
    // has no fade to wait for and expects 2970.
    EXPECT_NEAR(soundingLength(output), fade + 0.99 * beat / 8, 3);
}

TEST(Release, AnotherEffectTakesOverAtOnceWhileTheButtonIsUpAndAStrayTypeWordChangesNothing) {
    const Signal input = whiteNoise(0.3f, 4800);

    ReleaseRig brake(ReleaseType::echo, 5);
    brake.commands.releaseType = ReleaseType::vinylBrake;
    brake.commands.releaseBeatIndex = 0;
    EXPECT_EQ(brake.run(input), input);
    EXPECT_NEAR(soundingLength(brake.hold(steady(0.5f, 6400))), 0.99 * beat / 8, 3);

    ReleaseRig echo(ReleaseType::echo, 5);
    echo.commands.releaseType = static_cast<ReleaseType>(7);
    EXPECT_EQ(echo.run(input), input);
    Signal expected = impulse(0.5f, beat + 3200, 200);
    // The echo is still in place with its delay of one beat, and its first repeat is at 0.7 of the
    // input.
    expected[200 + beat] = 0.5f * 0.7f;
    EXPECT_LT(largestDifference(echo.hold(impulse(0.5f, beat + 3200, 200)), expected), 1e-6f);
}

TEST(Release, AChangeOfTheChainOrderFadesTheOutputUntilTheEffectHasFadedOut) {
    // The release chain counts as busy in the four frames after the one in which the button was let go.
    for (const int framesLetGo : {4, 5}) {
        std::array<Signal, 2> outputs;
        for (const bool switchOrder : {false, true}) {
            ReleaseRig rig(ReleaseType::echo, 5);
            rig.hold(steady(0.5f, 640));
            rig.letGo(steady(0.5f, framesLetGo * frameSize));
            rig.commands.chainOrder = switchOrder ? ChainOrder::sceneFirst : ChainOrder::rhythmFirst;
            outputs[switchOrder] = rig.run(steady(0.5f, 640));
        }
        // Compares two truth values, so a single line demands a clear difference for four frames
        // and forbids it for five.
        EXPECT_EQ(largestDifference(outputs[0], outputs[1]) > 0.45f, framesLetGo == 4) << framesLetGo;
    }
}

TEST(Release, NoEffectReadsWhatItHasNotRecordedWhateverTheTempoDoes) {
    for (const ReleaseType type : releaseTypes)
        for (const double tempoAtPress : {40.0, 999.99}) {
            ReleaseRig rig(type, 8, tempoAtPress);
            // Any sample read before it was recorded now comes out as NaN, which no gain can hide,
            // since NaN times 0 is still NaN.
            rig.engine.memory.releaseCaptureRing.fill(NAN);
            EXPECT_TRUE(isFinite(rig.hold(steady(0.1f, 960))));
            // Slowing down after a fast press stretches the delay far beyond what has been
            // recorded: eight beats grow from about 480 ms to 12 s. The 13 s that follow outlast
            // that.
            rig.setTempo(40.0);
            EXPECT_TRUE(isFinite(rig.run(steady(0.1f, milliseconds(13000)))));
        }
}

TEST(ReleaseEcho, RepeatsOneDelayOfInputAtEveryBeatLength) {
    const struct {
        int index;
        double tempo;
        int delayMs;
    } cases[]{{1, 120, 62},   {2, 120, 125},  {3, 120, 250},  {4, 120, 375},  {5, 120, 500},
              {6, 120, 1000}, {7, 120, 2000}, {8, 120, 4000}, {8, 40, 12000}, {1, 999.99, 8}};
    for (const auto [index, tempo, delayMs] : cases) {
        // Long enough for the second repeat, at 200 + 2 * delay, but not for a third.
        const int delay = milliseconds(delayMs), length = 2 * (delay + fade);
        Signal input = impulse(0.5f, length, 200), expected = input;
        // Set after expected was copied from input, so this impulse must be heard neither directly
        // nor as a repeat.
        input[delay + 100] = 0.5f;  // too late to be taken in
        expected[200 + delay] = 0.5f * 0.7f;
        expected[200 + 2 * delay] = 0.5f * 0.49f;
        EXPECT_LT(largestDifference(ReleaseRig(ReleaseType::echo, index, tempo).hold(input), expected), 1e-6f)
            << delayMs;
    }
}

TEST(ReleaseEcho, FollowsTheTempoWhileHeld) {
    ReleaseRig rig(ReleaseType::echo, 5);
    rig.hold(impulse(0.5f, 9600, 200));
    rig.setTempo(100.0);
    // The delay becomes 600 ms, or 28800 samples, counted from the impulse itself. With 9600
    // samples already played, the repeat is due at 19400 of the next signal.
    const int repeat = 200 + milliseconds(600) - 9600;
    EXPECT_LT(largestDifference(rig.runSilence(1200), impulse(0.35f, 1200 * frameSize, repeat)), 1e-6f);
}

TEST(ReleaseEcho, AnotherTempoFadesTheRepeatsOutAndBackInWithoutAGap) {
    // The first beat of a steady 0.1 is taken in and comes back at 0.07, from before the change and after it alike.
    ReleaseRig rig(ReleaseType::echo, 5);
    EXPECT_NEAR(rig.hold(steady(0.1f, 3 * beat / 2)).back(), 0.07, 1e-6);
    rig.setTempo(100.0);
    const Signal output = rig.runSilence(20);
    for (int i = 0; i < 20 * frameSize; ++i) {
        // Reaches 0 at sample 159 and 1 again at 319. The level is the same on both sides because
        // the read position moves from 12000 to 7200, and both lie in the beat that was taken in.
        const double gain = std::clamp(i < fade ? 1.0 - (i + 1.0) / fade : (i + 1.0 - fade) / fade, 0.0, 1.0);
        ASSERT_NEAR(output[i], 0.07 * gain, 1e-6) << i;
    }
}

TEST(ReleaseEcho, ASecondPressBringsNothingBackFromTheFirst) {
    ReleaseRig rig(ReleaseType::echo, 5);
    rig.hold(steady(0.5f, 2 * beat));
    rig.letGo(silence(640));
    EXPECT_EQ(peak(rig.hold(silence(2 * beat))), 0.0f);
}

TEST(VinylBrake, ComesToRestAtEveryBeatLength) {
    // It falls silent at a speed of 0.01, and all but the shortest run out slowly from a speed of 0.125.
    const double runOut = (0.125 - 0.01) / 4.28742442e-06;
    constexpr std::array beats{0.125, 0.5, 0.75, 1.0, 2.0, 4.0, 8.0, 12.0, 16.0};
    for (int index = 0; index < 9; ++index) {
        const double length = beats[index] * beat;
        // The speed falls evenly from 1 over the length, so it reaches 0.125 after 0.875 of it.
        // For index 1 that is 10500 + 26823 = 37323 samples.
        const double expected = index == 0 ? 0.99 * length : 0.875 * length + runOut;
        // The input goes on past the expected end, so the silence can only come from the brake.
        const Signal output =
            ReleaseRig(ReleaseType::vinylBrake, index).hold(steady(0.02f, static_cast<int>(expected) + 9600));
        EXPECT_NEAR(soundingLength(output), expected, 0.015 * expected) << index;
        // Halfway the speed is 0.5, and the gain of (4 * speed + 3) / 7 is then 5/7.
        EXPECT_NEAR(output[static_cast<int>(length / 2)], 0.02 * 5 / 7, 2e-4) << index;
    }
}

TEST(VinylBrake, PitchAndTrebleFallWithTheSpeed) {
    const Signal output = ReleaseRig(ReleaseType::vinylBrake, 6).hold(sine(4000, 0.3f, 7 * beat));
    for (const double speed : {0.75, 0.5, 0.25}) {
        // A window of 960 samples centred on the moment of this speed, within which the speed
        // changes by only 0.005, or 20 Hz at this pitch.
        const SignalView stretch = slice(output, static_cast<int>((1 - speed) * 8 * beat) - 480, 960);
        EXPECT_NEAR(strongestFrequency(stretch, 500, 4500, 10), 4000 * speed, 20);

        const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * 4000 * speed / testRate);
        // The response of a first-order lowpass that is flat at speed 1 and closes as the speed
        // falls. std::norm gives the squared magnitude, so the filter counts twice.
        const double lowpass = std::norm(speed * (1.0 + z) / (1.0 + (2 * speed - 1) * z));
        const double interpolation = 0.977;  // of a sine of 12 samples, on average
        EXPECT_NEAR(rms(stretch) * std::numbers::sqrt2, 0.3 * interpolation * lowpass * (4 * speed + 3) / 7, 0.002);
    }
}

TEST(BackSpin, ComesToRestAtEveryBeatLength) {
    const double runOut = 0.28235295 / 3.16092446e-05;
    constexpr std::array beats{0.5, 0.75, 1.0, 2.0, 4.0, 8.0, 12.0, 16.0, 32.0};
    constexpr int fastBeat = 12000;
    for (int index = 0; index < 9; ++index) {
        // Speeds up for 0.32 beat, then falls evenly from 8 towards 0 until 0.28235295 is left,
        // and runs out from there in about 8933 samples. Half a beat gives about 5924 + 8933 =
        // 14857.
        const double expected = (0.32 + (beats[index] - 0.32) * (1 - 0.28235295 / 8)) * fastBeat + runOut;
        ReleaseRig rig(ReleaseType::backSpin, index, 240.0);
        rig.run(steady(0.1f, 3 * fastBeat));
        EXPECT_NEAR(soundingLength(rig.hold(silence(static_cast<int>(expected) + 9600))), expected, 0.01 * expected);
    }
}

TEST(BackSpin, SpeedsUpBackwardsFromThePressAndStartsOverAfterTwoBeats) {
    // The history tells its own age: it falls to 0 at the press, from 1 at four beats before it.
    Signal history(4 * beat);
    for (int i = 0; i < 4 * beat; ++i)
        history[i] = 1.0f - static_cast<float>(i) / (4 * beat);
    ReleaseRig rig(ReleaseType::backSpin, 8);
    rig.run(history);
    const Signal output = rig.hold(silence(12 * beat));  // longer than the history lasts

    for (const int time : {1920, 3840, 7680}) {
        // The speed rises in a straight line, so the distance is half of speed times time: at 7680
        // the speed is 8 and the age 30720 samples.
        const double speed = 8 * time / (0.32 * beat), age = speed * time / 2;
        EXPECT_NEAR(output[time], 0.559801 * (0.02 * speed + 0.98) * (age - frameSize) / (4 * beat), 2e-4);
    }
    // A history value of 0.5 is two beats old, so this peak shows that the spin reaches no further
    // back. The factor 1.14 is the gain at speed 8; the 1.085 below belongs to about 5.25.
    EXPECT_NEAR(peak(slice(output, 0, beat)), 0.559801 * 1.14 * 0.5, 0.003);
    EXPECT_NEAR(peak(slice(output, 11 * beat, beat)), 0.559801 * 1.085 * 0.5, 0.003);
}

TEST(BackSpin, JumpsBackFromTheEndOfItsReachBehindAFadeOf32Samples) {
    ReleaseRig rig(ReleaseType::backSpin, 8);
    rig.run(steady(0.5f, 4 * beat));
    const Signal output = rig.hold(steady(0.5f, beat));

    // Two beats less 160 samples back, reached at nearly 8 times normal speed: 1.28 beats while speeding up,
    // the rest at 8.
    const auto bottom = static_cast<int>(std::ranges::min_element(output) - output.begin());
    // 7680 samples of speeding up, then 17120 samples of history at speed 8, which take 2140: the
    // jump is due near 9820.
    EXPECT_NEAR(bottom, 0.32 * beat + (0.72 * beat - fade) / 8, 2 * frameSize);
    const double level = 0.5 * 0.559801 * (0.02 * 8 + 0.98);
    for (int k = 0; k <= frameSize; ++k) {
        ASSERT_NEAR(output[bottom - k], level * k / frameSize, 1e-3) << k;
        ASSERT_NEAR(output[bottom + k], level * k / frameSize, 1e-3) << k;
    }
}

}  // namespace
