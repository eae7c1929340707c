#include "tests/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace {

using enum SceneType;

constexpr int beat = 24000;  // samples, at the rig's 120 BPM
constexpr int delay = milliseconds(125);
constexpr int fade = 160;  // samples, of every gate

/// Behind the Echo of type 2, which hands its input on as it is, and at its greatest depth of 0.7.
struct AddFxRig : EngineRig {
    AddFxRig() {
        commands.sceneType = echoType2;
        commands.sceneKnobRot = 255;
        commands.addFxOn = true;
        commands.addFxPeriodMs = 125;
    }

    void waitABeat() { runSilence(beat / frameSize + rampFrames); }
};

/// What follows an impulse of 0.5, from repeat `first` on.
Signal echoes(int length, int period, int first = 0) {
    Signal expected = silence(length);
    for (int repeat = first, position = 0; position < length; ++repeat, position += period)
        expected[position] = repeat == 0 ? 0.5f : 0.5f * 0.7f * static_cast<float>(std::pow(0.7, repeat));
    return expected;
}

TEST(AddFx, EchoesComeAfterTheFirstBeatAndFollowTheDelay) {
    AddFxRig rig;
    rig.runSilence(rampFrames);
    EXPECT_LT(largestDifference(rig.run(impulse(0.5f, beat + 9600)), impulse(0.5f, beat + 9600)), 1e-6f);

    for (const int delayMs : {125, 500, 1}) {
        rig.commands.addFxPeriodMs = delayMs;
        rig.runSilence(2 * rampFrames);
        const Signal expected = echoes(2 * beat, milliseconds(delayMs));
        EXPECT_LT(largestDifference(rig.run(impulse(0.5f, 2 * beat)), expected), 1e-6f) << delayMs;
        rig.runSilence(30000);  // long enough for the stage to find its line empty
    }
}

TEST(AddFx, AnotherDelayFadesTheEchoesOutAndBackInWithoutAGap) {
    // A steady input of 0.1 builds up echoes of 0.7 × 0.1 × 0.7 / (1 - 0.7) at the depth of 0.7.
    constexpr double input = 0.1, echoLevel = 0.7 * input * 0.7 / 0.3;
    AddFxRig rig;
    EXPECT_NEAR(rig.run(steady(0.1f, milliseconds(4000))).back(), input + echoLevel, 1e-5);

    rig.commands.addFxPeriodMs = 250;
    const Signal output = rig.run(steady(0.1f, 2 * beat));
    for (int i = 0; i < 2 * fade + 100; ++i) {
        const double gate = std::clamp(i < fade ? 1.0 - (i + 1.0) / fade : (i + 1.0 - fade) / fade, 0.0, 1.0);
        ASSERT_NEAR(output[i], input + echoLevel * gate, 1e-5) << i;
    }
    // What entered the line while the echoes were out comes round once at the new delay.
    EXPECT_LT(*std::ranges::min_element(slice(output, delay * 2, 3 * fade)), input + 0.8 * echoLevel);
    EXPECT_NEAR(output[2 * beat - 1], input + echoLevel, 1e-4);
}

TEST(AddFx, EchoesRingOnWhenItOrTheEffectIsSwitchedOff) {
    for (const bool effectOff : {false, true}) {
        AddFxRig rig;
        rig.waitABeat();
        rig.run(impulse(0.5f, 2 * delay));
        if (effectOff)
            rig.commands.sceneType = none;
        else
            rig.commands.addFxOn = false;
        EXPECT_LT(largestDifference(rig.runSilence(6000), echoes(6000 * frameSize, delay, 2)), 1e-6f);
    }
}

TEST(AddFx, ComesBackInFullAfterItsLineHasRunEmpty) {
    AddFxRig rig;
    rig.commands.addFxPeriodMs = 10;
    rig.run(whiteNoise(0.1f, 2 * beat));
    rig.commands.addFxOn = false;
    rig.commands.addFxPeriodMs = 20;
    rig.runSilence(75000);
    const AddFx& stage = rig.engine.scene.addFx;
    ASSERT_EQ(stage.quietFor, stage.line.length());

    rig.commands.addFxPeriodMs = 125;
    rig.runSilence(2 * rampFrames);
    rig.commands.addFxOn = true;
    rig.runSilence(2 * rampFrames);
    EXPECT_LT(largestDifference(rig.run(impulse(0.5f, beat)), echoes(beat, delay)), 1e-6f);
}

TEST(AddFx, AnotherEffectOrAReleaseEndCutsTheEchoesForGood) {
    for (const SceneType next : {echo, none})
        for (const bool addFxOn : {false, true}) {
            AddFxRig rig;
            rig.run(steady(0.1f, milliseconds(2100)));  // all round the line
            rig.commands.sceneType = next;
            rig.commands.releaseEnd = next == none;
            rig.commands.addFxOn = addFxOn;
            EXPECT_GT(rig.runSilence(rampFrames)[80], 0.05f);
            EXPECT_EQ(peak(rig.runSilence(800)), 0.0f);

            // Not even a delay that reaches back before the restart finds them.
            rig.setTempo(40.0);
            rig.commands.addFxOn = true;
            rig.commands.addFxPeriodMs = 1500;
            EXPECT_EQ(peak(rig.runSilence(3000)), 0.0f);
        }
}

TEST(AddFx, PushBehindTheEchoRaisesThePitch) {
    AddFxRig rig;
    rig.commands.addFxPeriodMs = 500;
    rig.commands.sceneKnobPush = 255;
    rig.waitABeat();
    rig.run(sine(3000, 0.3f, 9600));
    EXPECT_NEAR(strongestFrequency(slice(rig.runSilence(750), 17600, 4800), 2500, 4000, 5), 3000 * 1.19214, 15);
}

/// The stage alone at full depth, with a delay of one beat.
struct Stage {
    EngineRig rig;
    SceneCommon& scene = rig.engine.scene.common;

    explicit Stage(SceneType type) {
        scene.typeActive = rig.commands.sceneType = type;
        scene.depth.values = constantBlock(1.0f);
        rig.commands.addFxOn = true;
        rig.commands.sceneKnobPush = type == echo || type == echoType2 ? 0 : 255;  // which only they heed
    }

    /// The level at which a tone enters the line, `frames` into it; the knob moves for the first 20.
    double feedLevel(double frequency, int frames) {
        constexpr int stretch = 480;
        const Signal tone = sine(frequency, 1.0f, frames * frameSize + stretch);
        Signal output;
        for (int start = 0; start < beat + std::ssize(tone); start += frameSize) {
            for (int i = 0; i < frameSize; ++i)
                scene.wet[i] = bothChannels(start < std::ssize(tone) ? tone[start + i] : 0.0f);
            scene.knobMoving = start < 20 * frameSize;
            runAddFx(rig.engine.scene.addFx, scene, rig.commands);
            for (const Stereo sample : scene.wet)
                output.push_back(sample.left);
        }
        return amplitudeAt(slice(output, beat + frames * frameSize, stretch), frequency) / 0.7;
    }
};

TEST(AddFx, EachEffectFeedsItAsItsClassSays) {
    const struct {
        std::vector<SceneType> types;
        double makeup, floor, decay;
    } classes[]{{{mod, modType2, echo, echoType2, hpf, hpfType2, lpf, lpfType2, zip, zipType2}, 1, 1, 0},
                {{noise, noiseType2, noiseType3, noiseType4}, 1, 0.7, 0.005},
                {{spiralUp}, 1.313724, 0, 0.005},
                {{spiralUpType2}, 1.413724, 0, 0.005},
                {{spiralDown, spiralDownType2}, 1.113724, 0, 0.01},
                {{reverbUp}, 1.313724, 0, 0.0025},
                {{reverbDown}, 1.043724, 0, 0.0025},
                {{reverbUpType2, reverbDownType2}, 1.2, 0, 0.005},
                {{none}, 0, 0, 0}};
    for (const auto& [types, makeup, floor, decay] : classes)
        for (const SceneType type : types) {
            SCOPED_TRACE(static_cast<int>(type));
            const double bass = type == echoType2 ? 1 : 1 / std::sqrt(1 + std::pow(284 / 200.0, 4));
            EXPECT_NEAR(Stage(type).feedLevel(200, 30), makeup * bass, 2e-3);

            // It sinks from frame 50 on, by a fifth of the decay factor in each.
            EXPECT_NEAR(Stage(type).feedLevel(4000, 500), std::max(makeup - (507.5 - 50) * decay / 5, floor), 2e-3);
        }
}

}  // namespace
