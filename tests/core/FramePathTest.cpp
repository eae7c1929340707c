#include "tests/core/CoreRig.h"

namespace {

Signal ramp(int length) {
    Signal signal(length);
    for (int i = 0; i < length; ++i)
        signal[i] = static_cast<float>(i) / 65536.0f;
    return signal;
}

TEST(FramePath, BuildsUpItsDelayByRepeatingOneSampleInEachOfTheFirstFrames) {
    CoreRig rig(testRate, 2048);
    const Signal output = rig.process(ramp(2048));
    for (int i = 0; i < 2048; ++i) {
        const int frame = i / 32, offset = i % 32;
        // The frame that loads the samples delivers the one before it again.
        const int source = frame <= 32 ? 31 * std::min(frame, 31) + std::min(offset, 30) : i - 32;
        ASSERT_EQ(output[i] * 65536.0f, source) << "sample " << i;
    }
}

TEST(FramePath, TheBlockSizeDoesNotChangeConvertedAudio) {
    const Signal input = whiteNoise(0.3f, 40000);
    for (const double rate : {8000.0, 11025.0, 44056.0, 44100.0, 96000.0, 384000.0}) {
        SCOPED_TRACE(rate);
        const auto render = [&](std::vector<int> sizes) {
            CoreRig rig(rate, 1);
            rig.process(silence(static_cast<int>(rate / 10)));  // meets every rounding that could leave a block short
            Signal left = input, right = input;
            for (int start = 0, block = 0; start < std::ssize(input); ++block) {
                const int length = std::min<int>(sizes[block % sizes.size()], std::ssize(input) - start);
                rig.processBlock(&left[start], &right[start], length);
                start += length;
            }
            return left;
        };
        const Signal reference = render({64});
        EXPECT_GT(rms(reference), 0.03);
        EXPECT_EQ(render({1}), reference);
        EXPECT_EQ(render({0, 3, 20000, 1, 31, 2, 500}), reference);
    }
}

/// How late a low sine comes through, in samples and fractions of one, once the start-up is over: from its phase.
double measuredDelay(double rate, int firstBlock, int laterBlocks) {
    constexpr double frequency = 100.0;  // its half period is longer than the delay at every rate
    const int length = static_cast<int>(rate * 0.5), measured = static_cast<int>(rate * 0.2);
    const Signal input = sine(frequency, 0.5f, length, rate);

    CoreRig rig(rate, laterBlocks);
    Signal left = input, right = input;
    for (int start = 0, block = firstBlock; start < length; start += block, block = laterBlocks) {
        block = std::min(block, length - start);
        rig.processBlock(&left[start], &right[start], block);
    }
    const std::complex<double> lag = spectrumAt(slice(input, length - measured, measured), frequency, rate) /
                                     spectrumAt(slice(left, length - measured, measured), frequency, rate);
    return std::arg(lag) / (2.0 * std::numbers::pi * frequency) * rate;
}

TEST(FramePath, TheHostIsToldTheDelayThatAnyRateAndAnyRunOfBlocksHas) {
    for (const double rate : {8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44056.0, 44100.0, 47999.0, 48000.0, 64000.0,
                              88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0}) {
        SCOPED_TRACE(rate);
        const int told = CoreRig(rate).processor.getLatencySamples();
        const double delay = measuredDelay(rate, 64, 64);
        EXPECT_NEAR(delay, told, 0.5);
        // Blocks in step with the frames after an odd first one, and blocks out of step with everything.
        for (const auto& [first, later] : {std::pair{1, 1}, {7, 7}, {48, 192}, {31, 1024}, {1000, 441}})
            EXPECT_NEAR(measuredDelay(rate, first, later), delay, 1e-3) << first << " then " << later;
    }
}

TEST(FramePath, AudioPassesUnchangedWhenItCannotBeProcessed) {
    const Signal input = whiteNoise(2.0f, 4096);
    for (const double rate : {0.0, 7999.0, 768000.0, double{NAN}}) {
        CoreRig rig(rate);
        EXPECT_EQ(rig.processor.getLatencySamples(), 0) << rate;
        EXPECT_EQ(rig.process(input), input) << rate;
    }

    CoreRig suspended;
    suspended.processor.releaseResources();
    EXPECT_EQ(suspended.process(input), input);
}

TEST(FramePath, BadSamplesLeaveNoTraceInTheFeedbackLoops) {
    CoreRig rig(44100.0);
    rig.automate(HostParam::ScnEcho, 1);
    rig.automate(HostParam::ScnKnobRot, 55);
    Signal input = silence(8 * 44100);
    std::ranges::copy(std::array{NAN, INFINITY, -INFINITY, 3e38f, -1e20f}, input.begin() + 10000);

    const Signal output = rig.process(input);
    EXPECT_TRUE(isFinite(output));
    EXPECT_GT(peak(slice(output, 12000, 4000)), 0.01f);
    EXPECT_LT(peak(slice(output, 7 * 44100, 44100)), 1e-6f);
}

/// The beats, on the host's grid, at which a kick that repeats on every quarter beat is heard over four beats.
std::vector<double> kickBeats(CoreRig& rig) {
    rig.params.setInternalParameter(InternalParam::RytmKickCustom, 4, false);
    rig.automate(HostParam::RytmKnobRot, 255);
    rig.automate(HostParam::RytmKick, 1);
    rig.playing = true;
    rig.process(silence(milliseconds(2060)));

    std::vector<double> beats;
    const double start = rig.position.value_or(0.0);
    const Signal output = rig.process(silence(milliseconds(2000)));
    for (int i = 0, lastLoud = -milliseconds(50); i < std::ssize(output); ++i)
        if (std::abs(output[i]) > 0.25f && i - std::exchange(lastLoud, i) > milliseconds(40))
            beats.push_back(start + i / 24000.0);
    return beats;
}

TEST(FramePath, TheGridFollowsTheHostAtAnyBlockSizeAndThroughACountIn) {
    for (const auto& [blockSize, start] : {std::pair{64, 0.0}, {1, 0.0}, {7, 3.0}, {512, -6.0}, {100, -30.0}}) {
        SCOPED_TRACE(testing::Message() << "blocks of " << blockSize << " from beat " << start);
        CoreRig rig(testRate, blockSize);
        rig.position = start;
        const std::vector<double> beats = kickBeats(rig);
        EXPECT_EQ(beats.size(), 16u);
        for (const double beat : beats)
            EXPECT_NEAR(std::remainder(beat, 0.25), 0.01, 0.01) << beat;
    }
}

TEST(FramePath, TheGridRunsFreeWhenTheHostGivesNoPosition) {
    for (const std::optional<double> position : {std::optional<double>(), std::optional<double>(NAN)}) {
        CoreRig rig;
        rig.position = position;
        EXPECT_NEAR(static_cast<int>(kickBeats(rig).size()), 16, 1);
    }
}

}  // namespace
