/*
 * Checks the scene filters against transfer functions built from analogue prototypes. lpfAt and
 * hpfAt turn a knob index into a corner and a feedback, and mixedWithDry adds the dry share. The
 * same formulas then serve to tell which index the engine has reached while the knob is swept or
 * the push modulates it. The type 2 filters are tested for their sample hold and their level.
 */
#include "tests/engine/scene/SceneResponse.h"

namespace {

Complex resonantLowPass(Complex z, double cutoff, double feedback) {
    // At the corner s is j, where both filters pass 0.707. A feedback of 1.4 therefore makes a
    // loop gain of only 0.7 there, and the loop stays stable although the factor exceeds 1.
    const Complex s = prototypeS(z, cutoff);
    return secondOrderLowPass(s) / (1.0 - feedback * firstOrderHighPass(s) * secondOrderLowPass(s) / z);
}

Complex resonantHighPass(Complex z, double cutoff, double feedback) {
    const Complex s = prototypeS(z, cutoff);
    // Mirrors the low-pass: here a first-order low-pass, 1 / (s + 1), sits in the feedback path.
    return secondOrderHighPass(s) / (1.0 - feedback / (s + 1.0) * secondOrderHighPass(s) / z);
}

Complex lpfAt(Complex z, int index) {
    // The corner falls from 23500 Hz at index 4 to 96 Hz at 255. The resonance holds near 1.4 for
    // most of the way and drops at the end: 0.67 at 245, 0 at 255.
    return resonantLowPass(z, 23500.0 * std::pow(96.0 / 23500.0, std::max(index - 4, 0) / 251.0),
                           1.4 * (1.0 - std::pow(travelOf(index), 16)));
}

double hpfFeedback(int index) {
    return 1.29982901 * (1.0 - std::pow(1.0 - travelOf(index), 16));
}

Complex hpfAt(Complex z, int index) {
    return resonantHighPass(z, 60.0 * std::pow(10000.0 / 60.0, std::max(index - 4, 0) / 251.0), hpfFeedback(index));
}

Complex mixedWithDry(Complex wet, double mix) {
    // A mix below 0 has to be cut before squaring, or the dry signal would come back. Knob 35
    // gives a mix of 0.492 and a dry share of 0.242; from 66 on there is none.
    const double dry = std::pow(std::max(mix, 0.0), 2);
    return dry + (1.0 - dry) * wet;
}

TEST(SceneFilter, LpfAndHpfMatchTheirTransferFunctions) {
    for (const auto& [type, filterAt] : {std::pair{SceneType::lpf, &lpfAt}, {SceneType::hpf, &hpfAt}})
        for (const int knob : {0, 10, 35, 67, 150, 245, 255}) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << ", knob " << knob);
            const StereoSignal response = SceneEffectRig(type, knob).impulseResponse(4800);
            expectResponse(response.left,
                           [&](Complex z) { return mixedWithDry(filterAt(z, knob), 1.0 - 4.0 * travelOf(knob)); });
            EXPECT_EQ(peak(response.right), 0.0f);
        }
}

TEST(SceneFilter, AJumpOfTheKnobIsSweptAtOneStepPerHalfFrame) {
    SceneEffectRig rig(SceneType::lpf, 100);
    const Signal tone = sine(12000.0, 0.5f, 100 * frameSize);
    rig.run(tone);
    rig.commands.sceneKnobRot = 255;
    const Signal swept = rig.run(tone);
    for (const int steps : {10, 30}) {
        // The window spans three half frames, and the middle one is where the index should have
        // moved by `steps`.
        const double gain = amplitudeAt(slice(swept, (steps - 2) * halfFrameSize, 3 * halfFrameSize), 12000.0) / 0.5;
        EXPECT_NEAR(decibels(gain), decibels(std::abs(lpfAt(unitCircleAt(12000.0), 100 + steps))), 1.0);
    }
}

TEST(SceneFilter, ThePushOpensTheFilterOnTheBeatByUpToAHundredSteps) {
    SceneEffectRig rig(SceneType::lpf, 200, 60.0);
    rig.commands.sceneKnobPush = halfBeatPush;
    const Signal output = rig.run(sine(6000.0, 0.5f, milliseconds(1000)));
    for (const int ms : {52, 252}) {
        // A lower index means a higher corner. At 52 ms the LFO stands at 0.883, so the index is
        // 200 - 88 = 112; at 252 ms it is 152.
        const int index = 200 - static_cast<int>(100.0 * decayingLfoAt(ms));
        const double gain = amplitudeAt(slice(output, milliseconds(500 + ms - 1), 96), 6000.0) / 0.5;
        EXPECT_NEAR(decibels(gain), decibels(std::abs(lpfAt(unitCircleAt(6000.0), index))), 0.5) << ms << " ms";
    }
}

TEST(SceneFilter, LpfType2HoldsItsOutputForALengthThatGrowsWithTheKnob) {
    for (const int knob : {100, 255}) {
        SceneEffectRig rig(SceneType::lpfType2, knob);
        rig.engine.scene.filter.follower.inputLevel = 100.0f;  // keeps the gain at 1
        const Signal output = rig.run(sine(37.0, 0.5f, 9600));
        // Counts how often the output takes a new value. The hold need not be a whole number of
        // samples: knob 100 holds for 9.41 on average, which makes 510 changes in 4800 samples.
        int steps = 0;
        for (int i = 4800; i < 9600; ++i)
            steps += output[i] != output[i - 1];
        EXPECT_NEAR(steps, 4800 / (24.0 * knob / 255.0), 1.0) << "knob " << knob;
    }
}

TEST(SceneFilter, LpfType2KeepsItsResonanceDownToTheLevelOfTheInput) {
    // Without a clear boost from the plain filter at this frequency, the level check below would
    // prove nothing.
    ASSERT_GT(std::abs(lpfAt(unitCircleAt(600.0), 150)), 1.5);
    const Signal output = SceneEffectRig(SceneType::lpfType2, 150).run(sine(600.0, 0.2f, milliseconds(500)));
    EXPECT_NEAR(peak(slice(output, milliseconds(400), milliseconds(100))), 0.2, 0.005);
}

TEST(SceneFilter, HpfType2FiltersTheImagesOfItsHeldInput) {
    // A hold of n samples mirrors a tone around every multiple of the rate over n.
    struct Case {
        int knob, hold;
        double cutoff;
    };
    for (const auto [knob, hold, cutoff] : {Case{85, 8, 235.0}, Case{255, 24, 4129.0}}) {
        const Signal output = SceneEffectRig(SceneType::hpfType2, knob).run(sine(300.0, 0.2f, 9600));
        // The dry tone is not held and has no images, so what is found at an image is the wet
        // share alone: 0.878 at knob 85.
        const double dry = std::pow(std::max(1.0 - 2.0 * travelOf(knob), 0.0), 2);
        for (const double image : {testRate / hold - 300.0, 3.0 * testRate / hold + 300.0}) {
            const Complex z = unitCircleAt(image);
            // The sum of `hold` equal samples as a geometric series, divided by their number. A
            // hold of 8 leaves 0.054 at 5700 Hz.
            const double holdGain = std::abs((1.0 - std::pow(z, -hold)) / (1.0 - 1.0 / z)) / hold;
            const double expected = 0.2 * holdGain * std::abs(resonantHighPass(z, cutoff, hpfFeedback(knob)));
            EXPECT_NEAR(amplitudeAt(slice(output, 4800, 4800), image) / expected, 1.0 - dry, 0.005) << image << " Hz";
        }
    }
}

}  // namespace
