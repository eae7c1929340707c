/*
 * Sends white noise through a resonant band-pass that the knob and the LFO sweep, then adds it to
 * the scene with a faint echo. Both types share the path in `runNoise` and differ only in the
 * numbers and the design function of their `NoiseType`. Each frame is generated, filtered,
 * levelled and echoed in place in `scene.wet`, so the order of these calls matters. What lasts
 * between frames is kept in `SceneNoise`; `start` resets it on a frame with the start flag, before
 * anything else, since it also hands the echo its memory.
 */
#include "engine/scene/SceneNoise.h"

#include "engine/dsp/FilterDesign.h"

#include <utility>

namespace {

// Base and factor per knob step: 80 * 1.01570785^251 = 4000.
constexpr Sweep lowerEdgeSweep{80.0f, 1.01570785f};             // up to 4000 Hz
constexpr Sweep qualitySweep{0.892156839f, 0.991768897f, 234};  // down to 0.75: the band ends at 20 kHz
constexpr float lfoSwing = 50.0f;                               // knob steps
constexpr float restingResonance = 0.7f;

constexpr float clipLevel = 0.2f;
constexpr float gainAfterClip = 1.5f;

constexpr std::size_t echoRingFloats = 393'216;
constexpr float echoFeedback = 0.5f;
constexpr float echoLevel = 0.05f;

// The sixteenth power keeps the extra resonance to the top of the sweep: at half the travel it
// adds 0.00002 of `riseAtTop`, at nine tenths 0.19 of it.
FeedbackBiquadCoefs designBand(int index, float resonance, float riseAtTop) {
    return {bandPassAbove(lowerEdgeSweep.at(index), qualitySweep.at(index)),
            index < knobDeadZone ? restingResonance : resonance + riseAtTop * power<16>(knobTravel(index))};
}

struct NoiseType {
    SweptCoefs::Design design;
    float levelScale;
    float gainFall;  // per knob step, where the band grows wide and loud
    bool clips;
};

constexpr NoiseType firstType{[](int index) { return designBand(index, 0.7f, 0.1f); }, 0.398107171f, 0.00194805197f,
                              false};
constexpr NoiseType secondType{[](int index) { return designBand(index, 0.9f, 0.2f); }, laterNoiseTypesScale,
                               0.00129870127f, true};

/// Evens out the loudness along the sweep.
float sweepGain(int knob, const NoiseType& type) {
    const auto position = static_cast<float>(knob);
    if (knob < knobDeadZone)
        return 0.0f;
    // The three pieces nearly meet: 50 gives 1.599 and 51 gives 1.6; 101 gives 1.087 and 102 gives
    // 1.076 for the first type.
    if (knob <= 50)
        return 2.0f * (0.8f - 80.0f * power<2>((51.0f - position) * 0.00212765951f));
    if (knob <= 101)
        return 2.0f * ((102.0f - position) * 0.00513484422f + 0.538122952f);
    // At 255 the base of the power is 1 - 154 * gainFall, which is 0.7 for the first type and 0.8
    // for the second, so the gain ends near 0.16 and 0.47.
    return 2.0f * (position - 3.0f) * 0.0055210432f * power<8>(1.0f - (position - 101.0f) * type.gainFall);
}

void start(SceneNoise& noise, const SceneCommon& scene, const Commands& commands, const NoiseType& type) {
    noise = {};
    // The smoothed values begin at their targets, so that a start brings no glide from zero.
    noise.knobSmoothed = commands.sceneKnobRot;
    noise.mix = 1.0f - knobFadeIn(commands.sceneKnobRot);
    noise.levelWord = commands.noiseLevel;
    noise.level.jumpTo(noiseLevelOf(commands.noiseLevel) * type.levelScale);
    noise.echo.ring = StereoRing(scene.effectMemory.first(echoRingFloats));
    noise.echo.beatPeriodMs = commands.beatPeriodMs;
}

void generate(NoiseGenerator& generator, Frame& frame) {
    for (Stereo& sample : frame)
        sample.left = generator.next();
    for (Stereo& sample : frame)
        sample.right = generator.next();
}

void filterBand(SceneNoise& noise, SceneCommon& scene, const Commands& commands, const NoiseType& type) {
    const Block lfo = scene.runLfo(commands, LfoShape::bipolarTriangle);
    // Compared before the steps below, so the frame in which the knob arrives still counts as
    // moving.
    scene.knobMoving = noise.knobSmoothed != commands.sceneKnobRot;
    for (const int start : halfFrameStarts) {
        noise.knobSmoothed = stepTowards(noise.knobSmoothed, commands.sceneKnobRot);
        const int index = modulatedIndex(noise.knobSmoothed, lfo[start], lfoSwing);
        filterBiquadFeedback(noise.coefs.at(index, type.design), noise.state, halfFrame(scene.wet, start));
    }
    // Clipped ahead of the level, so the level setting changes the loudness but not the amount of
    // distortion.
    if (type.clips)
        for (Stereo& sample : scene.wet)
            sample = clip(sample, clipLevel) * gainAfterClip;
}

void applyLevel(SceneNoise& noise, Frame& frame, int setting, const NoiseType& type) {
    // Aimed only when the setting changes; otherwise a ramp under way would begin anew in every
    // frame.
    if (std::exchange(noise.levelWord, setting) != setting)
        noise.level.aim(noiseLevelOf(setting) * type.levelScale);

    const float gain = sweepGain(noise.knobSmoothed, type);
    const Block level = noise.level.run();
    const Block share = wetShareOf(rampWithinFrame(noise.mix, 1.0f - knobFadeIn(noise.knobSmoothed)));
    for (int i = 0; i < frameSize; ++i)
        frame[i] *= gain * level[i] * share[i];
}

Frame readEcho(NoiseEcho& echo, int beatPeriodMs) {
    const int delay = echo.beatPeriodMs * samplesPerMs / 4;
    // Tested before `fill` grows, because this frame is pushed only after the read.
    const bool filled = echo.fill >= delay;
    const bool tempoGateOpens = filled == (beatPeriodMs == echo.beatPeriodMs);
    echo.fill = std::min(echo.fill + frameSize, echo.ring.length());

    Frame delayed = echo.ring.readDelayed(delay);
    scale(delayed, echo.tempoGate.run(Gate::stepTowards(tempoGateOpens)));
    scale(delayed, echo.fillGate.run(Gate::stepTowards(filled)));
    // A new beat is taken over only behind a closed gate, since the read position then jumps.
    // `delay` is already worked out, so the new one counts from the next frame.
    if (echo.tempoGate.isClosed())
        echo.beatPeriodMs = beatPeriodMs;
    return delayed;
}

void addEcho(NoiseEcho& echo, Frame& frame, int beatPeriodMs) {
    Frame delayed = readEcho(echo, beatPeriodMs);
    for (int i = 0; i < frameSize; ++i) {
        // Taken before the echo is mixed in. The ring gets half of each echo back, so the repeats
        // come out at 0.05, 0.025, 0.0125 and so on.
        const Stereo fedBack = delayed[i] * echoFeedback + frame[i];
        frame[i] += delayed[i] * echoLevel;
        delayed[i] = fedBack;
    }
    echo.ring.push(delayed);
}

void runNoise(SceneNoise& noise, SceneCommon& scene, const Commands& commands, const NoiseType& type) {
    if (scene.startFlag)
        start(noise, scene, commands, type);
    generate(noise.generator, scene.wet);
    filterBand(noise, scene, commands, type);
    applyLevel(noise, scene.wet, commands.noiseLevel, type);
    addEcho(noise.echo, scene.wet, commands.beatPeriodMs);
    scene.rampDry(1.0f);
}

}  // namespace

float noiseLevelOf(int setting) {
    constexpr float noiseLevelMin = 0.125892535f;
    constexpr float noiseLevelMax = 1.99526227f;
    constexpr int halfWay = 121;  // steps

    // Each clamp counts one half of the range. Settings 0 to 3 give no steps, 124 to 131 all give
    // 121 (a gain of 1.06), and 252 and above give 242, the maximum.
    const int steps = std::clamp(setting - 3, 0, halfWay) + std::clamp(setting - 131, 0, halfWay);
    return noiseLevelMin + static_cast<float>(steps) * (0.5f / halfWay) * (noiseLevelMax - noiseLevelMin);
}

void runSceneNoise(SceneNoise& noise, SceneCommon& scene, const Commands& commands) {
    runNoise(noise, scene, commands, firstType);
}

void runSceneNoiseType2(SceneNoise& noise, SceneCommon& scene, const Commands& commands) {
    runNoise(noise, scene, commands, secondType);
}
