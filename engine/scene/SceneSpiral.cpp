/*
 * Runs the input round a delay loop whose length glides after the knob, and passes what comes out
 * through a pitch shifter. The loop gain can exceed 1, so `runLoop` clips at a ceiling that
 * `raiseCeiling` lifts with the input before the loop runs and `lowerCeiling` lets down once the
 * output has been quiet. `steerGlide` sets the acceleration once per frame and `readLoop` applies
 * it for each sample. After a start the loop's memory is stale, so a plain delay of the input
 * stands in until enough has been written.
 */
#include "engine/scene/SceneSpiral.h"

#include "engine/dsp/Laws.h"

namespace {

using Ceiling = SceneSpiral::Ceiling;
using Glide = SceneSpiral::Glide;

// Low-pass 12 kHz Q 0.707, high-pass 150 Hz Q 0.3, low-pass 12.1 kHz Q 0.7, low-pass 10 kHz Q 0.3.
constexpr BiquadCoefs inputLowpassCoefs{0.292874902f, 0.585749805f, 0.292874902f, -7.17630467e-17f, 0.17149958f};
constexpr BiquadCoefs loopHighpassCoefs{0.968220711f, -1.93644142f, 0.968220711f, -1.93625474f, 0.936628044f};
constexpr BiquadCoefs loopLowpassCoefs{0.295495003f, 0.590990007f, 0.295495003f, 0.01527174f, 0.16670832f};
constexpr BiquadCoefs outputLowpassCoefs{0.141995415f, 0.28399083f, 0.141995415f, -0.198338166f, -0.233680174f};

constexpr int fillMargin = 484;  // samples beyond the delay, before the loop is read
constexpr int upShifterLag = 1792;
constexpr int upShifterWarmupFrames = 117;

// Speeds of the glide. It covers the last millisecond at the crawl, and the longest ways at the crawl plus a reach.
constexpr float crawlSpeed = 0.01f;
// Just above the crawl, so that a glide arriving at the crawl counts as at rest.
constexpr float restingSpeed = 0.011f;
constexpr float upLengtheningReach = 0.1f;
constexpr float upShorteningReach = 0.701917112f;
constexpr float downReach = 0.170010477f;
// Speeds are samples of delay per sample. At a speed v the loop is read at 1 - v times the normal
// rate, so these bounds allow from 3 times down to 0.2 times and the tap never runs backwards.
constexpr float lowestSpeed = -2.0f;
constexpr float highestSpeed = 0.8f;
constexpr float wobbleStep = 2.08333336e-06f;  // a triangle of 40 s

constexpr float plus2Decibels = 1.25892544f;
constexpr float plus3Decibels = 1.41253746f;
constexpr float minus1Decibel = 0.891250908f;
constexpr float perTwoSeconds = 1.0f / (2 * engineRate);
constexpr float outputGain = 1.3f;
constexpr int knobForFullLevel = 50;

// The beat is taken within these, in ms: a glide measures its way against it, which must not be 0.
constexpr int shortestBeatMs = 10;
constexpr int longestBeatMs = 3990;

constexpr int shortestPeakAverageFrames = 120;
constexpr int longPeakFrames = 1500;
constexpr int quietSamplesPerDecibel = 4800;
constexpr float quietShareOfLimit = 0.001f;

int wantedDelay(bool up, const Commands& commands) {
    const int knob = commands.sceneKnobRot;
    // Going up, the delay shrinks from 100 to 5 ms; going down, it grows from 10 ms to a whole
    // beat. With a beat of 500 ms, half the travel gives 255 ms. The cut to whole milliseconds
    // makes small moves of the knob leave the delay alone.
    const float ms = up ? static_cast<float>(std::min(knobMax - knob, 252)) / 252.0f * 95.0f + 5.0f
                        : knobTravel(knob) * static_cast<float>(commands.beatPeriodMs - 10) + 10.0f;
    return static_cast<int>(ms) * samplesPerMs;
}

/// The loop's gain: up to 1.5, or just under 1 so that a tail dies away.
float driveOf(int knob, bool tail) {
    // Reaches its full value at a tenth of the travel: 1.5, or 0.993 for a tail.
    return (tail ? 0.193f : 0.7f) * std::min(10.0f * knobTravel(knob), 1.0f) + 0.8f;
}

/// Short loops and hard drive are denser, and are turned down.
float levelOf(double distance, float drive) {
    const float length = std::min(static_cast<float>(distance) * perTwoSeconds, 1.0f);
    // The cap of 0.3 holds for most settings. At a drive of 1.5 the level drops below it for loops
    // shorter than about 0.38 s, to 0.249 for the very shortest.
    return std::min(1.0f - ((1.0f - length) * 0.181f + 0.32f) * drive, 0.3f) * plus3Decibels;
}

float lowKnobFactor(int knob) {
    return knob < knobForFullLevel ? static_cast<float>(knob) / knobForFullLevel * 0.99f + 0.01f : 1.0f;
}

float dryLevelOf(const SceneCommon& scene, int knob) {
    // Going down, the dry signal stays full for the first half of the travel and then fades to
    // nothing at the end.
    return isSpiralUp(scene.typeActive) || scene.isTail() ? 1.0f : std::min(2.0f - 2.0f * knobTravel(knob), 1.0f);
}

float monoMagnitude(Stereo sample) {
    return std::abs(0.5f * (sample.left + sample.right));
}

void start(SceneSpiral& spiral, const SceneCommon& scene, int knob, int delay) {
    const bool up = isSpiralUp(scene.typeActive);
    spiral = {};
    spiral.loop = StereoRing(scene.effectMemory);
    spiral.knob = knob;
    // Begins at the wanted delay, so a start does not glide.
    spiral.glide.distance = delay;
    spiral.send.jumpTo(knobFadeIn(knob));
    spiral.outLevel = levelOf(delay, driveOf(knob, false)) * plus3Decibels * (up ? 1.0f : lowKnobFactor(knob));
    if (up)
        startPitchShifter(spiral.shifter, scene.varispeedMemory, upShifterLag, upShifterWarmupFrames);
    else
        startPitchShifter(spiral.shifter, scene.varispeedMemory);
}

void raiseCeiling(Ceiling& ceiling, const SceneCommon& scene, const Commands& commands) {
    // A Spiral that is selected again, while the chain cannot act on that yet, goes on from the level of its tail.
    const bool requested = commands.sceneType == SceneType::spiralUp || commands.sceneType == SceneType::spiralDown;
    if (requested && scene.typeSeen == SceneType::none)
        ceiling.limit = std::min(1.5f * ceiling.longPeak, 1.0f);

    float peak = 0.0f;
    for (const Stereo sample : scene.input)
        peak = std::max(peak, monoMagnitude(sample));

    // A quarter of a beat, in frames.
    const auto length = static_cast<float>(std::max(commands.beatPeriodMs * 3 / 8, shortestPeakAverageFrames));
    // A running average of the frames' peaks, so a single loud frame hardly lifts the ceiling. A
    // beat of 500 ms gives a length of 187 frames; beats of up to 320 ms get the minimum.
    ceiling.peakAverage = ((length - 1.0f) * ceiling.peakAverage + peak) / length;
    ceiling.limit = std::max(ceiling.limit, ceiling.peakAverage);
}

void lowerCeiling(Ceiling& ceiling, const Frame& output) {
    const float quietLevel = quietShareOfLimit * ceiling.limit;
    float peak = 0.0f;
    int quietCount = ceiling.quietCount;
    for (const Stereo sample : output) {
        const float magnitude = monoMagnitude(sample);
        // Only an unbroken run of quiet samples counts. The threshold moves with the limit, so
        // after each decibel the output has to be 60 dB below the new, lower limit.
        quietCount = magnitude < quietLevel ? quietCount + 1 : 0;
        peak = std::max(peak, magnitude);
    }
    if (quietCount > quietSamplesPerDecibel) {
        ceiling.limit *= minus1Decibel;
        quietCount = 0;
    }
    ceiling.quietCount = quietCount;

    ceiling.longCount = std::min(ceiling.longCount + 1, longPeakFrames);
    const auto count = static_cast<float>(ceiling.longCount);
    // A plain mean until `longPeakFrames` is reached, then a running average. The first frame has
    // a count of 1 and replaces the old value completely.
    ceiling.longPeak = ((count - 1.0f) * ceiling.longPeak + peak) / count;
}

/// Sets the acceleration for this frame. False once the delay is the wanted one.
bool steerGlide(Glide& glide, int delay, int beatSamples, bool up) {
    const int toGo = delay - static_cast<int>(glide.distance);
    if (toGo == 0) {
        // A glide that arrives too fast is not stopped here: it runs past, and the next frame
        // steers it back.
        if (std::abs(glide.speed) < restingSpeed) {
            glide.distance = delay;
            glide.speed = glide.speedStep = 0.0f;
        }
        return false;
    }

    const float direction = toGo > 0 ? 1.0f : -1.0f;
    const int way = std::min(std::abs(toGo), beatSamples);
    // Close to the goal and still fast, so brake to the crawl over the rest of the way. The lower
    // bound of one frame keeps the step from overshooting the crawl, since it is applied for a
    // whole frame.
    if (way < samplesPerMs && direction * glide.speed > crawlSpeed) {
        glide.speedStep = (direction * crawlSpeed - glide.speed) / static_cast<float>(std::max(way, frameSize));
    } else {
        const float reach = !up ? downReach : toGo > 0 ? upLengtheningReach : upShorteningReach;
        // The wanted speed grows with the way as a share of the beat: half a beat gives 0.875 of
        // the reach, a whole beat all of it.
        const float haste = 1.0f - power<3>(1.0f - static_cast<float>(way) / static_cast<float>(beatSamples));
        glide.speedStep = (direction * (haste * reach + crawlSpeed) - glide.speed) * (1.0f / samplesPerMs);
    }
    return true;
}

double nextDelay(Glide& glide) {
    glide.speed = std::min(std::max(glide.speed + glide.speedStep, lowestSpeed), highestSpeed);
    glide.distance += glide.speed;
    glide.wobble += glide.wobbleDown ? -wobbleStep : wobbleStep;
    if (std::abs(glide.wobble) >= 1.0f)
        glide.wobbleDown = glide.wobble > 0.0f;
    // The wobble is added to the result only, so `steerGlide` does not see it and does not work
    // against it.
    return glide.distance + glide.wobble;
}

Frame readLoop(SceneSpiral& spiral) {
    Glide glide = spiral.glide;
    Frame signal;
    for (int i = 0; i < frameSize; ++i) {
        const double delay = nextDelay(glide);
        const int whole = static_cast<int>(delay);
        signal[i] = readGliding(spiral.loop, i, whole, static_cast<float>(delay - whole));
    }
    spiral.glide = glide;

    if (!spiral.readGate.isOpen()) {
        // Checked only until the gate is fully open. The margin leaves room for the wobble and for
        // the delay to grow meanwhile.
        const bool filled = spiral.fill >= static_cast<int>(glide.distance) + fillMargin;
        scale(signal, spiral.readGate.run(filled ? rampStep : 0.0f));
    }
    spiral.fill = std::min(spiral.fill + frameSize, spiral.loop.length());
    return signal;
}

void blendInPlainDelay(SceneSpiral& spiral, const StereoRing& inputRing, int delay, const Block& send, Frame& signal) {
    if (spiral.plainShare.isClosed())
        return;
    Frame plain = inputRing.readDelayed(delay);
    scale(plain, send);
    // Once begun, the hand-over goes on even if the delay grows again. It waits for much the same
    // fill as the read gate and moves by the same step, so one fades in as the other fades out.
    const bool handingOver = !spiral.plainShare.isOpen() || spiral.fill >= delay + fillMargin;
    signal = crossfade(signal, plain, spiral.plainShare.run(handingOver ? -rampStep : 0.0f));
    spiral.plainShare.settle();
}

/// Returns what goes round the loop, before its gain.
Frame runLoop(SceneSpiral& spiral, const SceneCommon& scene, int delay, float drive) {
    spiral.send.aim(knobFadeIn(spiral.knob), 1);
    const Block send = spiral.send.run();
    Frame input = scene.input;
    scale(input, send);
    biquadBlock(inputLowpassCoefs, spiral.inputLowpass, input);

    Frame signal = readLoop(spiral);
    blendInPlainDelay(spiral, scene.inputRing, delay, send, signal);
    for (int i = 0; i < frameSize; ++i)
        signal[i] = clip(signal[i] + input[i], spiral.ceiling.limit);
    biquadBlock(loopHighpassCoefs, spiral.loopHighpass, signal);
    biquadBlock(loopLowpassCoefs, spiral.loopLowpass, signal);

    Frame driven = signal;
    scale(driven, drive);
    // Pushed with the drive, returned without it. With a drive above 1 each round is louder than
    // the last until the clip holds it at the limit.
    spiral.loop.push(driven);
    return signal;
}

void shapeOutput(SceneSpiral& spiral, float drive, Frame& wet) {
    const float level = levelOf(spiral.glide.distance, drive) * plus2Decibels * lowKnobFactor(spiral.knob);
    biquadBlock(outputLowpassCoefs, spiral.outputLowpass, wet);
    scale(wet, outputGain);
    // Each sample covers the difference divided by the samples in two seconds, so the level drifts
    // and a quick turn of the knob is followed slowly.
    scale(wet, stepThroughFrame(spiral.outLevel, (level - spiral.outLevel) * perTwoSeconds));
}

}  // namespace

void runSceneSpiral(SceneSpiral& spiral, SceneCommon& scene, const Commands& given) {
    Commands commands = given;
    commands.beatPeriodMs = std::clamp(given.beatPeriodMs, shortestBeatMs, longestBeatMs);

    const bool up = isSpiralUp(scene.typeActive);
    const int delay = wantedDelay(up, commands);
    if (scene.startFlag)
        start(spiral, scene, commands.sceneKnobRot, delay);

    spiral.knob = stepTowards(spiral.knob, commands.sceneKnobRot);
    // The delay follows the unsmoothed knob, because the glide does the smoothing.
    scene.knobMoving = steerGlide(spiral.glide, delay, commands.beatPeriodMs * samplesPerMs, up);
    raiseCeiling(spiral.ceiling, scene, commands);

    const float drive = driveOf(spiral.knob, scene.isTail());
    scene.wet = runLoop(spiral, scene, delay, drive);
    shapeOutput(spiral, drive, scene.wet);
    // Comes after the push in `runLoop`, so the shifter bends what is heard and the rounds in the
    // loop are not shifted again each time.
    bendSpiral(spiral.shifter, scene, commands, spiral.knob);

    // Measures the finished output, after the level and the shifter, so the new limit takes effect
    // from the next frame.
    lowerCeiling(spiral.ceiling, scene.wet);
    scene.followDry(dryLevelOf(scene, spiral.knob));
}
