/*
 * Checks what is heard and recorded while the engine swaps the order of its scene and rhythm
 * chains. A change of `chainOrder` starts a switch that fades down, swaps the order at the bottom
 * and fades up again. The tests feed a steady level, so every fade can be read straight from the
 * samples, and use a drum hit to tell which chain comes first.
 */
#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace {

constexpr int switchLength = 320;  // samples

/// Down to 0 and up again, over one switch.
double rampAt(int sample) {
    // Sample 0 gives 159/160, sample 159 gives 0 and sample 319 gives 1. Past the switch it grows
    // beyond 1, so a caller that goes further has to cap it.
    return std::abs(sample + 1 - 160) / 160.0;
}

TEST(SignalFlow, WithIdleChainsOnlyWhatTheyRecordIsFaded) {
    EngineRig rig;
    rig.commands.chainOrder = ChainOrder::sceneFirst;
    EXPECT_EQ(rig.run(steady(0.5f, 640)), steady(0.5f, 640));
    for (int i = 0; i < 640; ++i)
        ASSERT_NEAR(rig.engine.scene.common.inputRing.at(i).left, 0.5 * std::min(rampAt(i), 1.0), 1e-5) << i;
}

TEST(SignalFlow, WithABusyChainTheSignalIsFadedBeforeBetweenAndAfterTheChains) {
    // Each is busy, yet lets a steady signal through as it is.
    const auto trans = [](Commands& commands) { commands.rhythmFxType = RhythmType::trans; };
    const auto sceneEcho = [](Commands& commands) { commands.sceneType = SceneType::echo; };
    const auto releaseEcho = [](Commands& commands) { commands.releaseOn = true; };

    // The plus turns each lambda into a plain function pointer, as the list needs one common type.
    for (const auto makeBusy : {+trans, +sceneEcho, +releaseEcho}) {
        EngineRig rig;
        rig.commands.releaseType = ReleaseType::echo;
        rig.commands.releaseBeatIndex = 5;
        rig.runSilence(20);
        makeBusy(rig.commands);
        rig.runSilence(20);

        // The second pass switches back, so both directions are covered. Each run lasts two switch
        // lengths, which lets the first switch finish before the next request.
        for (const ChainOrder order : {ChainOrder::sceneFirst, ChainOrder::rhythmFirst}) {
            rig.commands.chainOrder = order;
            const Signal output = rig.run(steady(0.5f, 2 * switchLength));
            // Three fades multiply, and one of them holds its value for a whole frame. With frames
            // of 32 samples, sample 100 takes 59/160 twice and 63/160 once, the ramp at sample 96.
            for (int i = 0; i < switchLength; ++i)
                ASSERT_NEAR(output[i], 0.5 * rampAt(i) * rampAt(i - i % frameSize) * rampAt(i), 1e-5) << i;
            EXPECT_EQ(output.back(), 0.5f);
        }
    }
}

TEST(SignalFlow, ASecondRequestAndTheReleaseButtonWaitForTheEndOfTheSwitch) {
    EngineRig rig;
    rig.commands.releaseType = ReleaseType::backSpin;
    rig.commands.chainOrder = ChainOrder::sceneFirst;
    rig.runSilence(1);
    rig.commands.chainOrder = ChainOrder::rhythmFirst;
    rig.commands.releaseOn = true;

    // In the middle of the first switch, and of the second that follows it at once.
    for (int frame = 1; frame < 20; ++frame) {
        // A switch lasts ten frames, and frame 0 was the silent one above. The order therefore
        // changes in frame 5, and the second switch, begun in frame 10, changes it back in frame
        // 15.
        ASSERT_EQ(rig.engine.flow.applied == ChainOrder::sceneFirst, frame >= 5 && frame < 15) << frame;
        ASSERT_EQ(rig.run(steady(0.5f, frameSize)).back(), 0.5f) << frame;
    }
    // Both switches are over by frame 20, so this is the first frame in which the release can
    // alter the level.
    EXPECT_NEAR(rig.run(steady(0.5f, frameSize)).back(), 0.4f, 1e-3f);
}

TEST(SignalFlow, DrumsGoThroughTheSceneEffectOnlyWhenTheRhythmChainIsFirst) {
    const auto kickThrough = [](SceneType type, ChainOrder order) {
        EngineRig rig;
        rig.commands.chainOrder = order;
        rig.commands.sceneType = type;
        rig.commands.sceneKnobRot = 105;
        rig.commands.drumCommonVolume = 127;
        rig.commands.drums[kickVoice] = {.type = 1, .level = 255, .mixVolume = 240};
        rig.runSilence(200);
        rig.commands.drums[kickVoice].trigger = Trigger::start;
        return rig.runSilence(600);
    };
    // The reference has no scene effect. It must be audible, or the comparisons below would only
    // match silence with silence.
    const Signal plain = kickThrough(SceneType::none, ChainOrder::rhythmFirst);
    ASSERT_GT(peak(plain), 0.01f);
    EXPECT_EQ(kickThrough(SceneType::echoType2, ChainOrder::sceneFirst), plain);

    const Signal echoed = kickThrough(SceneType::echoType2, ChainOrder::rhythmFirst);
    // The echo is the dry hit 6000 samples later at 0.49 of its level. The check stops at sample
    // 12000, before a second repeat could add to it.
    for (int i = 0; i < 6000; ++i)
        ASSERT_NEAR(echoed[6000 + i], plain[6000 + i] + 0.49f * plain[i], 1e-5f) << i;
}

}  // namespace
