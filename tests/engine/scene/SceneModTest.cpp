/*
 * Compares the flanger and the phaser with transfer functions written as delay lines and all-pass
 * stages. fadeInOf supplies the wet share to both formulas. The push test finds the flanger's
 * delay from the position of its echo.
 */
#include "tests/engine/scene/SceneResponse.h"

namespace {

double fadeInOf(int knob) {
    return std::min(4.0 * travelOf(knob), 1.0);
}

Complex flangerAt(Complex z, int knob) {
    // Knob 35 asks for 31.75 samples: the line delays by 31 and blends in the next sample for the
    // rest.
    const double delay = 250.0 * travelOf(knob), fraction = delay - std::floor(delay);
    const Complex line = std::pow(z, -std::floor(delay)) * (1.0 - fraction + fraction / z);
    return 1.0 - 0.3 * fadeInOf(knob) + 0.7 * fadeInOf(knob) * line / (1.0 - 0.678 * line / z);
}

Complex phaserAt(Complex z, int knob) {
    const double corner = 2.0 * std::numbers::pi * (300.0 + 8600.0 * std::pow(travelOf(knob), 3));
    const Complex s = 2.0 * testRate * (z - 1.0) / (z + 1.0);
    const Complex stages = std::pow((corner - s) / (corner + s), 6);
    // Has a gain of 1 at 0 Hz and contains the one-sample delay that the feedback loop needs.
    const Complex smoothing = 0.729909182 / (z - 0.270090848);
    const Complex wet = (1.0 + stages / (1.0 - 0.7 * smoothing * stages)) * (0.7 - 0.4 * travelOf(knob));
    return 1.0 - fadeInOf(knob) + fadeInOf(knob) * wet;
}

TEST(SceneMod, FlangerAndPhaserMatchTheirTransferFunctions) {
    for (const auto& [type, effectAt] : {std::pair{SceneType::mod, &flangerAt}, {SceneType::modType2, &phaserAt}})
        for (const int knob : {0, 4, 35, 150, 255}) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << ", knob " << knob);
            // Starting at another knob position makes the effect travel to the tested one; the
            // silence inside impulseResponse lets it arrive.
            SceneEffectRig rig(type, 128);
            rig.runSilence(1);
            rig.commands.sceneKnobRot = knob;
            const StereoSignal response = rig.impulseResponse(9600);
            expectResponse(response.left, [&](Complex z) { return effectAt(z, knob); });
            EXPECT_EQ(peak(response.right), 0.0f);
        }
}

TEST(SceneMod, ThePushShortensTheFlangersDelayByUpToFiftySteps) {
    SceneEffectRig rig(SceneType::mod, 203, 60.0);
    rig.commands.sceneKnobPush = halfBeatPush;
    rig.run(silence(milliseconds(500 + 252)));
    const Signal response = rig.run(impulse(0.5f, 320));
    // Skips the dry impulse at 0. The echo returns about 176 samples, nearly 4 ms, after 252 ms,
    // hence the LFO at 256: index 203 - 23 = 180.
    EXPECT_NEAR(1 + peakPosition(slice(response, 1, 300)),
                250.0 * travelOf(203 - static_cast<int>(50.0 * decayingLfoAt(256))), 0.5);
}

}  // namespace
