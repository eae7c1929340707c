/*
 * Tests the spiral effects, feedback loops whose output passes a pitch shifter. SpiralRig selects
 * a type on a used echo ring; noise bursts reveal the loop's length through periodNear, and tones
 * reveal levels and pitch bends. Type 1 is checked for a sustained level under a moving ceiling,
 * type 2 for fixed repeat gains and a shortest delay. Measuring positions allow for latencyOf,
 * since the wet signal leaves the shifter late.
 */
#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using enum SceneType;

struct SpiralRig : EngineRig {
    SpiralRig(SceneType type, int knob, double tempo = 120.0) : EngineRig(tempo) {
        engine.memory.sceneEchoRing.fill(0.5f);  // what another effect left behind
        commands.sceneType = type;
        commands.sceneKnobRot = knob;
    }
};

/// Of the shifter at the end, while it does not shift.
int latencyOf(SceneType type) {
    return type == spiralUp ? 1792 : 640;
}

/// The lag near `guess` at which the start of the signal comes again.
int periodNear(const Signal& signal, int guess) {
    // Correlates the first 2000 samples with the signal at 201 lags, from guess - 100 to guess +
    // 100, and takes the best. The signal must reach 2100 samples past the guess, and a period
    // outside the range is not found.
    Signal likeness(201);
    for (int i = 0; i < 201; ++i)
        likeness[i] = std::inner_product(signal.begin(), signal.begin() + 2000, signal.begin() + guess - 100 + i, 0.0f);
    return guess - 100 + static_cast<int>(std::ranges::max_element(likeness) - likeness.begin());
}

TEST(SceneSpiral, LoopIsAsLongAsTheKnobSays) {
    // The neighbours 164 and 165, and 241 and 242, sit on either side of a switch between beat
    // fractions: 1/3 to 1/2 and 3/4 to 1 of 24000 samples.
    const struct {
        SceneType type;
        int knob, delay;
    } cases[]{{spiralUp, 129, 52 * 48},      {spiralUp, 255, 5 * 48},       {spiralDown, 66, 132 * 48},
              {spiralDown, 255, 24000},      {spiralUpType2, 54, 16800},    {spiralUpType2, 129, 6000},
              {spiralUpType2, 255, 720},     {spiralDownType2, 104, 4944},  {spiralDownType2, 164, 8000},
              {spiralDownType2, 165, 12000}, {spiralDownType2, 241, 18000}, {spiralDownType2, 242, 24000}};
    for (const auto [type, knob, delay] : cases) {
        SpiralRig rig(type, knob);
        // Longer than the longest loop, so the loop is full of noise when the silence begins.
        rig.run(whiteNoise(0.1f, 32000));
        EXPECT_NEAR(periodNear(rig.runSilence(900), delay), delay, 2) << static_cast<int>(type) << " at " << knob;
    }
}

TEST(SceneSpiral, Type1FeedsOnItselfAtTheLevelOfItsInputUntilItIsSwitchedOff) {
    for (const SceneType type : {spiralUp, spiralDown}) {
        const auto sustainedLevel = [type](float amplitude) {
            SpiralRig rig(type, type == spiralUp ? 200 : 60);
            rig.run(whiteNoise(amplitude, 24000));
            const double early = rms(slice(rig.runSilence(3000), 72000, 24000));
            const double late = rms(slice(rig.runSilence(3000), 72000, 24000));
            // Two seconds apart, the loop may neither die away nor grow by more than 3 dB.
            EXPECT_NEAR(decibels(late / early), 0, 3);

            rig.commands.sceneType = none;
            const Signal tail = rig.runSilence(6000);
            // Switching off must not cut the sound: it still holds half its level in the first
            // half second and has lost it 3.5 seconds in.
            EXPECT_GT(rms(slice(tail, 0, 24000)), 0.5 * late);
            EXPECT_LT(rms(slice(tail, 168000, 24000)), 0.5 * late);
            return late;
        };
        const double loud = sustainedLevel(0.4f);
        EXPECT_GT(loud, 0.04);
        // An input 8 times weaker has to settle 8 times lower, so the loop's level follows its
        // input and not a fixed target.
        EXPECT_NEAR(sustainedLevel(0.05f) * 8 / loud, 1, 1e-3);
    }
}

TEST(SceneSpiral, Type1StartsADecibelLouderThanItSettles) {
    // Fully turned at 40 BPM there is no dry signal, and no repeat for 1.5 s. The burst lifts the ceiling.
    SpiralRig rig(spiralDown, 255, 40.0);
    rig.run(sine(1000, 0.5f, 9600));
    const Signal output = rig.run(sine(1000, 0.02f, 48000));

    const double filters = 0.911 * 0.968;  // the two of Q 0.3, at this frequency
    // 5 and 6 dB above 0.3, which is 0.533 and 0.599.
    const double settled = 0.3 * std::pow(10, 5 / 20.0), start = 0.3 * std::pow(10, 6 / 20.0);
    for (const int position : {4800, 43200}) {
        // Approaches the settled level with a time constant of 96000 samples: 0.590 at the first
        // position, 0.571 at the second. The tolerance is small enough to tell the two apart.
        const double level = settled + (start - settled) * std::exp(-(9600 + position - 400) / 96000.0);
        EXPECT_NEAR(amplitudeAt(slice(output, position, 480), 1000) / 0.02, 1.3 * level * filters, 0.003);
    }
}

TEST(SceneSpiral, Type1CeilingFallsByADecibelForEachQuietTenthOfASecond) {
    SpiralRig rig(spiralDown, 0);  // nothing is sent into the loop
    rig.run(steady(0.5f, 48000));
    rig.runSilence(150);
    // A reference, so that it shows the ceiling after the next run, while `before` keeps a copy
    // from now.
    const float& limit = rig.engine.scene.spiral.ceiling.limit;
    const float before = limit;
    rig.runSilence(1510);
    EXPECT_NEAR(decibels(limit / before), -10, 0.01);
}

TEST(SceneSpiral, Type1TakesTheBeatPeriodWithin10And3990Milliseconds) {
    // Fully turned, SpiralDown repeats once a beat.
    for (const auto& [beatMs, limit] : {std::pair{0, 10}, {65535, 3990}}) {
        const auto outputAt = [](int ms) {
            SpiralRig rig(spiralDown, 255);
            rig.commands.beatPeriodMs = ms;
            rig.commands.sceneKnobPush = 200;  // the modulation goes by the same beat
            return rig.run(whiteNoise(0.1f, milliseconds(4500)));
        };
        const Signal output = outputAt(beatMs);
        // Equal sample for sample, as a beat outside the range has to act just like the nearest
        // limit.
        EXPECT_EQ(output, outputAt(limit)) << beatMs << " ms";
        // Guards against two equal but silent outputs. At 3990 ms the first repeat has just begun
        // when this window opens.
        EXPECT_GT(rms(slice(output, milliseconds(4100), milliseconds(400))), 0.01) << beatMs << " ms";
    }
}

TEST(SceneSpiral, Type2RepeatsNoSoonerThan32SamplesApart) {
    // At 10 ms a beat, the knob at 13 asks for 0.0458 of a beat: 22 samples.
    SpiralRig rig(spiralDownType2, 13, 6000.0);
    rig.runSilence(200);
    const Signal output = rig.run(impulse(0.5f, 1024));
    const int first = latencyOf(spiralDownType2);
    for (const int repeat : {1, 2, 3})
        EXPECT_GT(output[first + 32 * repeat], 0.1f) << repeat;
    for (const int tooSoon : {22, 44})
        EXPECT_LT(std::abs(output[first + tooSoon]), 0.01f) << tooSoon;
}

TEST(SceneSpiral, Type2RepeatsAt93PercentAndAt80OnceSwitchedOff) {
    SpiralRig rig(spiralUpType2, 129);
    EXPECT_EQ(peak(rig.runSilence(600)), 0.0f);
    const auto gainOf = [](const Signal& output, int repeat) {
        // The windows open 40 samples before a repeat leaves the shifter and close before the next
        // one.
        return std::abs(spectrumAt(slice(output, 600 + 6000 * repeat, 5000), 2000));
    };

    const Signal held = rig.run(impulse(0.5f, 24000));
    for (int repeat = 0; repeat < 4; ++repeat)
        EXPECT_NEAR(gainOf(held, repeat), 0.5 * 0.5 * std::pow(0.93, repeat), 1e-3);
    rig.commands.sceneType = none;
    const Signal tail = rig.runSilence(750);
    // A ratio of two later repeats depends on the loop gain alone, not on how often the impulse
    // went round before.
    EXPECT_NEAR(gainOf(tail, 2) / gainOf(tail, 1), 0.8, 2e-3);
}

TEST(SceneSpiral, DrySignalMakesWayAsTheKnobTurns) {
    const struct {
        SceneType type;
        int knob;
        double dry;
    } cases[]{{spiralUp, 255, 1},      {spiralDown, 129, 1},      {spiralDown, 192, 0.5},
              {spiralUpType2, 0, 1},   {spiralUpType2, 255, 0.6}, {spiralUpType2, 104, 1 - 80 / 251.0},
              {spiralDownType2, 0, 1}, {spiralDownType2, 255, 0}, {spiralDownType2, 104, 1 - 100 / 251.0}};
    for (const auto [type, knob, dry] : cases) {
        SpiralRig rig(type, knob);
        rig.runSilence(200);
        // Sample 0 holds only dry signal, because the wet part is still inside the shifter.
        EXPECT_NEAR(rig.run(impulse(0.5f, frameSize))[0], 0.5 * dry, 1e-5) << static_cast<int>(type) << " at " << knob;
    }
}

TEST(SceneSpiral, GlideBendsThePitchOfTheRepeatsAndArrives) {
    // The speeds are those 700 samples into the glide, in the middle of what is measured.
    const struct {
        SceneType type;
        int from, to;
        double speed;
        int delay;
    } cases[]{{spiralDown, 255, 129, -0.157, 255 * 48},
              {spiralDown, 129, 255, 0.157, 24000},
              {spiralUp, 64, 255, -0.261, 240},
              {spiralDownType2, 180, 220, 6000 / 9600.0 * std::exp(-700 / 9600.0), 18000},
              {spiralUpType2, 54, 129, -10800 / 9600.0 * std::exp(-700 / 9600.0), 6000}};
    for (const auto [type, from, to, speed, delay] : cases) {
        SpiralRig rig(type, from);
        rig.run(sine(1000, 0.1f, 32000));
        rig.commands.sceneKnobRot = to;
        const Signal bent = rig.runSilence(100);
        // Starts 188 samples into the glide as heard behind the shifter; half the length of 1024
        // added to that gives 700.
        const double pitch = strongestFrequency(slice(bent, latencyOf(type) + 188, 1024), 300, 2500, 2);
        // Reading from a delay that grows by `speed` per sample lowers the pitch: 0.581 turns 1000
        // Hz into 419 Hz.
        EXPECT_NEAR(pitch, 1000 * (1 - speed), 10) << static_cast<int>(type) << " to " << to;
        EXPECT_TRUE(rig.engine.scene.common.knobMoving);

        rig.runSilence(9000);
        EXPECT_FALSE(rig.engine.scene.common.knobMoving);
        rig.run(whiteNoise(0.5f, 4800));
        EXPECT_NEAR(periodNear(rig.runSilence(900), delay), delay, 2);
    }
}

TEST(SceneSpiral, PushBendsTheWetSignalUpOrDown) {
    // Measured half way through a swell of the modulation, which lasts 18000 samples at this tempo.
    const double turn = 129 / 255.0, swell = 0.5 * (1 - 0.4 * turn);
    // At this knob the ratios are 1.310 and 0.527, so 2000 Hz becomes 2621 or 1055 Hz.
    const double up = 1 + turn * turn * 0.4334895 + 0.5 * swell, down = 1 - 0.75 * turn - 0.2334895 * swell;
    for (const auto& [type, ratio] :
         {std::pair{spiralUp, up}, {spiralUpType2, up}, {spiralDown, down}, {spiralDownType2, down}}) {
        SpiralRig rig(type, 129, 40.0);
        rig.commands.sceneKnobPush = 255;
        const Signal output = rig.run(sine(2000, 0.1f, 28800));
        // Both search ranges leave out 2000 Hz, or the dry tone could be taken for the shifted
        // one.
        const double lowest = ratio > 1 ? 2200 : 500;
        // Centred on sample 27000, the middle of the second swell, where the modulation matches
        // `swell`.
        EXPECT_NEAR(strongestFrequency(slice(output, 27000 - 400, 800), lowest, lowest + 1300, 5), 2000 * ratio, 30);
    }
}

}  // namespace
