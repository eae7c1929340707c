/*
 * Filters a copy of the input in place and crossfades it with the dry signal. The knob and the LFO
 * together pick an index into swept coefficients, renewed twice per frame. The four effects share
 * one state and one frame pattern: set up, process `wet`, then crossfade, which has to come last
 * because it scales the finished signal and sets the dry gain. They differ in their designs, in
 * the LFO shape and in where the sample-and-hold sits.
 */
#include "engine/scene/SceneFilter.h"

#include "engine/dsp/FilterDesign.h"

namespace {

constexpr Sweep lpfSweep{23500.0f, 0.978324413f};  // down to 96 Hz
constexpr Sweep hpfSweep{60.0f, 1.02059162f};      // up to 10000 Hz
constexpr Sweep hpfType2Sweep{60.0, 1.01700125};   // up to 4129 Hz

constexpr float lpfResonanceBase = 1.4f;
constexpr float hpfResonanceBase = 1.29982901f;

constexpr float lfoSwing = -100.0f;  // knob steps
constexpr float lfoSwingType2 = -80.0f;

constexpr float holdLengthScale = 24.0f;  // samples, with the knob at the top

// Both resonances fade out towards the lowest cutoff, where they would boom.
float lpfResonance(int index) {
    return lpfResonanceBase * (1.0f - power<16>(knobTravel(index)));
}

float hpfResonance(int index) {
    // The mirror image of the low-pass, because here the lowest cutoff lies at the start of the
    // travel: 0 gives no resonance, 0.1 already 1 - 0.9^16 = 81 % of the base.
    return hpfResonanceBase * (1.0f - power<16>(1.0f - knobTravel(index)));
}

FeedbackBiquadCoefs designLpf(int index) {
    const double cutoff = lpfSweep.at(index);
    return {butterworthLowPass(cutoff), lpfResonance(index), onePoleHighPass(cutoff)};
}

FeedbackBiquadCoefs resonantHighPass(double cutoff, int index) {
    return {butterworthHighPass(cutoff), hpfResonance(index), onePoleLowPass(cutoff)};
}

FeedbackBiquadCoefs designHpf(int index) {
    return resonantHighPass(hpfSweep.at(index), index);
}

FeedbackBiquadCoefs designHpfType2(int index) {
    return index < knobDeadZone ? FeedbackBiquadCoefs{} : resonantHighPass(std::round(hpfType2Sweep.at(index)), index);
}

float mixOf(int knob) {
    return 1.0f - knobFadeIn(knob);
}

float hpfType2MixOf(int knob) {
    // Falls twice as fast as the travel: a quarter of the way gives 0.5, and from halfway on the
    // dry signal is gone.
    return std::max(1.0f - 2.0f * knobTravel(knob), 0.0f);
}

void beginFrame(SceneFilter& filter, SceneCommon& scene, int knob, float startMix) {
    if (scene.startFlag) {
        // The follower is carried over the reset. The smoothed knob begins at the real position,
        // so a start does not sweep the filter there from zero.
        const LevelFollower follower = filter.follower;
        filter = {};
        filter.follower = follower;
        filter.knobSmoothed = knob;
        filter.mix = startMix;
    }
    // Freezes the mix of this moment as the target of the dry ramp, however the knob moves while
    // that ramp runs.
    if (scene.changeFlag)
        filter.dryValue = filter.mix;
    scene.wet = scene.input;
}

void runSweep(SceneFilter& filter, Frame& frame, int knob, const Block& lfo, float swing, SweptCoefs::Design design) {
    for (const int start : halfFrameStarts) {
        filter.knobSmoothed = stepTowards(filter.knobSmoothed, knob);
        const int index = modulatedIndex(filter.knobSmoothed, lfo[start], swing);
        filterBiquadShapedFeedback(filter.coefs.at(index, design), filter.state, halfFrame(frame, start));
    }
}

/// Counts one sample, and tells whether it is to be taken.
bool isSampleDue(SampleAndHold& hold, float length) {
    const auto count = static_cast<float>(hold.counter++);
    // With a length of 2.5, counts 1 and 2 fit and 3 does not. That leaves half a sample over, so
    // a new sample is taken, standing for count 1, and counting goes on at 2. The next overrun
    // brings the fraction to 1: the held sample stays for a third step and the count restarts at
    // 1. Holds of 2 and 3 samples thus alternate. With length 0 no count fits and each sample is
    // taken, leaving the signal as it is.
    if (count <= length)
        return count == 1.0f;

    hold.fraction += length + 1.0f - count;
    const bool holdsOneMore = hold.fraction >= 1.0f;
    if (holdsOneMore)
        hold.fraction -= 1.0f;
    hold.counter = holdsOneMore ? 1 : 2;
    return !holdsOneMore;
}

void sampleAndHold(SampleAndHold& state, Frame& frame, int knob) {
    const float length = holdLengthScale * static_cast<float>(knob) * (1.0f / knobMax);
    SampleAndHold hold = state;
    for (Stereo& sample : frame) {
        if (isSampleDue(hold, length))
            hold.held = sample;
        sample = hold.held;
    }
    state = hold;
}

void followLevel(LevelFollower& follower, const Frame& input, Frame& output) {
    constexpr float levelDecay = 0.999958336f;  // per sample: 0.5 s
    constexpr float gainFall = 0.999583423f;    // 50 ms
    constexpr float gainRise = 1.00004172f;     // 0.5 s
    constexpr float lowestGain = 1e-4f;

    auto [inputLevel, outputLevel, gain] = follower;
    for (int i = 0; i < frameSize; ++i) {
        inputLevel = std::max(inputLevel * levelDecay, peakOf(input[i]));
        outputLevel = std::max(outputLevel * levelDecay, peakOf(output[i]));
        // The output level is measured before the gain is applied. With an input peak of 0.5 and
        // an output peak of 1, the gain falls to about 0.5 and hovers there. The floor matters
        // because the gain only moves by factors: from zero it could not rise again.
        gain =
            inputLevel < gain * outputLevel ? std::max(gain * gainFall, lowestGain) : std::min(gain * gainRise, 1.0f);
        output[i] *= gain;
    }
    follower = {inputLevel, outputLevel, gain};
}

void crossfadeWithDry(SceneFilter& filter, SceneCommon& scene, float mix) {
    // A mix of 0.5 means a dry gain of 0.25 and a wet gain of 0.75.
    scale(scene.wet, wetShareOf(rampWithinFrame(filter.mix, mix)));

    if (scene.dryRampMode) {
        scene.rampDry(power<2>(filter.dryValue));
    } else {
        // Once the ramp is over, the dry gain glides within one frame from the frozen value to the
        // current mix. The jump below keeps the shared ramp at the same gain, so that the next
        // effect takes over from there.
        std::ranges::transform(rampWithinFrame(filter.dryValue, mix), scene.dryGain.begin(), power<2, float>);
        scene.dry.jumpTo(power<2>(mix));
    }
}

void runFirstType(SceneFilter& filter, SceneCommon& scene, const Commands& commands, SweptCoefs::Design design) {
    const int knob = commands.sceneKnobRot;
    beginFrame(filter, scene, knob, mixOf(knob));
    runSweep(filter, scene.wet, knob, scene.runLfo(commands, LfoShape::decay), lfoSwing, design);
    crossfadeWithDry(filter, scene, mixOf(filter.knobSmoothed));
}

}  // namespace

void runSceneLpf(SceneFilter& filter, SceneCommon& scene, const Commands& commands) {
    runFirstType(filter, scene, commands, designLpf);
}

void runSceneHpf(SceneFilter& filter, SceneCommon& scene, const Commands& commands) {
    runFirstType(filter, scene, commands, designHpf);
}

void runSceneLpfType2(SceneFilter& filter, SceneCommon& scene, const Commands& commands) {
    const int knob = commands.sceneKnobRot;
    beginFrame(filter, scene, knob, mixOf(knob));
    runSweep(filter, scene.wet, knob, scene.runLfo(commands, LfoShape::holdAndDecay), lfoSwingType2, designLpf);
    // The hold follows the filter here, so the edges it adds are not filtered away; the high-pass
    // type 2 holds first and filters the result. The follower comes after both, to compare the
    // finished signal with the input.
    sampleAndHold(filter.hold, scene.wet, knob);
    followLevel(filter.follower, scene.input, scene.wet);
    crossfadeWithDry(filter, scene, mixOf(filter.knobSmoothed));
}

void runSceneHpfType2(SceneFilter& filter, SceneCommon& scene, const Commands& commands) {
    const int knob = commands.sceneKnobRot;
    beginFrame(filter, scene, knob, hpfType2MixOf(knob));
    sampleAndHold(filter.hold, scene.wet, knob);

    // The knob is taken as it comes, and the LFO moves the cutoff but not the resonance.
    const Block lfo = scene.runLfo(commands, LfoShape::holdAndDecay);
    for (const int start : halfFrameStarts) {
        // A copy, so that replacing the resonance leaves the swept coefficients as they were
        // designed.
        FeedbackBiquadCoefs coefs = filter.coefs.at(modulatedIndex(knob, lfo[start], lfoSwingType2), designHpfType2);
        coefs.feedbackGain = hpfResonance(knob);
        filterBiquadShapedFeedback(coefs, filter.state, halfFrame(scene.wet, start));
    }
    crossfadeWithDry(filter, scene, hpfType2MixOf(knob));
}
