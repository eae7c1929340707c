/*
 * Drives the drum kit through KitRig and compares its output with reference hits from a fresh rig.
 * undisturbedKick gives a hit that nothing interferes with, and heldKickUnder shapes what follows
 * its tenth frame by the gain that a fade or ramp should have. Tests built on SoundingKick begin
 * ten frames into a hit, so their next five frames line up with that shaped part. Comparisons are
 * exact where a hit must start afresh and allow for rounding where a gain is moving.
 */
#include "tests/engine/drums/KitRig.h"

#include <gtest/gtest.h>

namespace {

constexpr int heldKick = 5;  // stays at its full level for 283 ms
// Five frames of 32 samples. The slices taken just after a fade rely on this.
constexpr int rampLength = 160;
constexpr float rounding = 1e-5f;

Signal undisturbedKick(int type, int frames) {
    return KitRig(type).play(kickVoice, Trigger::start, frames);
}

/// Frames 10..14 of the held kick, under a gain that depends on how far a ramp over those frames has come.
Signal heldKickUnder(float (*gain)(float progress)) {
    Signal kick = undisturbedKick(heldKick, 15);
    kick.erase(kick.begin(), kick.end() - rampLength);
    // Progress runs from 1/160 to exactly 1, so a fade to zero ends on a zero sample and the next
    // frame can begin a new hit.
    for (int i = 0; i < rampLength; ++i)
        kick[i] *= gain(static_cast<float>(i + 1) / rampLength);
    return kick;
}

/// The held kick, ten frames into a hit.
struct SoundingKick : testing::Test, KitRig {
    SoundingKick() : KitRig(heldKick) { play(kickVoice, Trigger::start, 10); }

    DrumCommands& kick = commands.drums[kickVoice];
};

TEST(DrumKit, StartsAndStopsFadeTheHitOutAndOnlyAStopDuringTheFadeCounts) {
    using enum Trigger;
    // Further starts neither lengthen the fade nor cancel the restart. A stop does cancel it, even
    // in the sixth frame, where the new hit is due; a start during the fade of a stop brings
    // nothing back.
    const struct {
        std::array<Trigger, 6> triggers;  // one per frame
        bool restarts;
    } cases[] = {{{start}, true},
                 {{start, none, start, none, none, start}, true},
                 {{start, none, stop}, false},
                 {{start, none, none, none, none, stop}, false},
                 {{stop}, false},
                 {{stop, stop, start}, false}};
    const Signal fade = heldKickUnder([](float progress) { return 1.0f - progress; });

    for (const auto& [triggers, restarts] : cases) {
        KitRig rig(heldKick);
        rig.play(kickVoice, start, 10);
        Signal output;
        for (const Trigger trigger : triggers)
            std::ranges::copy(rig.play(kickVoice, trigger, 1), std::back_inserter(output));

        const Signal sixthFrame = restarts ? undisturbedKick(heldKick, 1) : silence(frameSize);
        EXPECT_LT(largestDifference(slice(output, 0, rampLength), fade), rounding);
        // No tolerance here: the new hit must begin at its first sample, with nothing left of the
        // fade's gain.
        EXPECT_EQ(largestDifference(slice(output, rampLength, frameSize), sixthFrame), 0.0f);
        EXPECT_EQ(rig.isSounding(kickVoice), restarts);
    }
}

TEST(DrumKit, AStopForASilentVoiceLeavesItReadyToStart) {
    KitRig rig(heldKick);
    EXPECT_EQ(peak(rig.play(kickVoice, Trigger::stop, 1)), 0.0f);
    EXPECT_EQ(rig.play(kickVoice, Trigger::start, 10), undisturbedKick(heldKick, 10));
}

/// A start at level 0 is silent, and leaves the voice free: the next start sounds at once, as from a silent voice. One
/// that comes while a hit sounds still fades that hit out first.
TEST(DrumKit, AStartAtLevelZeroHoldsNoVoice) {
    KitRig rig(heldKick);
    rig.commands.drums[kickVoice].level = 0;
    EXPECT_EQ(peak(rig.play(kickVoice, Trigger::start, 10)), 0.0f);
    EXPECT_FALSE(rig.isSounding(kickVoice));
    rig.commands.drums[kickVoice].level = 255;
    EXPECT_EQ(rig.play(kickVoice, Trigger::start, 10), undisturbedKick(heldKick, 10));

    rig.commands.drums[kickVoice].level = 0;
    const Signal fade = heldKickUnder([](float progress) { return 1.0f - progress; });
    const Signal output = rig.play(kickVoice, Trigger::start, 6);
    EXPECT_LT(largestDifference(slice(output, 0, rampLength), fade), rounding);
    EXPECT_EQ(peak(slice(output, rampLength, frameSize)), 0.0f);
    EXPECT_FALSE(rig.isSounding(kickVoice));
}

TEST_F(SoundingKick, ATypeChangeTurnsAStartIntoAStopAndTheNextHitHasTheNewestType) {
    kick.type = 1;
    // The type change and the stop each fade the hit, and their gains multiply: halfway through it
    // is at 0.5 * 0.5 = 0.25.
    const Signal bothFades = heldKickUnder([](float progress) { return (1.0f - progress) * (1.0f - progress); });
    EXPECT_LT(largestDifference(play(kickVoice, Trigger::start, rampFrames), bothFades), rounding);
    EXPECT_EQ(peak(run(10)), 0.0f);

    kick.type = 2;
    EXPECT_EQ(play(kickVoice, Trigger::start, 10), undisturbedKick(2, 10));
}

TEST(DrumKit, AHitStartedDuringATypeFadeDoesNotComeBackWithTheNextOne) {
    KitRig rig(0);
    rig.commands.drums[kickVoice].type = heldKick;
    rig.run(2);
    // This start falls two frames into the type fade. If its hit were kept, the held kick would
    // still sound twenty frames later, and the next start would have to fade it out first.
    rig.play(kickVoice, Trigger::start, 20);
    EXPECT_EQ(rig.play(kickVoice, Trigger::start, 10), undisturbedKick(heldKick, 10));
}

TEST_F(SoundingKick, MixVolumeZeroRampsToSilence) {
    kick.mixVolume = 0;
    EXPECT_LT(largestDifference(run(rampFrames), heldKickUnder([](float progress) { return 1.0f - progress; })),
              rounding);
    EXPECT_EQ(peak(run(5)), 0.0f);
}

TEST_F(SoundingKick, CommonVolumeRampsWhileTheLevelWaitsForTheNextHit) {
    // 51 / 255 = 0.2, where the expected ramp ends. The level is taken when a hit starts, so
    // setting it to 0 leaves this one alone.
    commands.drumCommonVolume = 51;
    kick.level = 0;
    const Signal expected = heldKickUnder([](float progress) { return std::lerp(1.0f, 0.2f, progress); });
    EXPECT_LT(largestDifference(run(rampFrames), expected), rounding);
}

TEST(DrumKit, LevelMixVolumeAndCommonVolumeMultiplyInEveryVoice) {
    for (const DrumVoice voice : {kickVoice, snareVoice, clapVoice, hihatVoice, cymbalVoice}) {
        KitRig rig(3);
        rig.commands.drums[voice].mixVolume = 243;
        rig.run(1);
        // Set one frame after the mix volume, so that the two ramps overlap; both are at rest
        // before the hit.
        rig.commands.drumCommonVolume = 127;
        rig.run(rampFrames);
        rig.commands.drums[voice].level = 246;
        const double ratio = rms(rig.play(voice, Trigger::start, 20)) / rms(KitRig(3).play(voice, Trigger::start, 20));
        // 243 is 3 dB above the rig's 240, 246 is 9 dB below 255, and 127 / 255 is about -6.05 dB:
        // -12.05 dB in all.
        EXPECT_NEAR(decibels(ratio), 3.0 - 9.0 + decibels(127.0 / 255.0), 1e-3) << "voice " << voice;
    }
}

TEST(DrumKit, VoicesAreIndependentAndAddToBothChannels) {
    KitRig together(3);  // hihat and cymbal both play the metallic sound
    std::vector<KitRig> alone(drumVoiceCount, together);
    for (int frameIndex = 0; frameIndex < 20; ++frameIndex) {
        Frame expected;
        // Unequal, non-zero contents show that the voices add to the frame, and to both sides,
        // instead of overwriting it.
        expected.fill({0.25f, -0.5f});
        Frame frame = expected;
        for (int voice = 0; voice < drumVoiceCount; ++voice) {
            const Trigger trigger = frameIndex == voice ? Trigger::start : Trigger::none;
            together.commands.drums[voice].trigger = trigger;
            const Signal solo = alone[voice].play(static_cast<DrumVoice>(voice), trigger, 1);
            for (int i = 0; i < frameSize; ++i)
                expected[i] += bothChannels(solo[i] * KitRig::mixGain);
        }
        together.run(1);
        addDrumVoices(together.kit, frame);
        ASSERT_TRUE(frame == expected) << "frame " << frameIndex;
    }
}

TEST(DrumKit, RandomCommandsStayBoundedAndLeaveNoVoiceHanging) {
    KitRig rig(0);
    std::minstd_rand random;
    const auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
    for (int step = 0; step < 5000; ++step) {
        DrumCommands& drum = rig.commands.drums[below(drumVoiceCount)];
        // The raw value 7 is mixed in with the named triggers. Likewise types go up to 7 and
        // levels up to 269, beyond the 255 that is full level.
        drum.trigger = std::array{Trigger::start, Trigger::start, Trigger::stop, Trigger{7}}[below(4)];
        drum.type = below(8) == 0 ? below(8) : drum.type;
        drum.level = 230 + below(40);
        drum.mixVolume = 231 + below(10);
        const Signal output = rig.run(1 + below(3));
        ASSERT_TRUE(isFinite(output));
        ASSERT_LT(peak(output), 1.3f);  // the loudest sound of each voice, all at their peaks
    }
    // No trigger is pending during this run, so whatever still sounds has to end by itself.
    rig.run(milliseconds(4400) / frameSize);
    EXPECT_TRUE(std::ranges::none_of(rig.kit.channels, [](const DrumChannel& each) { return each.hit.has_value(); }));
}

}  // namespace
