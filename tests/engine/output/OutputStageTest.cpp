/*
 * Feeds impulses and steady levels through the engine to check the limiter's timing, the final
 * clipping and the level meters.
 */
#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace {

/// The limiter's gain is read off a quiet right channel while the left one drives it.
Signal gainUnder(EngineRig& rig, const Signal& drive) {
    Signal gain = rig.run(drive, steady(0.125f, static_cast<int>(drive.size()))).right;
    for (float& sample : gain)
        sample *= 8.0f;
    return gain;
}

TEST(OutputStage, LimiterAttacksOver192SamplesAndReleasesOver4800) {
    EngineRig rig;
    const Signal gain = gainUnder(rig, impulse(2.0f, 6400));
    for (int i = 0; i < 6400; ++i) {
        // A peak of 2 needs a gain of 0.5. The gain is 0.75 at sample 95, 0.5 at sample 191, and
        // back at 1 from sample 4991.
        const double expected = i < 192 ? 1.0 - 0.5 * (i + 1) / 192 : std::min(0.5 + 0.5 * (i - 191) / 4800, 1.0);
        ASSERT_NEAR(gain[i], expected, 2e-4) << "sample " << i;
    }
    EXPECT_EQ(gain.back(), 1.0f);
}

TEST(OutputStage, OnlyAPeakThatTheReleaseWouldLetThroughAttacksAgain) {
    EngineRig rig;
    gainUnder(rig, impulse(2.0f, 192 + 480));
    // A peak of 1.5 needs a gain of 0.667, but the release will have reached just 0.57 by then, so
    // it carries on undisturbed. A peak of 4 needs 0.25 and does attack.
    EXPECT_NEAR(gainUnder(rig, impulse(1.5f, 192)).back(), 0.5 + 0.5 * 672 / 4800, 1e-4);
    EXPECT_NEAR(gainUnder(rig, impulse(4.0f, 192)).back(), 0.25, 1e-4);
}

TEST(OutputStage, FullScalePassesUntouchedAndMoreIsClipped) {
    EngineRig rig;
    EXPECT_EQ(rig.run(steady(1.0f, 320)), steady(1.0f, 320));
    // The attack is too slow to tame these 64 samples, so the clipper holds them at -1.
    EXPECT_EQ(rig.run(steady(-3.0f, 64)), steady(-1.0f, 64));
}

TEST(OutputStage, MetersHoldThePeakOfSixteenFrames) {
    EngineRig rig;
    rig.run(impulse(-0.4f, 15 * frameSize));
    EXPECT_EQ(rig.engine.output.input.level, 0.0f);
    rig.runSilence(1);
    EXPECT_EQ(rig.engine.output.input.level, 0.4f);
    EXPECT_EQ(rig.engine.output.output.level, 0.4f);
    rig.run(impulse(3.0f, 16 * frameSize));
    EXPECT_EQ(rig.engine.output.input.level, 1.0f);
}

}  // namespace
