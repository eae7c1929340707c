/*
 * Checks how the scene chain moves between effects and whether each effect stays audible and
 * bounded. The first tests switch effects, tails, release ends and the signal flow at chosen
 * frames, and often compare rigs with the same history that differ in one command. A storm of
 * random commands then looks for states the chain cannot leave, and the parameterised tests at the
 * end sweep both knobs for each code from `allTypes`. A fade takes five frames, so most checks
 * count in multiples of that.
 */
#include "tests/engine/scene/SceneResponse.h"

namespace {

constexpr int fadeLength = rampFrames * frameSize;

constexpr SceneType typesWithATail[]{SceneType::echo, SceneType::spiralUp, SceneType::spiralDownType2,
                                     SceneType::reverbDown, SceneType::reverbUpType2};

// The two noises added first have codes outside 1 to 20. That makes 22 entries, a number the storm
// test repeats when it draws an index, so the two have to change together.
std::vector<SceneType> allTypes() {
    std::vector<SceneType> types{SceneType::noiseType3, SceneType::noiseType4};
    for (int code = 1; code <= 20; ++code)
        types.push_back(static_cast<SceneType>(code));
    return types;
}

/// An effect that has been fed for a while and has just been switched off.
struct RingingRig : SceneEffectRig {
    explicit RingingRig(SceneType type) : SceneEffectRig(type, 100) {
        // The noise fills the effect; the ten silent frames after the switch-off outlast a
        // fade-out and a fade-in, which leaves the tail alone to be heard.
        run(whiteNoise(0.1f, milliseconds(400)));
        commands.sceneType = SceneType::none;
        runSilence(10);
    }
};

/// What the scene chain adds to the dry signal, taken before the output stage can hide an excess. Infinite when it is
/// not a number.
float wetPeak(const SceneCommon& scene) {
    float largest = 0.0f;
    for (const Frame* frame : {&scene.wet, &scene.trail})
        for (const Stereo sample : *frame)
            largest = std::isfinite(sample.left + sample.right) ? std::max(largest, peakOf(sample)) : INFINITY;
    // Once infinite, it stays so, as no later finite sample can lower the maximum. The sum of both
    // channels is finite only if neither is infinite or not a number.
    return largest;
}

TEST(SceneChain, WithoutAnEffectOrWithAnUnknownCodeTheSignalPassesUntouched) {
    for (const int code : {0, 21, 34, 65535}) {
        const Signal input = whiteNoise(0.5f, 640);
        EXPECT_EQ(SceneEffectRig(static_cast<SceneType>(code), 200).run(input), input) << code;
    }
}

TEST(SceneChain, AnEffectFadesOutOverFiveFramesAndWhatFollowsFadesInOverTheNextFive) {
    // An Lpf passes a steady level through its wet path alone; the noises are silent with the knob at 0.
    for (const SceneType next : {SceneType::none, SceneType::noise, SceneType::noiseType3}) {
        SceneEffectRig rig(SceneType::lpf, 150);
        rig.run(steady(0.5f, 4800));
        rig.commands.sceneType = next;
        rig.commands.sceneKnobRot = 0;
        const Signal output = rig.run(steady(0.5f, 3 * fadeLength));
        // The gain is |i + 1 - 160| / 160, at most 1: it reaches 0 at sample 159 and is back at 1
        // at sample 319.
        for (int i = 0; i < 3 * fadeLength; ++i)
            ASSERT_NEAR(output[i], 0.5 * std::min(std::abs(i + 1.0 - fadeLength) / fadeLength, 1.0), 1e-3)
                << "code " << static_cast<int>(next) << ", sample " << i;
    }
}

TEST(SceneChain, ATailRingsOnWithItsInputClosedUntilItIsSelectedAgain) {
    for (const SceneType type : typesWithATail) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both rigs start with the same tail and run equally long at each stage, so any difference
        // comes from the input that only `fed` gets.
        RingingRig quiet(type), fed(type);
        const Signal input = whiteNoise(0.1f, milliseconds(400));
        Signal tail = quiet.run(silence(milliseconds(400)));
        EXPECT_GT(rms(tail), 1e-3);
        // With the effect's input closed, the fed rig must give the bare tail plus the dry input.
        std::ranges::transform(tail, input, tail.begin(), std::plus{});
        EXPECT_LT(largestDifference(fed.run(input), tail), 1e-6f);

        quiet.commands.sceneType = fed.commands.sceneType = type;
        // Selecting the effect again must not clear the tail it still has.
        EXPECT_GT(rms(quiet.run(silence(milliseconds(400)))), 1e-4);
        fed.run(input);
        EXPECT_GT(largestDifference(fed.runSilence(300), quiet.runSilence(300)), 0.01f);
    }
}

TEST(SceneChain, AReleaseEndCutsATailWithinFiveFrames) {
    for (const SceneType type : typesWithATail) {
        RingingRig rig(type);
        rig.commands.releaseEnd = true;
        EXPECT_GT(peak(rig.runSilence(rampFrames)), 1e-3f);
        EXPECT_EQ(peak(rig.runSilence(400)), 0.0f) << static_cast<int>(type);
    }
}

TEST(SceneChain, ATailWhoseFadeOutIsCalledOffReturnsToItsOwnLevel) {
    for (int frames = 1; frames < rampFrames; ++frames) {
        RingingRig undisturbed(SceneType::echo), rig(SceneType::echo);
        // Selecting another effect starts to fade the tail out, and going back to `none` after one
        // to four frames calls that off before it is complete.
        rig.commands.sceneType = SceneType::lpf;
        rig.runSilence(frames);
        rig.commands.sceneType = SceneType::none;
        rig.runSilence(rampFrames);
        // Runs as many frames as the other rig in total; otherwise the exact comparison would set
        // different stretches of the tail against each other.
        undisturbed.runSilence(frames + rampFrames);
        EXPECT_EQ(rig.runSilence(300), undisturbed.runSilence(300)) << frames << " frames";
    }
}

TEST(SceneChain, ASelectionStartsWheneverAReleaseEndArrivesAroundIt) {
    const Signal tone = sine(8000.0, 0.5f, 4800);
    for (const SceneType before : {SceneType::none, SceneType::hpf, SceneType::echo})
        for (int frames = 0; frames <= rampFrames + 1; ++frames) {
            SceneEffectRig rig(before, 255);
            rig.run(tone);
            rig.commands.sceneType = SceneType::lpf;
            rig.runSilence(frames);
            rig.commands.releaseEnd = true;
            rig.run(tone);
            // At full knob the low-pass silences 8 kHz, which would pass if the selection had been
            // lost. The steady level below then shows that the silence is not that of a closed
            // gate.
            EXPECT_LT(peak(rig.run(tone)), 1e-3f) << "after code " << static_cast<int>(before) << ", frame " << frames;
            EXPECT_NEAR(rig.run(steady(0.5f, 4800)).back(), 0.5f, 1e-3f);
        }
}

TEST(SceneChain, ATailSelectedAgainAsAReleaseEndsTakesInputAgain) {
    const Signal input = whiteNoise(0.1f, milliseconds(400));
    for (const SceneType type : typesWithATail) {
        RingingRig selected(type), selectedAtTheEnd(type), ringing(type);
        selected.commands.sceneType = selectedAtTheEnd.commands.sceneType = type;
        selectedAtTheEnd.commands.releaseEnd = true;
        const Signal output = selectedAtTheEnd.run(input);
        // A release end that arrives with the selection must change nothing, down to the last bit.
        // The rig that is left ringing shows the opposite case: its effect takes no input, so its
        // output has to differ.
        EXPECT_EQ(output, selected.run(input)) << static_cast<int>(type);
        EXPECT_GT(largestDifference(output, ringing.run(input)), 0.01f) << static_cast<int>(type);
    }
}

TEST(SceneChain, ASelectionWaitsForASignalFlowSwitchWhichIsHeardOnlyWhileAnEffectRuns) {
    SceneEffectRig rig(SceneType::hpf, 255);
    rig.commands.chainOrder = ChainOrder::sceneFirst;
    // The selection and the switch of order arrive together. For two fades the signal passes as it
    // is, and only then does the high-pass remove the steady level.
    EXPECT_EQ(rig.run(steady(0.5f, 2 * fadeLength)), steady(0.5f, 2 * fadeLength));
    EXPECT_NEAR(rig.run(steady(0.5f, 2 * fadeLength)).back(), 0.0f, 1e-3f);

    // With the knob at 0 the high-pass lets the steady level through, so the dip to silence and
    // back below comes from the switch alone.
    rig.commands.sceneKnobRot = 0;
    rig.run(steady(0.5f, 4800));
    rig.commands.chainOrder = ChainOrder::rhythmFirst;
    EXPECT_NEAR(rig.run(steady(0.5f, fadeLength)).back(), 0.0f, 1e-3f);
    rig.run(steady(0.5f, fadeLength));
    EXPECT_EQ(rig.run(steady(0.5f, frameSize)), steady(0.5f, frameSize));
}

TEST(SceneChain, DepthRampsToItsCurve) {
    // Order matters, as each ramp starts from the depth before it. The linear curve is (knob - 3)
    // / 189: 66 gives 63 / 189 = 1/3. `unchanged` keeps to that curve, so 129 gives 126 / 189 =
    // 2/3.
    const std::tuple<DepthCurve, int, double> cases[]{
        {DepthCurve::full, 0, 1.0},         {DepthCurve::linear, 3, 0.0},
        {DepthCurve::linear, 66, 1 / 3.0},  {DepthCurve::unchanged, 129, 2 / 3.0},
        {DepthCurve::early, 66, 65 / 81.0}, {DepthCurve::early, 255, 1.0},
        {DepthCurve::reduced, 192, 0.7},
    };
    SceneDepth depth;
    double previous = 0.0;
    for (const auto& [curve, knob, expected] : cases) {
        for (int frame = 1; frame <= rampFrames; ++frame) {
            computeSceneDepth(depth, curve, knob);
            // The last sample of each frame is a fifth of the way further on.
            EXPECT_NEAR(depth.values.back(), previous + (expected - previous) * frame / rampFrames, 1e-5) << knob;
        }
        previous = expected;
    }
}

TEST(SceneChain, AfterAnyStormOfCommandsTheRequestedEffectRunsAtFullLevel) {
    const std::vector<SceneType> types = allTypes();
    const Signal input = whiteNoise(0.25f, frameSize);
    // A fixed seed repeats the same storms in each run. One more or one fewer draw changes all
    // that follow.
    std::minstd_rand random(7);
    const auto below = [&](int limit) { return static_cast<int>(random() / 16 % limit); };

    // One rig lasts through all 400 storms, so each storm starts from the state the last one left.
    EngineRig rig;
    Commands& commands = rig.commands;
    const SceneChain& chain = rig.engine.scene;
    for (int storm = 0; storm < 400; ++storm) {
        for (int frame = 0; frame < 30; ++frame) {
            if (below(3) == 0)
                commands.sceneType = below(3) == 0 ? SceneType::none : types[below(22)];
            if (below(40) == 0)
                commands.chainOrder = static_cast<ChainOrder>(below(2));
            commands.releaseEnd = below(8) == 0;
            commands.addFxOn = storm % 2 == 0;
            commands.sceneKnobRot = below(256);
            commands.sceneKnobPush = below(256);
            rig.setTempo(40.0 + below(960));
            rig.run(input);
            ASSERT_LT(wetPeak(chain.common), 4.0f) << "storm " << storm;
        }
        rig.runSilence(35);  // two switches of the signal flow, a fade-out and a fade-in
        if (commands.sceneType != SceneType::none) {
            // Being named active is not enough: both gates have to rest fully open, or the effect
            // would be selected but faint or silent. Without an effect, the dry signal has to be
            // back at full level.
            ASSERT_EQ(chain.common.typeActive, commands.sceneType) << "storm " << storm;
            ASSERT_TRUE(chain.inputGate.restsAt(1.0f) && chain.outputGate.restsAt(1.0f)) << "storm " << storm;
        } else {
            ASSERT_TRUE(chain.common.dry.restsAt(1.0f)) << "storm " << storm;
        }
    }
}

class EverySceneEffect : public testing::TestWithParam<SceneType> {};

TEST_P(EverySceneEffect, IsAudibleAndStaysInBoundsWhileBothKnobsAreSwept) {
    constexpr int frameCount = 3060;  // two seconds
    constexpr float inputPeak = 0.25f;
    const Signal input = whiteNoise(inputPeak, frameCount * frameSize);
    // A triangle from 0 up to `knobMax` and back: 45 steps past the top it returns `knobMax` - 45.
    // The two knobs move at different speeds, so they meet in many combinations.
    const auto upAndDown = [](int steps) { return knobMax - std::abs(steps % (2 * knobMax) - knobMax); };

    for (const double tempo : {40.0, 120.0, 999.99}) {
        SceneEffectRig rig(GetParam(), 0, tempo);
        // Reading even one leftover sample would give a peak far above the limit of 8 × 0.25 = 2.
        std::ranges::fill(rig.engine.memory.sceneEchoRing, 1000.0f);  // an effect must not hear what others left
        std::ranges::fill(rig.engine.memory.commonVarispeedLine, 1000.0f);
        rig.commands.noiseLevel = 200;
        // The slowest and the fastest tempo run with the added echoes, 120 BPM without them.
        rig.commands.addFxOn = tempo != 120.0;
        rig.commands.addFxPeriodMs = rig.commands.beatPeriodMs / 4;

        float loudest = 0.0f, largestChange = 0.0f;
        for (int frame = 0; frame < frameCount; ++frame) {
            rig.commands.sceneKnobRot = upAndDown(frame / 3);
            rig.commands.sceneKnobPush = upAndDown(frame / 2);
            const SignalView dry = slice(input, frame * frameSize, frameSize);
            const Signal output = rig.run({dry.begin(), dry.end()});
            loudest = std::max(loudest, wetPeak(rig.engine.scene.common));
            // `loudest` looks at the wet buffers inside the chain; this looks at the output and so
            // shows that the effect is heard there.
            largestChange = std::max(largestChange, largestDifference(output, dry));
        }
        EXPECT_GT(loudest, 0.1f * inputPeak) << tempo << " BPM";
        EXPECT_LT(loudest, 8.0f * inputPeak) << tempo << " BPM";
        EXPECT_GT(largestChange, 0.1f * inputPeak) << tempo << " BPM";
    }
}

TEST_P(EverySceneEffect, StaysFiniteAndInBoundsAtBeatPeriodsOutsideTheTempoRange) {
    constexpr float inputPeak = 0.25f;
    const Signal input = whiteNoise(inputPeak, frameSize);
    for (const int beatMs : {0, 65535}) {
        SceneEffectRig rig(GetParam(), 0);
        rig.commands.noiseLevel = 200;
        for (int frame = 0; frame < 1530; ++frame) {
            // Written directly instead of through `setTempo`. A period of 0 would turn a division
            // by the beat into an infinity or a NaN, which `wetPeak` reports as infinite and the
            // limit catches.
            rig.commands.beatPeriodMs = rig.commands.releaseBeatMs = beatMs;
            rig.commands.sceneKnobRot = knobMax - std::abs(frame / 3 % (2 * knobMax) - knobMax);
            rig.commands.sceneKnobPush = knobMax - std::abs(frame % (2 * knobMax) - knobMax);
            rig.run(input);
            ASSERT_LT(wetPeak(rig.engine.scene.common), 8.0f * inputPeak) << beatMs << " ms, frame " << frame;
        }
    }
}

// Named by code, since a test name may hold only letters, digits and underscores and has to be
// unique.
INSTANTIATE_TEST_SUITE_P(Scene, EverySceneEffect, testing::ValuesIn(allTypes()),
                         [](const auto& test) { return "code" + std::to_string(static_cast<int>(test.param)); });

}  // namespace
