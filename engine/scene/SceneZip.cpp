/*
 * Reads the input ring at a speed set by the knob and crossfades the result with the dry signal.
 * The knob is smoothed, turned back by the LFO, and converted to a reading rate. Downwards that
 * rate is all there is; upwards the same position also sets a band-pass and its gain, and an
 * automatic gain keeps the result near the level measured before the filter.
 */
#include "engine/scene/SceneZip.h"

#include "engine/dsp/Laws.h"

#include <numbers>

namespace {

using Pace = VarispeedRate::Pace;

constexpr int startingLag = 2176;  // samples

// The pitch stays up to this position of the knob, and moves over the rest.
constexpr int lastRestingPosition = 7;
constexpr float pitchTravel = knobMax - lastRestingPosition;

constexpr int slowdownPerPosition = 130;
constexpr int deepestSlowdown = 32226;
constexpr float slowdownUnit = 1.0f / 32736.0f;

// How far the modulation turns the knob back, in positions.
constexpr float downLfoReach = 50.0f;
constexpr float upLfoReach = 120.0f;

constexpr float peakDecay = 0.99933356f;         // per frame: a time constant of 1 s
constexpr float autoGainAttack = 0.979382157f;   // per sample: 1 ms
constexpr float autoGainRecovery = 1.00020838f;  // per sample: 100 ms

// `tuning` is left alone: it depends on nothing but its position, so it stays valid across starts.
void start(SceneZip& zip, const StereoRing& inputRing, int knob) {
    zip.voice = {.headA = inputRing.wrap(inputRing.writePosition() - startingLag)};
    zip.knob = knob;
    zip.wetGain = {};
    zip.bandpass = {};
    zip.autoGain = 1.0f;
}

int modulatedPosition(int knob, float offset) {
    return std::clamp(knob - static_cast<int>(offset), 0, knobMax);
}

Frame zipDown(SceneZip& zip, const StereoRing& inputRing, float lfo) {
    const int turn = modulatedPosition(zip.knob, downLfoReach * lfo) - lastRestingPosition;
    // A turn of 100 gives 13000 / 32736, a slowdown of about 0.4. The last turn, 248, would give
    // 32240 and is capped at 32226, about 0.984, so the head keeps moving.
    const float slowdown = static_cast<float>(std::min(turn * slowdownPerPosition, deepestSlowdown)) * slowdownUnit;
    return readVarispeedDelay(zip.voice, inputRing, turn > 0 ? VarispeedRate{Pace::slower, slowdown} : VarispeedRate{});
}

/// Bilinear, without pre-warping; the peak gain is 1. `width` is the bandwidth as a multiple of the centre.
BiquadCoefs bandpassAround(double frequency, double width) {
    const double omega = 2.0 * std::numbers::pi * frequency / engineRate;
    const double damping = 2.0 * width * omega;
    const double stiffness = omega * omega;
    const auto scaled = [a0 = stiffness + damping + 4.0](double value) { return static_cast<float>(value / a0); };
    // The order is b0, b1, b2, a1, a2, all divided by a0. Without pre-warping the true centre lies
    // slightly below `frequency`.
    return {scaled(damping), 0.0f, -scaled(damping), scaled(2.0 * (stiffness - 4.0)),
            scaled(stiffness - damping + 4.0)};
}

// At position 131 `octaves` is 0.5: the rate rises by 0.414, the width is 0.5^4 * 100 + 0.1 =
// 6.35, and the gain is still only about 1.17. At the top they are 1, 0.1 and 10.
SceneZip::Tuning tuningFor(int position) {
    const float turn = static_cast<float>(position) / knobMax;
    const float octaves = static_cast<float>(std::max(position - lastRestingPosition, 0)) / pitchTravel;
    return {.position = position,
            .rate = octaves > 0.0f ? VarispeedRate{Pace::faster, std::exp2(octaves) - 1.0f} : VarispeedRate{},
            .bandpass = bandpassAround(900.0 * turn + 100.0, power<4>(1.0 - octaves) * 100.0 + 0.1),
            .gain = 9.0f * power<6>(turn) + 1.0f};
}

void holdBelowPeak(SceneZip& zip, Frame& signal) {
    const float peak = zip.peak;
    float gain = zip.autoGain;
    for (Stereo& sample : signal) {
        sample *= gain;
        // The gain reacts to the sample it has just scaled, so an overshoot passes once and lowers
        // the next one.
        gain = peakOf(sample) > peak ? gain * autoGainAttack : std::min(gain * autoGainRecovery, 1.0f);
    }
    zip.autoGain = gain;
}

Frame zipUp(SceneZip& zip, const StereoRing& inputRing, float lfo) {
    // At most one position per frame, so a sharp edge of the LFO does not make the filter jump.
    zip.lfoOffset = std::clamp(upLfoReach * lfo, zip.lfoOffset - 1.0f, zip.lfoOffset + 1.0f);
    if (const int position = modulatedPosition(zip.knob, zip.lfoOffset); position != zip.tuning.position)
        zip.tuning = tuningFor(position);

    Frame signal = readVarispeedDelay(zip.voice, inputRing, zip.tuning.rate);
    // Measured before the filter and its gain of up to 10, as the reference for holdBelowPeak.
    zip.peak = std::max(zip.peak * peakDecay, peakOf(signal));
    biquadBlock(zip.tuning.bandpass, zip.bandpass, signal);
    scale(signal, zip.tuning.gain);
    holdBelowPeak(zip, signal);
    return signal;
}

}  // namespace

void runSceneZip(SceneZip& zip, SceneCommon& scene, const Commands& commands) {
    if (scene.startFlag)
        start(zip, scene.inputRing, commands.sceneKnobRot);
    zip.knob = stepTowards(zip.knob, commands.sceneKnobRot);

    const float lfo = scene.runLfo(commands, LfoShape::decay)[0];
    scene.wet = (scene.typeActive == SceneType::zip ? zipDown : zipUp)(zip, scene.inputRing, lfo);

    // Uses the unsmoothed knob, so the dry signal returns as soon as the knob enters the dead
    // zone.
    const float wet = commands.sceneKnobRot < knobDeadZone ? 0.0f : 1.0f;
    scale(scene.wet, scene.rampDry(1.0f - wet, zip.wetGain, wet));
}
