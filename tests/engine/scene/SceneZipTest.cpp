#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace {

Signal runZip(SceneType type, int knob, const Signal& input, int push = 0) {
    EngineRig rig(40.0);
    rig.commands.sceneType = type;
    rig.commands.sceneKnobRot = knob;
    rig.commands.sceneKnobPush = push;
    return rig.run(input);
}

TEST(Varispeed, HeadStaysWithinReachOfTheWriterAtEveryRate) {
    using enum VarispeedRate::Pace;
    for (const VarispeedRate rate :
         {VarispeedRate{}, {slower, 0.3f}, {slower, 0.985f}, {faster, 0.2f}, {faster, 1.0f}}) {
        std::vector<float> memory(PitchShifter::lineFloats);
        StereoRing line(memory);
        VarispeedVoice voice{.headA = line.wrap(-640)};
        Frame poison;
        poison.fill(bothChannels(NAN));

        // All but the last 1600 samples are poisoned.
        for (int frame = 0; frame < 2000; ++frame) {
            line.push({});
            for (int age = 1600 + frameSize; age <= line.length(); age += frameSize)
                line.write(line.writePosition() - age, poison);
            ASSERT_EQ(readVarispeedDelay(voice, line, rate), Frame{}) << rate.deviation;
        }
    }
}

TEST(SceneZip, ShiftsThePitchByTheKnob) {
    const struct {
        SceneType type;
        int knob;
        double frequency, ratio;
    } cases[]{{SceneType::zip, 7, 6000, 1},
              {SceneType::zip, 70, 6000, 1 - (70 * 130 - 910) / 32736.0},
              {SceneType::zip, 200, 6000, 1 - (200 * 130 - 910) / 32736.0},
              {SceneType::zip, 255, 16000, 1 - 32226 / 32736.0},
              {SceneType::zipType2, 7, 3000, 1},
              {SceneType::zipType2, 131, 3000, std::numbers::sqrt2},
              {SceneType::zipType2, 255, 3000, 2}};
    for (const auto [type, knob, frequency, ratio] : cases) {
        const Signal output = runZip(type, knob, sine(frequency, 0.3f, 9600));
        // Every splice turns the phase, which moves the strongest line by up to half the rate of the splices.
        const double tolerance = 5 + 45 * std::abs(1 - ratio);
        EXPECT_NEAR(strongestFrequency(slice(output, 4800, 4800), 100, 7000, 5), frequency * ratio, tolerance) << knob;
    }
}

TEST(SceneZip, IsDryAtRestAndReplacesTheDrySignalOnceTurned) {
    const Signal input = impulse(0.5f, 9600, 4800);
    EXPECT_EQ(runZip(SceneType::zip, 3, input), input);

    // From a delay of 2144 samples, two splices of 544 each have brought the head within reach.
    const Signal output = runZip(SceneType::zip, 4, input);
    EXPECT_EQ(peak(slice(output, 0, 4800 + 1056)), 0.0f);
    EXPECT_EQ(peakPosition(output), 4800 + 1056);
    for (const auto& [frequency, gain] : {std::pair{20.0, 0.7071}, {1000.0, 1.0}, {20000.0, 0.7071}})
        EXPECT_NEAR(std::abs(spectrumAt(output, frequency)), 0.5 * gain, 0.003);
}

TEST(SceneZip, Type2EndsInANarrowBandThatIsHeldBelowThePeakOfItsInput) {
    // 960 samples, the length of a splice, are whole periods of both tones, which therefore stay pure.
    const auto levelOf = [](double frequency) {
        return peak(slice(runZip(SceneType::zipType2, 255, sine(frequency, 0.05f, 96000)), 91200, 4800));
    };
    const double gain = 10 / std::hypot(1.0, (2.0 - 1 / 2.0) / 0.1);  // an octave above the band
    const double splice = 1.5;  // two heads in phase add up to this, half way through a crossfade
    EXPECT_NEAR(levelOf(1000), 0.05 * splice * gain, 0.0015);
    EXPECT_NEAR(levelOf(500), 0.05 * splice, 0.005);
}

TEST(SceneZip, PushTurnsTheKnobBackOnTheBeat) {
    // The modulation restarts at the second half-beat pulse, and has fallen to a half by the third.
    const auto pitchOf = [](SceneType type) {
        return strongestFrequency(slice(runZip(type, 150, sine(4000, 0.3f, 73600), 100), 70800, 2400), 1000, 7000, 5);
    };
    EXPECT_NEAR(pitchOf(SceneType::zip), 4000 * (1 - (125 * 130 - 910) / 32736.0), 40);
    EXPECT_NEAR(pitchOf(SceneType::zipType2), 4000 * std::exp2((90 - 7) / 248.0), 40);
}

}  // namespace
