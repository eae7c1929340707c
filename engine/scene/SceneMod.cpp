/*
 * Flanger and phaser run through one template, which sets up the controls, runs the LFO and the
 * input ramp, and calls the effect's own loop for each half frame. That loop writes `wet` at full
 * level, and applyLevels scales it afterwards, so the order matters. Feedback and sweep state are
 * kept in the effect, which makes the sound continue smoothly across half frames and frames.
 */
#include "engine/scene/SceneMod.h"

#include "engine/scene/Sweep.h"

#include <numbers>

namespace {

constexpr float lfoSwing = -50.0f;  // knob steps

constexpr float longestDelay = 250.0f;  // samples
constexpr float flangerFeedback = 0.678f;

constexpr float phaserFeedback = 0.7f;
constexpr float phaserSmoothNew = 0.729909182f;
constexpr float phaserSmoothOld = 0.270090848f;

/// The levels once the effect has faded in.
struct Balance {
    float dry, wet;
};

constexpr Balance flangerBalance{0.7f, 0.7f};
constexpr Balance phaserBalance{0.0f, 1.0f};  // its wet signal holds the input

void startControls(ModControls& controls, int knob, Balance balance) {
    // The wet gain begins at its final level, since the input ramp from 0 to 1 already does the
    // fading in.
    controls = {knob, {}, {balance.wet * knobFadeIn(knob)}};
    controls.inputRamp.aim(1.0f);
}

/// Moves the knob on by half a frame, and returns where the sweep then is, 0..1.
float nextSweepPosition(ModControls& controls, int knob, float lfo) {
    controls.knobSmoothed = stepTowards(controls.knobSmoothed, knob);
    return knobTravel(modulatedIndex(controls.knobSmoothed, lfo, lfoSwing));
}

void applyLevels(ModControls& controls, SceneCommon& scene, Balance balance) {
    const float fadeIn = knobFadeIn(controls.knobSmoothed);
    // Halfway through the fade-in the flanger has dry 0.85 and wet 0.35, the phaser 0.5 and 0.5.
    // Before it, both leave the dry signal at 1 and the wet at 0.
    scale(scene.wet, scene.followDry(1.0f - (1.0f - balance.dry) * fadeIn, controls.wetGain, balance.wet * fadeIn));
}

void runDelay(SceneFlanger& flanger, SceneCommon& scene, const Block& inputGain, int start, float position) {
    // Position 0.33 gives 82.5 samples, read as the mean of the samples 82 and 83 back. The
    // furthest read, 251 back, stays within the 256 places that the 8-bit index covers as it
    // wraps.
    const float delay = longestDelay * position;
    const int whole = static_cast<int>(delay);
    const float fraction = delay - static_cast<float>(whole);
    std::uint8_t write = flanger.writeIndex;
    const auto delayed = [&](int samples) { return flanger.delayRing[static_cast<std::uint8_t>(write - samples)]; };

    Stereo output = flanger.feedback;
    for (int i = start; i < start + halfFrameSize; ++i, ++write) {
        // Written before it is read, because a delay of 0 refers to this very sample. The ramp
        // also scales the feedback.
        flanger.delayRing[write] = inputGain[i] * (scene.input[i] + flangerFeedback * output);
        scene.wet[i] = output = delayed(whole) * (1.0f - fraction) + delayed(whole + 1) * fraction;
    }
    flanger.feedback = output;
    flanger.writeIndex = write;
}

float allpassCoefAt(float position) {
    // The cube spends much of the travel on low frequencies: the corner runs from 300 to 8900 Hz,
    // but is only at 1375 Hz halfway.
    const float corner = 8600.0f * power<3>(position) + 300.0f;  // Hz
    const float angle = corner * (2.0f * std::numbers::pi_v<float> / engineRate);
    // The bilinear first-order all-pass, with angle/2 standing in for its tangent.
    return (angle - 2.0f) / (angle + 2.0f);
}

void runAllpasses(ScenePhaser& phaser, SceneCommon& scene, const Block& inputGain, int start, float position) {
    // The coefficient moves a little with each sample and arrives at the end of the half frame,
    // where the next one picks it up; a jump could be heard as a click.
    const float coefStep = (allpassCoefAt(position) - phaser.coef) / halfFrameSize;
    const float outGain = 0.7f - 0.4f * position;

    ScenePhaser::Loop loop = phaser.loop;
    float coef = phaser.coef;
    for (int i = start; i < start + halfFrameSize; ++i) {
        coef += coefStep;
        // A one-pole low-pass in the feedback path; its weights add up to 1, so slow signals keep
        // their level.
        loop.smooth = phaserSmoothNew * loop.last + phaserSmoothOld * loop.smooth;
        Stereo signal = inputGain[i] * (scene.input[i] + phaserFeedback * loop.smooth);
        for (Stereo& state : loop.stages) {
            const Stereo inner = signal - coef * state;
            signal = coef * signal + (1.0f - coef * coef) * state;  // coef × inner + state, without waiting for inner
            state = inner;
        }
        loop.last = signal;
        scene.wet[i] = (scene.input[i] + signal) * outGain;
    }
    phaser.loop = loop;
    phaser.coef = coef;
}

template <typename Effect>
void runMod(Effect& effect, SceneCommon& scene, const Commands& commands, Balance balance, auto runHalfFrame) {
    const int knob = commands.sceneKnobRot;
    if (scene.startFlag)
        startControls(effect.controls, knob, balance);

    const Block lfo = scene.runLfo(commands, LfoShape::decay);
    const Block inputGain = effect.controls.inputRamp.run();
    for (const int start : halfFrameStarts)
        runHalfFrame(effect, scene, inputGain, start, nextSweepPosition(effect.controls, knob, lfo[start]));
    applyLevels(effect.controls, scene, balance);
}

}  // namespace

void runSceneMod(SceneFlanger& flanger, SceneCommon& scene, const Commands& commands) {
    // This has to precede runMod, which sets up the controls: clearing later would wipe them. It
    // also empties the delay ring.
    if (scene.startFlag)
        flanger = {};
    runMod(flanger, scene, commands, flangerBalance, runDelay);
}

void runSceneModType2(ScenePhaser& phaser, SceneCommon& scene, const Commands& commands) {
    // Clears only the feedback and the all-pass states. The coefficient stays, so the first half
    // frame glides from the last one used.
    if (scene.startFlag)
        phaser.loop = {};
    runMod(phaser, scene, commands, phaserBalance, runAllpasses);
}
