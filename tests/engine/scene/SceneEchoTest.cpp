/*
 * Holds the scene echo to closed formulas: delay times, repeat levels, tempo changes and the pitch
 * shift of the push. EchoRig starts from a used echo ring and runs in silence first, so that a
 * test begins with a loaded effect. Signals then go through run, and the output is compared with
 * expectedEchoes or measured by its spectrum. The last test drives the state of the push directly,
 * without an engine.
 */
#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace {

struct EchoRig : EngineRig {
    EchoRig(SceneType type, int knob, double tempo = 120.0) : EngineRig(tempo) {
        engine.memory.sceneEchoRing.fill(0.5f);  // what another effect left behind
        commands.sceneType = type;
        commands.sceneKnobRot = knob;
        // The silent frames give the effect time to load, and the exact 0 proves that the 0.5 in
        // the ring is not heard.
        EXPECT_EQ(peak(runSilence(600)), 0.0f);
    }
};

struct HeardTap {
    int delayMs;
    float level;
};

/// The answer of type 2 to an impulse of 0.5.
Signal expectedEchoes(const std::vector<HeardTap>& taps, int length) {
    Signal expected = impulse(0.5f, length);
    // A tap of level 1 first returns at 0.5 * 0.7 * 0.7 = 0.245 and loses a factor of 0.7 with
    // each further repeat.
    for (const auto [delayMs, level] : taps)
        for (int repeat = 1; repeat * milliseconds(delayMs) < length; ++repeat)
            expected[repeat * milliseconds(delayMs)] += 0.5f * 0.7f * level * static_cast<float>(std::pow(0.7, repeat));
    return expected;
}

TEST(SceneEcho, KnobCrossfadesFromTapToTap) {
    // The taps lie at 1/8, 1/4, 1/2, 3/4 and one beat, cut to whole milliseconds: a beat of 60 ms
    // gives 60 / 8 = 7.
    const struct {
        int knob;
        double tempo;
        std::vector<HeardTap> taps;
    } cases[]{{4, 120, {}},
              {30, 120, {{62, 0.5f}}},
              {65, 120, {{62, 0.8f}, {125, 0.2f}}},
              {105, 120, {{125, 1.0f}}},
              {180, 120, {{250, 0.5f}, {375, 0.5f}}},
              {245, 120, {{375, 0.2f}, {500, 0.8f}}},
              {255, 40, {{1500, 1.0f}}},
              {55, 999.99, {{7, 1.0f}}}};
    // Leaves room for two repeats of the longest tap, at 1500 and 3000 ms.
    constexpr int length = milliseconds(3100);
    for (const auto& [knob, tempo, taps] : cases) {
        const Signal output = EchoRig(SceneType::echoType2, knob, tempo).run(impulse(0.5f, length));
        EXPECT_LT(largestDifference(output, expectedEchoes(taps, length)), 1e-6f) << knob;
    }
}

TEST(SceneEcho, Type1IsLouderAndLosesItsBassOnce) {
    const Signal output = EchoRig(SceneType::echo, 105).run(impulse(1.0f, 19200));
    for (const double frequency : {71.0, 284.0, 5000.0}) {
        const double highpass = 1 / std::sqrt(1 + std::pow(284 / frequency, 4));
        // The two windows hold one repeat each. Both expect the same high-pass factor, so the
        // filter has to act outside the feedback loop.
        EXPECT_NEAR(std::abs(spectrumAt(slice(output, 6000, 6000), frequency)), 0.7 * highpass, 1e-3);
        EXPECT_NEAR(std::abs(spectrumAt(slice(output, 12000, 6000), frequency)), 0.49 * highpass, 1e-3);
    }
}

TEST(SceneEcho, FollowsTheTempoWithoutAStep) {
    for (const int beatMs : {400, 600}) {
        EchoRig rig(SceneType::echoType2, 105);
        rig.run(steady(0.1f, 48000));
        // One frame at the old tempo is kept so that the seam lies inside the compared samples.
        Signal output = rig.run(steady(0.1f, frameSize));
        rig.setTempo(60000.0 / beatMs);
        std::ranges::copy(rig.run(steady(0.1f, 4800)), std::back_inserter(output));
        EXPECT_LT(largestDifference(slice(output, 0, 4800), slice(output, 1, 4800)), 0.005f);
        EXPECT_NEAR(output[frameSize + 159], 0.1f, 1e-5f);

        rig.runSilence(9000);
        const Signal echoes = rig.run(impulse(0.5f, 19200));
        EXPECT_LT(largestDifference(echoes, expectedEchoes({{beatMs / 4, 1.0f}}, 19200)), 1e-5f);
    }
}

TEST(SceneEcho, TempoThatChangesInEveryFrameOnlyMutesTheRepeats) {
    EchoRig rig(SceneType::echoType2, 105);
    rig.run(steady(0.1f, 48000));
    for (int frame = 0; frame < 200; ++frame) {
        // The beat falls from 496 to 300 ms in steps of 4, which moves the quarter-beat tap by at
        // least a whole millisecond per frame.
        rig.commands.beatPeriodMs = 496 - 4 * (frame % 50);
        const float loudest = peak(rig.runSilence(1));
        // The repeats of a steady 0.1 add up to 0.1 * 0.49 / 0.3 = 0.163, which bounds the
        // fade-out.
        ASSERT_LE(loudest, frame < rampFrames ? 0.17f : 0.0f) << frame;
    }
}

TEST(SceneEcho, PushRaisesEachRepeatByAFifthOfItsFrequency) {
    EchoRig rig(SceneType::echoType2, 255);
    rig.commands.sceneKnobPush = 255;
    rig.run(sine(3000, 0.3f, 9600));
    const Signal repeats = rig.runSilence(1800);
    const double ratio = 1 + 6296.0 / 32767;
    // The repeats begin 14400 and 38400 samples into the silence. The shift sits in the loop, so
    // it applies again each time: 3576 Hz, then 4264 Hz.
    EXPECT_NEAR(strongestFrequency(slice(repeats, 17600, 4800), 2500, 5000, 5), 3000 * ratio, 15);
    EXPECT_NEAR(strongestFrequency(slice(repeats, 42600, 4800), 2500, 5000, 5), 3000 * ratio * ratio, 15);
}

TEST(SceneEcho, PushFirstMixesTheShiftInAndThenRaisesTheFeedback) {
    const struct {
        int push;
        double pitchMix, feedback;
    } cases[]{{4, 0.25, 0.7}, {16, 1, 0.7}, {100, 1, 0.8 - 0.1 * std::pow(155.0 / 239, 4)}, {255, 1, 0.8}, {0, 0, 0.7}};
    // One state goes through all cases, so the final one also checks the way back to 0.
    EchoPush state;
    for (const auto [push, pitchMix, feedback] : cases) {
        followPush(state, push);
        for (int frame = 0; frame < rampFrames; ++frame)
            runFeedback(state);
        EXPECT_NEAR(state.pitchMix.value, pitchMix, 1e-6);
        EXPECT_NEAR(runFeedback(state)[0], feedback, 1e-6);
    }
}

}  // namespace
