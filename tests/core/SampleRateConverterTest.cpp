/*
 * Runs sines through a SampleRateConverter in blocks and checks which rates it accepts, how late
 * and how exact its output is, and where it cuts off. The signal tests go through convert, which
 * also checks that both channels are treated alike.
 */
#include "core/SampleRateConverter.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace {

Signal convert(int inRate, int outRate, const Signal& input, std::size_t blockSize) {
    SampleRateConverter converter;
    EXPECT_TRUE(converter.configure(inRate, outRate));

    // process writes through a bare pointer, so the room must exist beforehand. The 16 spare
    // samples cover rounding.
    std::vector<Stereo> in, out(input.size() * outRate / inRate + 16);
    // The right channel is the left negated, so swapped or mixed channels would break the check
    // below.
    for (const float sample : input)
        in.push_back({sample, -sample});
    int produced = 0;
    for (std::size_t start = 0; start < in.size(); start += blockSize)
        produced +=
            converter.process(std::span(in).subspan(start, std::min(blockSize, in.size() - start)), &out[produced]);

    Signal left;
    for (const Stereo sample : std::span(out).first(produced)) {
        EXPECT_EQ(sample.right, -sample.left);
        left.push_back(sample.left);
    }
    return left;
}

TEST(SampleRateConverter, RefusesRatesThatAreNotWholePeriods) {
    SampleRateConverter converter;
    for (const auto& [in, out] : {std::pair{22050, 48000}, {48000, 22050}, {44100, 0}, {0, 48000}, {48000, 1'000'100}})
        EXPECT_FALSE(converter.configure(in, out)) << in << " to " << out;
}

TEST(SampleRateConverter, ASineComesOutFourteenInputSamplesLateAtAnyBlockSize) {
    for (const auto& [in, out] : {std::pair{44100, 48000}, {48000, 44100}, {96000, 48000}, {48000, 384000}}) {
        SCOPED_TRACE(testing::Message() << in << " to " << out);
        const Signal input = sine(1000.0, 0.5f, in / 10, in);
        const Signal output = convert(in, out, input, 1000);
        ASSERT_NEAR(static_cast<int>(output.size()), out / 10, 4);
        // The first 10 ms are skipped while the filter fills. The delay counts in input samples,
        // so 14 at 44100 Hz is about 0.32 ms.
        for (int i = out / 100; i < std::ssize(output); ++i)
            ASSERT_NEAR(output[i], 0.5 * std::sin(2000.0 * std::numbers::pi * (1.0 * i / out - 14.0 / in)), 1e-3) << i;
        // Exact equality shows that the state carries over between calls of one sample.
        EXPECT_EQ(convert(in, out, input, 1), output);
    }
}

TEST(SampleRateConverter, CutsOffAtNineTenthsOfTheLowerNyquistFrequency) {
    const auto gainAt = [](double frequency) {
        // Skips the start of the output. The RMS times the root of two is the sine's amplitude,
        // which is 1 at full gain.
        return rms(slice(convert(96000, 48000, sine(frequency, 1.0f, 9600, 96000.0), 512), 2400, 2000)) *
               std::sqrt(2.0);
    };
    EXPECT_NEAR(gainAt(21600.0), 0.5, 0.01);
    EXPECT_LT(decibels(gainAt(30000.0)), -40.0);
}

}  // namespace
