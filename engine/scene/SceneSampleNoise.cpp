/*
 * Plays one of two recorded noise loops, sets its level by the knob and closes a resonant low-pass
 * over it with the LFO. `playLoop` yields a mono block, which `runLowPass` filters and writes to
 * both channels of `scene.wet`. The position, gate and filter state carry over between frames, and
 * `samples` must be set before the first run.
 */
#include "engine/scene/SceneSampleNoise.h"

#include "engine/dsp/Laws.h"
#include "engine/scene/SceneNoise.h"

#include <numbers>

namespace {

// `playLoop` wraps the position only between frames, so a frame must never straddle the end of the
// loop.
static_assert(noiseLoopLength % frameSize == 0);

constexpr float loopGainType3 = 2.0f * 0.305783212f;
constexpr float loopGainType4 = 2.0f * 0.343308389f;

constexpr float cutoffBase = 20000.0f;  // Hz
constexpr float sweepDepth = 16000.0f;

float gateOf(int knob) {
    constexpr int firstAudibleStep = 4;
    const int steps = knob - knobDeadZone;
    // The gate opens at about 0.01 on the fourth step and reaches 1 at 251 steps.
    return steps < firstAudibleStep ? 0.0f : power<2>(static_cast<float>(steps) * (1.0f / 251.0f)) * 0.99f + 0.01f;
}

float gateTarget(const SceneSampleNoise& noise, const SceneCommon& scene, const Commands& commands) {
    if (scene.isTail())
        return 0.0f;
    // While another effect is selected the knob is not this one's, so the gate holds its value.
    return scene.isSelected(commands) ? gateOf(commands.sceneKnobRot) : noise.gate;
}

Block playLoop(SceneSampleNoise& noise, const SceneCommon& scene, const Commands& commands) {
    const bool isType3 = scene.typeActive == SceneType::noiseType3;
    const NoiseLoop& loop = isType3 ? noise.samples->noiseLoopSampleB : noise.samples->noiseLoopSampleA;
    const float gain =
        noiseLevelOf(commands.noiseLevel) * laterNoiseTypesScale * (isType3 ? loopGainType3 : loopGainType4);

    Block block = rampWithinFrame(noise.gate, gateTarget(noise, scene, commands));
    for (int i = 0; i < frameSize; ++i)
        block[i] *= static_cast<float>(loop[noise.position + i]) * sampleDataScale * gain;
    noise.position = (noise.position + frameSize) % noiseLoopLength;
    return block;
}

/// Two poles with a Q of 2. The design does without pre-warping, which makes it cheap enough for every sample.
void runLowPass(std::array<float, 2>& state, const Block& input, const Block& lfo, Frame& output) {
    auto [y1, y2] = state;
    for (int i = 0; i < frameSize; ++i) {
        // The cutoff falls fastest at first: an LFO of 0, 0.5 and 1 gives 20000, 8000 and 4000 Hz.
        const float cutoff = cutoffBase - sweepDepth * (1.0f - power<2>(1.0f - lfo[i]));
        const float angle = cutoff * (2.0f * std::numbers::pi_v<float> / engineRate);
        const float square = angle * angle;
        const float norm = 1.0f / (square + angle + 4.0f);

        // The factor of `y2` stays below 1 for any positive angle, so the filter remains stable as
        // the cutoff moves. Its gain at 0 Hz is 1.
        const float y = input[i] - 2.0f * (square - 4.0f) * norm * y1 - (square - angle + 4.0f) * norm * y2;
        output[i] = bothChannels((2.0f * y1 + y + y2) * square * norm);
        y2 = y1;
        y1 = y;
    }
    state = {y1, y2};
}

}  // namespace

void runSceneSampleNoise(SceneSampleNoise& noise, SceneCommon& scene, const Commands& commands) {
    // Resets all but the pointer to the recordings. The gate begins at 0, so the loop fades in
    // over the first frame.
    if (scene.startFlag)
        noise = {noise.samples};
    const Block lfo = scene.runLfo(commands, LfoShape::triangle);
    runLowPass(noise.filterState, playLoop(noise, scene, commands), lfo, scene.wet);
    scene.rampDry(1.0f);
}
