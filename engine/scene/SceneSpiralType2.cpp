/*
 * Runs a feedback delay frame by frame: it reads the ring at a gliding distance, mixes in the
 * input, filters the sum and writes it back, then sets the level and bends the pitch outside the
 * loop. Knob and beat give the target delay, which the start takes at once and the glide
 * approaches. `fill` counts what has been written since the start and keeps the return silent
 * until the read position lies within it.
 */
#include "engine/scene/SceneSpiralType2.h"

#include "engine/dsp/FilterDesign.h"
#include "engine/dsp/Laws.h"

#include <functional>
#include <utility>

namespace {

constexpr std::size_t loopFloats = 393'216;
constexpr double highpassFrequency = 60.0;   // Hz
constexpr float glideRate = 1.0f / 9600.0f;  // of the way to go, per sample
constexpr float settledOutGain = 0.5f;

/// The knob reaches a quarter of a beat here, from either side.
constexpr int quarterBeatTurn = 125;

/// The knob's position beyond its dead zone, 0..251.
int turnOf(int knob) {
    return std::max(knob - knobDeadZone, 0);
}

float upDelay(int turn, int beatMs) {
    const auto beat = static_cast<float>(beatMs * samplesPerMs);
    // Both lines meet at turn 125, where 1 - 125 * 0.006 = 0.25 of a beat; the second ends at turn
    // 251 with 0.25 - 0.22 = 0.03.
    if (turn <= quarterBeatTurn)
        return beat * (1.0f - static_cast<float>(turn) * 0.75f * 0.008f);
    return beat * (0.25f - static_cast<float>(turn - quarterBeatTurn) * 0.22f * 0.00793650746f);
}

/// Beyond a quarter of a beat it goes in steps: 1/3, 1/2, 3/4 and 1.
float downDelay(int turn, int beatMs) {
    const auto beat = static_cast<float>(beatMs * samplesPerMs);
    if (turn <= quarterBeatTurn)
        return beat * (0.00176000013f * static_cast<float>(turn) + 0.03f);
    const int twelfths = turn <= 160 ? 4 : turn <= 199 ? 6 : turn <= 237 ? 9 : 12;
    return beat * static_cast<float>(twelfths) / 12.0f;
}

/// At least a few samples, and at most a beat.
float wantedDelay(bool up, const Commands& commands) {
    constexpr float shortestDelay = 32.0f;
    const float delay = (up ? upDelay : downDelay)(turnOf(commands.sceneKnobRot), commands.beatPeriodMs);
    // The beat is applied last, so it wins if it is shorter than the minimum. The loop is read
    // before the frame is pushed, so a delay shorter than a frame would reach samples not written
    // yet.
    return std::min(std::max(delay, shortestDelay), static_cast<float>(commands.beatPeriodMs * samplesPerMs));
}

// Ten repeats at 0.93 leave about 48 % of the level, at 0.8 about 11 %, before the high-pass takes
// its share.
float feedbackOf(int knob, bool tail) {
    return knob < knobDeadZone || tail ? 0.8f : 0.93f;
}

float sendOf(int knob) {
    return std::min(0.02f * static_cast<float>(turnOf(knob)), 0.8f);
}

/// Holds until the knob first moves.
float startingSendOf(int knob) {
    // Zero up to position 8, 0.4 at 10, and 1 from 13 on.
    return std::clamp(0.2f * static_cast<float>(knob - 8), 0.0f, 1.0f);
}

float dryLevelOf(const SceneCommon& scene, int knob) {
    if (scene.isTail())
        return 1.0f;
    const float travel = static_cast<float>(turnOf(knob)) * (1.0f / 251.0f);
    return isSpiralUp(scene.typeActive) ? std::max(1.0f - 0.8f * travel, 0.6f) : 1.0f - travel;
}

void start(SceneSpiralType2& spiral, const SceneCommon& scene, int knob, float delay) {
    spiral = {};
    spiral.loop = StereoRing(scene.effectMemory.first(loopFloats));
    spiral.delayWhole = static_cast<int>(delay);
    spiral.delayFraction = delay - static_cast<float>(spiral.delayWhole);
    spiral.lastKnob = knob;
    spiral.send.jumpTo(startingSendOf(knob));
    spiral.highpassCoefs = butterworthHighPass(highpassFrequency);
    startPitchShifter(spiral.shifter, scene.varispeedMemory);
}

/// Nothing comes back from further than the loop has been written since the start.
Block runReturnGain(SceneSpiralType2& spiral, float feedback) {
    // Lengthening the delay beyond `fill` silences the return again until the writing has caught
    // up.
    const bool filled = spiral.fill >= spiral.delayWhole;
    if (filled)
        spiral.feedback.aim(feedback, 1);
    else
        spiral.feedback.jumpTo(0.0f);

    Block gain = spiral.readGate.run(Gate::stepTowards(filled));
    std::ranges::transform(gain, spiral.feedback.run(), gain.begin(), std::multiplies{});
    return gain;
}

Frame readLoop(SceneSpiralType2& spiral, float wanted) {
    int whole = spiral.delayWhole;
    float fraction = spiral.delayFraction;
    // Fixed for the whole frame: 4800 samples to go give a step of 0.5 per sample.
    const float step = (wanted - static_cast<float>(whole) - fraction) * glideRate;

    Frame signal;
    for (int i = 0; i < frameSize; ++i) {
        if (whole < spiral.fill + i)  // a fast glide can overtake the fill within a frame
            signal[i] = readGliding(spiral.loop, i, whole, fraction);
        fraction += step;
        if (fraction < 0.0f || fraction >= 1.0f) {
            // The cast rounds towards zero, so a negative fraction needs one more: -0.25 carries
            // -1 and leaves 0.75.
            const int carry = static_cast<int>(fraction) - (fraction < 0.0f);
            whole += carry;
            fraction -= static_cast<float>(carry);
        }
    }
    spiral.delayWhole = whole;
    // Dropping the fraction on arrival ends the interpolation, which would otherwise keep
    // averaging two neighbours.
    spiral.delayFraction = whole == static_cast<int>(wanted) ? 0.0f : fraction;
    return signal;
}

/// From below, the delay never quite arrives.
bool isGliding(const SceneSpiralType2& spiral, float wanted) {
    const int toGo = static_cast<int>(wanted) - spiral.delayWhole;
    return toGo != 0 && toGo != 1;
}

}  // namespace

void runSceneSpiralType2(SceneSpiralType2& spiral, SceneCommon& scene, const Commands& commands) {
    const int knob = commands.sceneKnobRot;
    const float delay = wantedDelay(isSpiralUp(scene.typeActive), commands);
    if (scene.startFlag)
        start(spiral, scene, knob, delay);
    if (std::exchange(spiral.lastKnob, knob) != knob)
        spiral.send.aim(sendOf(knob));

    // Taken before the mix, because readLoop changes `delayWhole` and C++ does not fix the order
    // in which arguments are evaluated.
    const Block returnGain = runReturnGain(spiral, feedbackOf(knob, scene.isTail()));
    scene.wet = mix(scene.input, spiral.send.run(), readLoop(spiral, delay), returnGain);
    scene.knobMoving = isGliding(spiral, delay);
    biquadBlock(spiral.highpassCoefs, spiral.highpass, scene.wet);
    // Pushed after the high-pass, so each repeat is filtered again, but before level and bend,
    // which stay out of the feedback.
    spiral.loop.push(scene.wet);
    spiral.fill = std::min(spiral.fill + frameSize, spiral.loop.length());

    scale(scene.wet, scene.followDry(dryLevelOf(scene, knob), spiral.outGain, settledOutGain));
    bendSpiral(spiral.shifter, scene, commands, knob);
}
