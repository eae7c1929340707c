/*
 * Plays each drum type as a whole hit and checks its length, loudness, waveform and pitch against
 * independently computed figures. The expected lengths come from fall and metalHatSeconds, which
 * turn envelope decay factors into seconds, and the sounds table feeds them to one parameterised
 * test. Two further tests look at the pitch that a sound settles on, and at how the sampled
 * cymbals read their data, using ramps in place of the built-in samples.
 */
#include "tests/engine/drums/KitRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// In seconds, for an envelope that is multiplied by `factor` at every sample.
double fall(double from, double to, double factor) {
    // Solves from * factor^n = to for n samples. For fall(1, 0.5, 0.9998) that is 0.6931 /
    // 0.00020002, about 3466 samples, before the division by the rate. The factor must lie between
    // 0 and 1 for a falling envelope.
    return std::log(to / from) / std::log(factor) / testRate;
}

// The decay changes speed as the envelope passes 0.5 and 0.01, so each stretch is timed with its
// own factor and the times are added.
double metalHatSeconds(double middleDecay, double lowDecay) {
    return 0.001 + fall(1.4, 0.5, 0.999) + fall(0.5, 0.01, middleDecay) + fall(0.01, 1e-9, lowDecay);
}

struct Sound {
    DrumVoice voice;
    int type;
    double seconds;  // until the longest envelope has run out

    // From a separate model of each signal path in double precision.
    double earlyLevel;  // dB RMS, 0..50 ms
    double lateLevel;   // dB RMS, 50..150 ms
    double sample1600;  // moves with every pitch, phase, filter and noise seed
};

// Cymbal types 2, 3 and 4 repeat the figures of hihat types 1, 3 and 5. A change to one of these
// sounds needs both rows updated.
const Sound sounds[] = {
    {kickVoice, 0, 0.441, -17.82, -18.17, -0.0025},
    {kickVoice, 1, 0.181, -19.02, -24.56, -0.0245},
    {kickVoice, 2, 0.761, -19.91, -19.77, -0.0757},
    {kickVoice, 3, fall(4, 1e-9, 0.99966675), -12.89, -15.04, 0.0060},
    {kickVoice, 4, fall(2, 1e-9, 0.99949998), -12.69, -23.53, 0.0060},
    {kickVoice, 5, fall(30, 1e-9, 0.99974996), -14.89, -15.02, 0.0047},
    {snareVoice, 0, 0.491, -17.80, -30.30, -0.0385},
    {snareVoice, 1, 0.321, -19.55, -35.72, -0.0110},
    {snareVoice, 2, 0.781, -19.25, -29.51, -0.0477},
    {snareVoice, 3, fall(30, 1e-9, 0.99940002), -22.81, -41.21, 0.0724},
    {snareVoice, 4, fall(30, 1e-9, 0.998800337), -24.00, -53.57, 0.0277},
    {snareVoice, 5, fall(30, 1e-9, 0.99969995), -23.64, -34.34, 0.0929},
    {clapVoice, 0, 1.266, -26.38, -35.14, -0.1263},
    {clapVoice, 1, 0.716, -28.32, -46.02, -0.0797},
    {clapVoice, 2, 2.016, -27.81, -31.87, -0.1097},
    {clapVoice, 3, 0.176, -25.48, -38.46, -0.0682},
    {clapVoice, 4, 0.086, -28.33, -59.43, -0.0303},
    {clapVoice, 5, 0.266, -27.19, -29.12, -0.0638},
    {hihatVoice, 0, 0.182, -25.61, -43.86, 0.0240},
    {hihatVoice, 1, 0.562, -24.39, -30.85, 0.0443},
    {hihatVoice, 2, metalHatSeconds(0.999, 0.999652863), -27.67, -50.94, -0.0036},
    {hihatVoice, 3, metalHatSeconds(0.999849975, 0.999849975), -26.87, -34.04, -0.0056},
    {hihatVoice, 4, metalHatSeconds(0.999, 0.999), -27.67, -50.42, -0.0173},
    {hihatVoice, 5, metalHatSeconds(0.999849975, 0.999849975), -26.87, -33.54, -0.0269},
    {cymbalVoice, 0, fall(1, 0.5, 0.9998) + fall(0.5, 1e-9, 0.999899983), -25.28, -29.98, -0.0059},
    {cymbalVoice, 1, fall(1, 1e-9, 0.999899983), -19.47, -25.17, 0.0509},
    {cymbalVoice, 2, 0.562, -24.39, -30.85, 0.0443},
    {cymbalVoice, 3, metalHatSeconds(0.999849975, 0.999849975), -26.87, -34.04, -0.0056},
    {cymbalVoice, 4, metalHatSeconds(0.999849975, 0.999849975), -26.87, -33.54, -0.0269},
    {cymbalVoice, 5, fall(1, 0.5, 0.99) + fall(0.5, 0.02, 0.9995834) + fall(0.02, 1e-9, 0.99970245), -26.96, -38.23,
     0.0008},
};

class EveryDrumSound : public testing::TestWithParam<Sound> {};

TEST_P(EveryDrumSound, HasItsLevelAndWaveformAndEndsWhenItHasDiedAway) {
    const Sound& sound = GetParam();
    KitRig rig(sound.type);
    Signal hit = rig.playWholeHit(sound.voice);

    const double ringOut = sound.voice == kickVoice && sound.type < 3 ? 0.12 : 0.003;  // the 20 Hz high-pass is slow
    EXPECT_GE(hit.size() / testRate, sound.seconds - 0.003);
    EXPECT_LE(hit.size() / testRate, sound.seconds + ringOut);
    // The hit must fade to nearly nothing before its voice is freed; a cut while it is still
    // audible fails here.
    EXPECT_LT(std::abs(hit.back()), 1e-8);
    EXPECT_EQ(peak(rig.run(2)), 0.0f);
    // Holds only if a start resets all that shapes the sound, such as phases, filter states and
    // noise seeds.
    EXPECT_EQ(largestDifference(rig.playWholeHit(sound.voice), hit), 0.0f) << "every hit is the same";

    // Pads short hits with zeros so that the late window exists: clap type 4 lasts about 86 ms,
    // but the window runs from 50 to 150 ms.
    hit.resize(milliseconds(150));
    EXPECT_NEAR(decibels(rms(slice(hit, 0, milliseconds(50)))), sound.earlyLevel, 0.02);
    EXPECT_NEAR(decibels(rms(slice(hit, milliseconds(50), milliseconds(100)))), sound.lateLevel, 0.02);
    EXPECT_NEAR(hit[1600], sound.sample1600, 2e-4);
}

// The array is indexed by DrumVoice, so its order must follow that enum. Hihat type 3 becomes
// "hihat3"; GoogleTest needs these names to be unique.
std::string nameOf(const testing::TestParamInfo<Sound>& test) {
    constexpr std::array names{"kick", "snare", "clap", "hihat", "cymbal"};
    return names[test.param.voice] + std::to_string(test.param.type);
}

INSTANTIATE_TEST_SUITE_P(, EveryDrumSound, testing::ValuesIn(sounds), nameOf);

TEST(DrumSound, PitchedSoundsSettleOnTheirPitch) {
    const struct {
        DrumVoice voice;
        int type;
        int fromMs;
        double pitch;
    } cases[] = {{kickVoice, 2, 200, 49.91},
                 {kickVoice, 5, 50, 49.91},
                 {snareVoice, 2, 40, 168.2},
                 {snareVoice, 4, 50, 150.0},
                 {cymbalVoice, 5, 20, 816.0}};
    for (const auto& [voice, type, fromMs, pitch] : cases) {
        const Signal hit = KitRig(type).playWholeHit(voice);
        const SignalView settled = slice(hit, milliseconds(fromMs), milliseconds(300));
        // The bounds take in the octave below and above, so a sound an octave off is not mistaken
        // for the right one. For 150 Hz they are 75 and 315 Hz, and the result must be within 0.75
        // Hz.
        EXPECT_NEAR(strongestFrequency(settled, 0.5 * pitch, 2.1 * pitch, 0.01 * pitch), pitch, 0.005 * pitch);
    }
}

TEST(DrumSound, SampleCymbalsPlayTheirLoopsAndOnlyTheCrashItsAttack) {
    const auto data = std::make_unique<SampleData>();
    data->cymbalAttackSample.fill(-32768);
    // A ramp makes each sample tell its position in the loop, and the opposite slopes tell loop A
    // from loop B.
    for (int i = 0; i < noiseLoopLength; ++i) {
        data->noiseLoopSampleA[i] = static_cast<std::int16_t>(i);
        data->noiseLoopSampleB[i] = static_cast<std::int16_t>(-i);
    }

    for (const bool crash : {false, true}) {
        KitRig rig(crash ? 1 : 0);
        rig.sampleData = data.get();
        const Signal hit = rig.playWholeHit(cymbalVoice);
        double envelope = 1.0;
        for (int i = 0; i < 70'000; ++i) {
            const double ramp = (i % 32768) / 32768.0;
            // The crash blends from the attack's constant -1 into loop A over 8192 samples: at
            // sample 4096 the ramp is at 0.125 and the source at -0.4375. The 70,000 samples pass
            // the loop's end twice.
            const double source = crash ? std::lerp(-1.0, ramp, std::min(i / 8192.0, 1.0)) : -ramp;
            const double gain = (crash ? 0.563676596 * 0.4466836 : 0.398107171 * 0.56234133) * envelope;
            ASSERT_NEAR(hit[i] / gain, source * std::min(i / 48.0, 1.0), 5e-4) << "crash " << crash << ", sample " << i;
            // The envelope stays at 1 during the 48-sample rise. After that the crash has one
            // decay rate, while the other cymbal slows down once it is below 0.5.
            if (i >= 48)
                envelope *= crash || envelope < 0.5 ? 0.999899983f : 0.9998f;
        }
    }
}

}  // namespace
