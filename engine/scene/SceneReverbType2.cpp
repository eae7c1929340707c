/*
 * Makes a reverb from a mono input: short combs give the early echoes, two long damped combs give
 * the tail, and a resonant band-pass swept by the knob and the LFO colours the sum. The two
 * directions share the code and differ in the numbers and the band design of `Direction`. Each of
 * the six lines is pushed once per frame, so the single `fillCount` tells for all of them how much
 * is fresh, and it may grow only after both groups of combs have run.
 */
#include "engine/scene/SceneReverbType2.h"

#include "engine/dsp/FilterDesign.h"

namespace {

enum Stage { firstComb, secondComb, thirdComb, fourthComb, leftTail, rightTail };
using StageLengths = std::array<int, SceneReverbType2::stageCount>;  // samples

constexpr int lineLength = 32'768;

/// The lines hold what another effect left there: a stage is silent until it has been written for this long.
constexpr StageLengths loadingLength{1344, 2064, 3552, 3552, 9504, 15120};

constexpr float shortCombFeedback = -0.8f;
constexpr Stereo shortestTailFeedback{0.255049825f, 0.113656357f};
constexpr float lfoSwing = -100.0f;  // knob steps
constexpr float restingResonance = 0.25f;

// Each band keeps its upper edge below 23 kHz by the choice of its quality.
FeedbackBiquadCoefs designRisingBand(int index) {
    constexpr Sweep lowerEdge{80.0, 1.014544368};  // up to 3000 Hz
    constexpr Sweep quality{0.7, 0.9964772463, 234};
    // Here the resonance is greatest at the end of the travel and in the falling band just past
    // the dead zone; in both cases that is where the band lies highest, and it reaches 0.35.
    return {bandPassAbove(lowerEdge.at(index), quality.at(index)),
            restingResonance + 0.1f * power<16>(knobTravel(index))};
}

FeedbackBiquadCoefs designFallingBand(int index) {
    constexpr Sweep lowerEdge{3000.0, 0.9856641293};  // down to 80 Hz
    constexpr Sweep quality{0.65, 1.003535151};
    constexpr int lastNarrowedIndex = 25;
    return {bandPassAbove(lowerEdge.at(index), index <= lastNarrowedIndex ? quality.at(index) : quality.base),
            restingResonance + (index < knobDeadZone ? 0.0f : 0.1f * power<16>(1.0f - knobTravel(index)))};
}

struct Direction {
    StageLengths delays;
    float fadeInSteps;    // of the knob, over which the input opens
    Stereo feedbackRise;  // of the long combs, over the knob's travel
    float damping;
    float outGain;
    SweptCoefs::Design designBand;
};

constexpr Direction up{.delays = {1196, 1835, 3173, 1641, 9494, 15110},
                       .fadeInSteps = 252.0f / 4.0f,
                       .feedbackRise = {0.678916574f, 0.783317268f},
                       .damping = 0.185616449f,
                       .outGain = 1.23070455f,
                       .designBand = designRisingBand};

constexpr Direction down{.delays = {1331, 2041, 3533, 1827, 9494, 15110},
                         .fadeInSteps = 251.0f / 4.0f,
                         .feedbackRise = {0.663101077f, 0.759263992f},
                         .damping = 0.321232885f,
                         .outGain = 1.0f,
                         .designBand = designFallingBand};

void start(SceneReverbType2& reverb, std::span<float> memory, int knob) {
    // Carried over the reset, so that the output gain goes on from its present value instead of
    // jumping.
    const Ramp outGain = reverb.outGain;
    reverb = {};
    reverb.outGain = outGain;
    reverb.knob = knob;
    reverb.inLevel = knobFadeIn(knob);
    for (std::size_t i = 0; i < reverb.lines.size(); ++i)
        reverb.lines[i] = MonoRing(memory.subspan(i * lineLength, lineLength));
}

Block monoInput(SceneReverbType2& reverb, const Direction& direction, const Frame& input) {
    // The input is fully open 63 steps above position 3 going up: position 34 gives 31 / 63 = 0.49
    // and 66 gives 1.
    const float level = std::clamp(static_cast<float>(reverb.knob - 3) / direction.fadeInSteps, 0.0f, 1.0f);
    Block mono = rampWithinFrame(reverb.inLevel, level);
    for (int i = 0; i < frameSize; ++i)
        mono[i] *= (input[i].left + input[i].right) * 0.5f;
    return mono;
}

Block readStage(const SceneReverbType2& reverb, const Direction& direction, Stage stage) {
    return reverb.fillCount < loadingLength[stage] ? Block{} : reverb.lines[stage].readDelayed(direction.delays[stage]);
}

// An impulse of 1 comes out as 1, then 0.2, -0.16 and 0.128, one delay apart. While the stage is
// still silent the signal passes unchanged, but the line is written all the same.
Block runShortComb(SceneReverbType2& reverb, const Direction& direction, Stage stage, Block signal) {
    const Block delayed = readStage(reverb, direction, stage);
    Block fed;
    for (int i = 0; i < frameSize; ++i) {
        fed[i] = signal[i] + shortCombFeedback * delayed[i];
        signal[i] = fed[i] + delayed[i];
    }
    reverb.lines[stage].push(fed);
    return signal;
}

/// The early echoes alone: of four combs on the left, of three on the right.
Frame runShortCombs(SceneReverbType2& reverb, const Direction& direction, const Block& mono) {
    Block right = mono;
    // Each comb works on the output of the one before. The left channel passes one more than the
    // right, which makes the two differ.
    for (const Stage stage : {firstComb, secondComb, thirdComb})
        right = runShortComb(reverb, direction, stage, right);
    const Block left = runShortComb(reverb, direction, fourthComb, right);

    Frame echoes;
    // The combs let the direct signal through at a gain of 1, so taking it off once leaves the
    // echoes alone.
    for (int i = 0; i < frameSize; ++i)
        echoes[i] = {left[i] - mono[i], right[i] - mono[i]};
    return echoes;
}

void runLongCombs(SceneReverbType2& reverb, const Direction& direction, Frame& frame) {
    const float travelLeft = static_cast<float>(knobMax - std::max(reverb.knob, knobDeadZone)) * (1.0f / 251.0f);
    // The feedback grows quickly at first, as the square of the remaining travel falls. The longer
    // right line has the smaller value, so that both channels die away alike. At 48 kHz the lows
    // take 1 s to fall by 60 dB at the start of the travel, and 20 s going up or 16 s going down
    // at its end.
    const Stereo feedback = direction.feedbackRise * (1.0f - power<2>(travelLeft)) + shortestTailFeedback;
    const Block left = readStage(reverb, direction, leftTail);
    const Block right = readStage(reverb, direction, rightTail);

    Stereo output = reverb.comb;
    for (int i = 0; i < frameSize; ++i) {
        const Stereo sum = frame[i] + Stereo{feedback.left * left[i], feedback.right * right[i]};
        // The damped sum is both the output and what the lines store, so the highs lose more with
        // each round. The filter has a gain of 1 at 0 Hz, so the loop gain stays below 1: the
        // largest feedback is 0.934.
        frame[i] = output = direction.damping * output + (1.0f - direction.damping) * sum;
    }
    reverb.comb = output;

    const Channels fed = separate(frame);
    reverb.lines[leftTail].push(fed.left);
    reverb.lines[rightTail].push(fed.right);
}

}  // namespace

void runSceneReverbType2(SceneReverbType2& reverb, SceneCommon& scene, const Commands& commands) {
    const bool isUp = scene.typeActive == SceneType::reverbUpType2;
    const Direction& direction = isUp ? up : down;
    const int knob = commands.sceneKnobRot;
    if (scene.startFlag)
        start(reverb, scene.effectMemory, knob);
    scene.knobMoving = reverb.knob != knob;
    reverb.knob = stepTowards(reverb.knob, knob);

    scene.wet = runShortCombs(reverb, direction, monoInput(reverb, direction, scene.input));
    runLongCombs(reverb, direction, scene.wet);
    // Stops at the length of a line, above the longest loading length, so it cannot overflow and a
    // stage that has opened stays open.
    reverb.fillCount = std::min(reverb.fillCount + frameSize, lineLength);

    // One LFO value serves the whole frame. The swing is negative, so an LFO at 1 moves the band
    // by 100 knob steps towards the start of its sweep.
    const int index = modulatedIndex(reverb.knob, scene.runLfo(commands, LfoShape::decay)[0], lfoSwing);
    filterBiquadFeedback(reverb.bandPass.at(index, direction.designBand), reverb.bandPassState, scene.wet);

    const float dryTarget = isUp || scene.isTail() ? 1.0f : knobFadeOut(reverb.knob);
    scale(scene.wet, scene.followDry(dryTarget, reverb.outGain, direction.outGain));
}
