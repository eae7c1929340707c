#include "engine/dsp/FilterDesign.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int responseLength = 1 << 15;  // samples: long enough for the slowest filter below to die away

/// The kernels' response to a unit impulse on the left channel, taken a frame at a time as the engine does; the right
/// channel stays silent throughout.
std::pair<Signal, Signal> stereoImpulseResponse(const std::function<void(Frame&)>& filterFrame) {
    Signal left, right;
    for (int start = 0; start < responseLength; start += frameSize) {
        Frame frame{};
        if (start == 0)
            frame[0].left = 1.0f;
        filterFrame(frame);
        for (const Stereo sample : frame) {
            left.push_back(sample.left);
            right.push_back(sample.right);
        }
    }
    return {left, right};
}

Signal impulseResponse(const BiquadCoefs& coefs) {
    BiquadState<Stereo> state;
    auto [left, right] = stereoImpulseResponse([&](Frame& frame) { biquadBlock(coefs, state, frame); });
    EXPECT_EQ(peak(right), 0.0f);
    return left;
}

Signal impulseResponse(const OnePoleCoefs& coefs) {
    Stereo state;
    auto [left, right] = stereoImpulseResponse([&](Frame& frame) { onePoleBlock(coefs, state, frame); });
    EXPECT_EQ(peak(right), 0.0f);
    return left;
}

/// tan(π f / fs): the analogue frequency that the bilinear transform maps to f.
double warped(double frequency) {
    return std::tan(std::numbers::pi * frequency / testRate);
}

bool hasSubnormal(SignalView signal) {
    return std::ranges::any_of(signal, [](float sample) { return std::fpclassify(sample) == FP_SUBNORMAL; });
}

TEST(FilterDesign, EachDesignHasTheMagnitudeOfItsAnaloguePrototype) {
    const auto lowPass = [](double corner) {
        return [corner](double f) { return 1.0 / std::sqrt(1.0 + std::pow(warped(f) / warped(corner), 4)); };
    };
    const auto highPass = [](double corner) {
        return [corner](double f) { return 1.0 / std::sqrt(1.0 + std::pow(warped(corner) / warped(f), 4)); };
    };
    const auto bandPass = [](double lower, double upper) {
        return [=](double f) {
            const double width = warped(upper) - warped(lower), centre2 = warped(lower) * warped(upper);
            const double w = warped(f);
            return width * w / std::hypot(centre2 - w * w, width * w);
        };
    };
    const auto onePole = [](double corner) {
        return [corner](double f) { return 1.0 / std::hypot(1.0, warped(f) / warped(corner)); };
    };
    const auto onePoleHigh = [](double corner) {
        return [corner](double f) { return 1.0 / std::hypot(1.0, warped(corner) / warped(f)); };
    };

    const struct {
        const char* name;
        Signal response;
        std::function<double(double)> magnitude;
    } cases[] = {
        {"low-pass 261 Hz", impulseResponse(butterworthLowPass(261.0)), lowPass(261.0)},
        {"low-pass 17330 Hz", impulseResponse(butterworthLowPass(17330.0)), lowPass(17330.0)},
        {"high-pass 54 Hz", impulseResponse(butterworthHighPass(54.0)), highPass(54.0)},
        {"high-pass 6310 Hz", impulseResponse(butterworthHighPass(6310.0)), highPass(6310.0)},
        {"band-pass 500..1500 Hz", impulseResponse(bandPassBetween(500.0, 1500.0)), bandPass(500.0, 1500.0)},
        {"band-pass 54..17330 Hz", impulseResponse(bandPassBetween(54.0, 17330.0)), bandPass(54.0, 17330.0)},
        {"one-pole low-pass 1 kHz", impulseResponse(onePoleLowPass(1000.0)), onePole(1000.0)},
        {"one-pole high-pass 200 Hz", impulseResponse(onePoleHighPass(200.0)), onePoleHigh(200.0)},
    };
    for (const auto& each : cases)
        for (const double f : {20.0, 54.0, 261.0, 500.0, 866.0, 1000.0, 1500.0, 6310.0, 12000.0, 17330.0, 22000.0}) {
            // 0.01 dB, or where the response is far down, 1e-5 of full scale
            const double expected = each.magnitude(f);
            EXPECT_NEAR(std::abs(spectrumAt(each.response, f)), expected, std::max(1.2e-3 * expected, 1e-5))
                << each.name << " at " << f << " Hz";
        }
}

TEST(FilterDesign, ABandPassAroundItsCentrePeaksThereAtUnity) {
    for (const double quality : {0.7, 3.0}) {
        const Signal response = impulseResponse(bandPassAround(1000.0, quality));
        EXPECT_NEAR(std::abs(spectrumAt(response, 1000.0)), 1.0, 1e-4) << quality;
        EXPECT_LT(std::abs(spectrumAt(response, 900.0)), std::abs(spectrumAt(response, 1000.0)));
        EXPECT_LT(std::abs(spectrumAt(response, 1100.0)), std::abs(spectrumAt(response, 1000.0)));
    }
}

TEST(FilterKernels, PassTheSignalUnchangedWithUnitCoefficients) {
    const Signal noise = whiteNoise(0.5f, 4 * frameSize);
    BiquadState<Stereo> state;
    for (int start = 0; start < std::ssize(noise); start += frameSize) {
        Frame frame;
        for (int i = 0; i < frameSize; ++i)
            frame[i] = {noise[start + i], -noise[start + i]};
        const Frame input = frame;
        biquadBlock(BiquadCoefs{}, state, frame);
        EXPECT_EQ(frame, input);
    }
}

/// A loud passage followed by silence: the tail rings out with no subnormal number on the way. A filter whose states
/// pass below the silence threshold ends in exact zeros however long the silence lasts; a sharp resonance, whose states
/// are flushed only near their zero crossings, may instead hover far below hearing. A state that is not a number is
/// forgotten in the first silent frame.
TEST(FilterKernels, RingOutIntoSilenceWithoutSubnormals) {
    const Signal noise = whiteNoise(0.5f, 64 * frameSize);
    const auto run = [&](const std::function<void(Frame&)>& filterFrame) {
        Signal output;
        for (int start = 0; start < 20000 * frameSize; start += frameSize) {
            Frame frame{};
            if (start < std::ssize(noise))
                for (int i = 0; i < frameSize; ++i)
                    frame[i] = bothChannels(0.5f + noise[start + i]);
            filterFrame(frame);
            for (const Stereo sample : frame)
                output.push_back(sample.left);
        }
        return output;
    };

    const BiquadCoefs resonant = bandPassAround(60.0, 10.0), lowPass = butterworthLowPass(100.0);
    const OnePoleCoefs smooth = onePoleLowPass(5.0);
    BiquadState<Stereo> resonantState, lowPassState;
    Stereo smoothState;
    const struct {
        const char* name;
        Signal output;
        float tailAtMost;
    } tails[] = {
        {"resonant biquad", run([&](Frame& frame) { biquadBlock(resonant, resonantState, frame); }), 1e-30f},
        {"low-pass biquad", run([&](Frame& frame) { biquadBlock(lowPass, lowPassState, frame); }), 0.0f},
        {"one-pole", run([&](Frame& frame) { onePoleBlock(smooth, smoothState, frame); }), 0.0f},
    };
    for (const auto& [name, output, tailAtMost] : tails) {
        SCOPED_TRACE(name);
        EXPECT_GT(peak(slice(output, 64 * frameSize, frameSize)), 1e-4f);  // it rings on after the input stops
        EXPECT_FALSE(hasSubnormal(output));
        EXPECT_LE(peak(slice(output, std::ssize(output) - 100 * frameSize, 100 * frameSize)), tailAtMost);
    }
    EXPECT_EQ(lowPassState.s1, Stereo{});
    EXPECT_EQ(lowPassState.s2, Stereo{});
    EXPECT_EQ(smoothState, Stereo{});

    resonantState = {{NAN, 0.0f}, {0.0f, NAN}};
    Frame silent{};
    biquadBlock(resonant, resonantState, silent);
    EXPECT_EQ(silent, Frame{});
    EXPECT_EQ(resonantState.s1, Stereo{});
    EXPECT_EQ(resonantState.s2, Stereo{});
}

/// With one channel silent the frame is not silent: the other channel is filtered as usual.
TEST(FilterKernels, OneSilentChannelLeavesTheOtherFiltered) {
    const BiquadCoefs coefs = butterworthLowPass(1000.0);
    const Signal tone = sine(3000.0, 0.5f, 4800);
    BiquadState<Stereo> state;
    Signal left, right;
    for (int start = 0; start < std::ssize(tone); start += frameSize) {
        Frame frame;
        for (int i = 0; i < frameSize; ++i)
            frame[i] = {0.0f, tone[start + i]};
        biquadBlock(coefs, state, frame);
        for (const Stereo sample : frame) {
            left.push_back(sample.left);
            right.push_back(sample.right);
        }
    }
    EXPECT_EQ(peak(left), 0.0f);
    const double expected = 0.5 / std::sqrt(1.0 + std::pow(warped(3000.0) / warped(1000.0), 4));
    EXPECT_NEAR(amplitudeAt(slice(right, 2400, 2400), 3000.0), expected, 1e-4);
}

}  // namespace
