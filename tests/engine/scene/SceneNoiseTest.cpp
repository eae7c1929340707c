/*
 * Checks the scene noise from its generator to its output. leftNoise replays the generator, so
 * that types 1 and 2 can be judged on known input or on their limits, while types 3 and 4 are
 * compared with their recorded loops. The expected gains multiply the knob's curve, the level
 * setting and fixed factors. The echo of type 1 is tested on its own, once its source has been
 * turned down.
 */
#include "engine/scene/SceneNoise.h"
#include "tests/engine/scene/SceneResponse.h"

namespace {

constexpr int quarterBeat = milliseconds(125);

/// The generator's left channel: it fills the left half of a frame, then the right.
Signal leftNoise(int length) {
    NoiseGenerator generator{0x67452301, 0xEFCDAB89};
    Signal noise;
    // The samples for the right channel are drawn and dropped, because they advance the generator
    // too.
    for (int i = 0; i < 2 * length; ++i)
        if (const float sample = generator.next(); i / frameSize % 2 == 0)
            noise.push_back(sample);
    return noise;
}

TEST(SceneNoise, LevelRunsFromMinus18ToPlus6DecibelsWithAFlatCentre) {
    const double low = std::pow(10.0, -0.9), high = std::pow(10.0, 0.3);
    // The share counts in steps of 1/242 of amplitude, not of decibels. Settings 124 to 131 all
    // stand on step 121; above them the count goes on, so 132 is 132 - 10 = 122.
    const std::pair<int, double> shares[]{{0, 0.0},           {3, 0.0},   {4, 1 / 242.0},
                                          {123, 120 / 242.0}, {124, 0.5}, {131, 0.5},
                                          {132, 122 / 242.0}, {252, 1.0}, {255, 1.0}};
    for (const auto& [setting, share] : shares)
        EXPECT_NEAR(noiseLevelOf(setting), low + share * (high - low), 1e-6) << setting;
}

TEST(SceneNoise, IsTheSameWhiteNoiseAtEveryStartThroughTheKnobsBand) {
    struct Case {
        int knob;
        double lowerEdge, width, feedback, gain;
    };
    const Case cases[]{
        {35, 129.70, 3.55, 0.7, 2 * (0.8 - 80 * std::pow(16 / 470.0, 2)) * (1 - std::pow(1 - 128 / 252.0, 2))},
        {80, 261.53, 3.55, 0.7, 2 * (22 * 0.00513484422 + 0.538122952)},
        {255, 4000.0, 5.0, 0.8, 2 * 252 * 0.0055210432 * std::pow(0.7, 8)},
    };
    constexpr int length = 150 * frameSize;  // ends before the first echo
    const Signal noise = leftNoise(length);

    // One rig serves all cases. Switching the effect off in between has to restart the generator,
    // or the second case would no longer match the noise computed once above.
    EngineRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        rig.commands.sceneType = SceneType::noise;
        rig.commands.sceneKnobRot = c.knob;
        expectResponse(rig.run(silence(length)), [&](Complex z) {
            return zTransform(noise, z) * resonantBand(z, c.lowerEdge, c.lowerEdge * c.width, c.feedback) * c.gain *
                   std::pow(10.0, (-18.0 - 8.0) / 20.0);
        });
        rig.commands.sceneType = SceneType::none;
        rig.runSilence(10);
    }
}

TEST(SceneNoise, Type2IsClippedAndAddedToTheDrySignal) {
    SceneEffectRig rig(SceneType::noiseType2, 255);
    rig.commands.noiseLevel = 255;
    // The steady input shows that only the noise is clipped: the output swings by 0.079 around
    // 0.5, and both extremes have to reach the limit.
    const Signal output = rig.run(steady(0.5f, 150 * frameSize));
    const double limit = 0.3 * 2 * 252 * 0.0055210432 * std::pow(0.8, 8) * std::pow(10.0, (6.0 - 11.0) / 20.0);
    EXPECT_NEAR(std::ranges::max(output), 0.5 + limit, 1e-5);
    EXPECT_NEAR(std::ranges::min(output), 0.5 - limit, 1e-5);
}

TEST(SceneNoise, EchoesAQuarterBeatLaterAndFollowsTheTempo) {
    for (const double newTempo : {120.0, 60.0}) {
        SceneEffectRig rig(SceneType::noise, 60);
        rig.run(silence(4 * quarterBeat));
        rig.setTempo(newTempo);
        rig.run(silence(4 * quarterBeat));
        // Knob 0 stops the source but leaves the echo running, and the frames after it let the
        // source fade out.
        rig.commands.sceneKnobRot = 0;
        rig.runSilence(40);

        // Only the echo is left, at half the level with each round.
        const int delay = newTempo == 60.0 ? 2 * quarterBeat : quarterBeat;
        // Two rounds of the longest delay, 12000 samples at 60 BPM, so tail[i + delay] stays in
        // range.
        Signal tail = rig.run(silence(4 * quarterBeat));
        // A silent tail would pass the halving check below without proving anything.
        ASSERT_GT(peak(tail), 1e-4f);
        for (int i = 0; i < delay; ++i)
            ASSERT_FLOAT_EQ(tail[i + delay], 0.5f * tail[i]) << newTempo << " BPM, sample " << i;
    }
}

TEST(SceneNoise, Types3And4LoopTheirRecordingsThroughALowPass) {
    const SampleData& data = builtInSampleData();
    const std::tuple<SceneType, const NoiseLoop*, double> cases[]{
        {SceneType::noiseType3, &data.noiseLoopSampleB, 0.305783212},
        {SceneType::noiseType4, &data.noiseLoopSampleA, 0.343308389}};

    for (const auto& [type, loop, loopGain] : cases) {
        // Knob 129 lies 125 steps above 4, which gives 0.01 + 0.99 * 0.248 = 0.256.
        const double gate = 0.01 + 0.99 * std::pow(125 / 251.0, 2);
        Signal played(4800);
        // The recording starts at its first sample and fades in over 32 samples.
        for (int i = 0; i < 4800; ++i)
            played[i] = static_cast<float>((*loop)[i] / 32768.0 * gate * std::min((i + 1) / 32.0, 1.0) * 2.0 *
                                           loopGain * std::pow(10.0, (6.0 - 11.0) / 20.0));

        SceneEffectRig rig(type, 129);
        rig.commands.noiseLevel = 255;
        const Signal output = rig.run(silence(noiseLoopLength + 4800));
        expectResponse({output.begin(), output.begin() + 4800}, [&](Complex z) {
            // A second-order low-pass at 20 kHz with a Q of 2, whose corner is not pre-warped.
            const Complex s = 2.0 * testRate * (z - 1.0) / (z + 1.0) / (2.0 * std::numbers::pi * 20000.0);
            return zTransform(played, z) / (s * s + s / 2.0 + 1.0);
        });
        // Begins 2400 samples in, when the fade-in and the filter's start no longer tell the first
        // pass from the second.
        EXPECT_LT(largestDifference(slice(output, 2400, 2400), slice(output, noiseLoopLength + 2400, 2400)), 1e-6f);

        rig.commands.sceneType = SceneType::none;
        rig.runSilence(10);
        EXPECT_LT(peak(rig.runSilence(10)), 1e-9f);
    }
}

}  // namespace
