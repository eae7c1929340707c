/*
 * Turns the input into a room's reverberation whose size glides after the knob. The input is
 * filtered and feeds five units of two cross-coupled delay lines; their sum passes two all-passes
 * per channel and an equaliser. The rings lie in the scene's shared effect memory, so `start` lays
 * them out and the network is not heard until they have been overwritten. A frame must read the
 * lines before it writes them, and `countGlideFrame` must come after both, because the reads use
 * the ramps of the glide.
 */
#include "engine/scene/SceneReverb.h"

#include "engine/dsp/FilterDesign.h"

#include <numbers>

namespace {

// Lengths in samples; those of the units are scaled with the room.
constexpr std::size_t lineLength = 32'768;
constexpr std::array<float, SceneReverb::unitCount> reverbLengthA{1060, 1916, 1145, 1992, 1032};
constexpr std::array<float, SceneReverb::unitCount> reverbLengthB{1856, 1115, 1961, 1190, 1146};
constexpr std::array<int, SceneReverb::allpassCount> leftAllpassLength{335, 1091};
constexpr std::array<int, SceneReverb::allpassCount> rightAllpassLength{395, 1031};
constexpr int loadingLength = 388 * frameSize;

constexpr float allpassGain = 0.7f;
// Taken at one fixed position, so the decay time is the same wherever the knob stands.
constexpr float decaySeconds = 1.0f + 49.0f * power<3>(knobTravel(127));  // 6.84 s to -60 dB

constexpr OnePoleCoefs unitHighPass{0.998366416f, -0.998366416f, -0.996732891f};  // 25 Hz
constexpr OnePoleCoefs inputLowPass{0.565826237f, 0.565826237f, -0.131652504f};   // 10 kHz, and 2.3 dB of gain
constexpr OnePoleCoefs inputHighPass{0.99479121f, -0.99479121f, -0.989582479f};   // 80 Hz
constexpr BiquadCoefs outputLowPass{0.532616079f, 1.06523216f, 0.532616079f, 0.833341122f, 0.297123283f};  // 17330 Hz
constexpr BiquadCoefs outputHighPass{0.99501425f, -1.9900285f, 0.99501425f, -1.99000359f, 0.990053296f};   // 54 Hz

/// Where the equaliser's second kind of section has its corner. It is warped less than a bilinear design needs, so
/// high corners lie well below their nominal frequency.
double cornerOf(double nominalFrequency) {
    using std::numbers::pi;
    // At a rate of 48 kHz, 17330 Hz becomes about 13.0 kHz, while 556.7 Hz hardly moves.
    return std::atan(2.0 * pi * std::tan(nominalFrequency / (2.0 * engineRate))) * engineRate / pi;
}

/// A band that rises from 213 to 4771 Hz, and narrows from next to nothing to a Q of 3.
BiquadCoefs sweepBandpassCoefs(int knob) {
    if (knob < knobDeadZone)
        return {};
    constexpr Sweep centreAbove200{13.1834, 1.0235743};
    // The maximum holds the quality at 0.01 up to position 25; without it the square would rise
    // again towards 0. At 255 it is 1.732^2 + 0.01 = 3.01.
    const double quality = 0.01 + power<2>(0.0075548 * std::max(knob - 25.736, 0.0));
    return bandPassAround(200.0 + centreAbove200.at(knob), quality);
}

/// 1..100.
float roomSize(bool isUp, int knob) {
    return (isUp ? 1.0f - knobTravel(knob) : knobTravel(knob)) * 99.0f + 1.0f;
}

/// What the units' lengths are multiplied by: 3.3 down to 0.3 going up, 0.38 up to 2.08 going down.
float sizeScale(bool isUp, int knob) {
    const float size = roomSize(isUp, knob);
    // Going up, the sum in brackets runs from -1 to 0 and the even power makes it positive. The
    // longest line is thus 1992 * 3.3 = 6574 samples, well within `lineLength`, and the shortest
    // 1032 * 0.3 = 310.
    return isUp ? power<4>((100.0f - size) * (1.0f / 99.0f) - 1.0f) * 3.0f + 0.3f
                : power<2>(0.02306f * size + 1.01f) * 0.171f + 0.2f;
}

/// A small room is fed less, since it gathers more echoes in the same time.
float inputGain(bool isUp, int knob) {
    if (isUp)
        return 0.189f;
    const float size = std::min(roomSize(isUp, knob), 55.0f);
    // The last term lifts the smallest rooms only. A size of 1 gets 0.007 + 0.046 = 0.053, a size
    // of 17 gets 0.105, and from 55 on it is 0.2.
    return 0.2f - 0.2f * power<2>((size - 55.0f) / 55.0f) + 0.018f * power<2>(std::min(size - 17.0f, 0.0f) / 10.0f);
}

float outputLevel(bool isUp, int knob) {
    // Level up to position 200, then falling in a straight line to 0.736 at 255.
    if (isUp)
        return 0.84f - static_cast<float>(std::max(knob - 200, 0)) / 55.0f * 0.104337901f;
    constexpr float base = power<2>(1.0f - 27.0f / 155.0f) * 0.7f + 0.3f;
    const float travel = std::min(static_cast<float>(knob) / 183.0f, 1.0f);
    return (power<2>(travel) * power<7>(1.0f - base) + base) * 0.555f;
}

void aimLine(ReverbLine& line, float delay, int frames) {
    line.delay.aim(delay, frames);
    // The gain follows from the length, so lines of different lengths die away at one rate: a
    // delay of a tenth of the decay time takes 6 dB, a gain of 0.5.
    line.gain.aim(std::pow(10.0f, -3.0f * delay / (engineRate * decaySeconds)), frames);
}

// Aims all lines over the same number of frames, so that they arrive together. `sizeKnob` keeps
// the old position until then. `isUp` must be set already, as the scale depends on it.
void beginGlide(SceneReverb& reverb, int sizeKnob, int frames) {
    reverb.glide.sizeNext = sizeKnob;
    reverb.glide.framesLeft = frames;
    const float scale = sizeScale(reverb.isUp, sizeKnob);
    for (int i = 0; i < SceneReverb::unitCount; ++i) {
        aimLine(reverb.units[i].a, reverbLengthA[i] * scale, frames);
        aimLine(reverb.units[i].b, reverbLengthB[i] * scale, frames);
    }
}

void countGlideFrame(SceneReverb& reverb) {
    if (reverb.glide.framesLeft == 0)
        return;
    for (ReverbUnit& unit : reverb.units)
        for (Ramp* ramp : {&unit.a.delay, &unit.a.gain, &unit.b.delay, &unit.b.gain})
            ramp->endFrame();
    if (--reverb.glide.framesLeft == 0)
        reverb.glide.sizeKnob = reverb.glide.sizeNext;
}

void followKnobWithSize(SceneReverb& reverb, int knob) {
    ReverbGlide& glide = reverb.glide;
    // A glide is never redirected; a knob that moves meanwhile is noticed once the glide has
    // landed.
    if (glide.framesLeft > 0 || knob == glide.sizeKnob)
        return;
    // The goal is 14 frames for a distance of 1 and 10 for 5 or more, but the length itself
    // changes by one per glide. From 60 after a start, the first glides take 59, 58 and 57 frames.
    glide.frames = stepTowards(glide.frames, 15 - std::min(std::abs(knob - glide.sizeKnob), 5));
    beginGlide(reverb, stepTowards(glide.sizeKnob, knob), glide.frames);
    reverb.outLevel.aim(outputLevel(reverb.isUp, glide.sizeNext));
}

void layOutLines(SceneReverb& reverb, std::span<float> memory) {
    std::size_t count = 0;
    // Takes 14 lines in all, so the memory must hold 14 * 32768 = 458752 floats. The count is
    // captured by reference, so the copies that `generate` makes of the lambda go on from it.
    const auto nextLine = [&] { return MonoRing(memory.subspan(count++ * lineLength, lineLength)); };
    for (ReverbUnit& unit : reverb.units) {
        unit.a.ring = nextLine();
        unit.b.ring = nextLine();
    }
    std::ranges::generate(reverb.leftAllpasses, nextLine);
    std::ranges::generate(reverb.rightAllpasses, nextLine);
}

void start(SceneReverb& reverb, const SceneCommon& scene, int knob) {
    // Clears the rings and ramps too, so the layout and the first glide have to follow. The
    // direction comes next, because the levels and sizes below are chosen by it.
    reverb = {};
    reverb.isUp = scene.typeActive == SceneType::reverbUp;
    reverb.knob = knob;
    reverb.inLevel = knobFadeIn(knob);
    reverb.outLevel.jumpTo(outputLevel(reverb.isUp, knob));
    if (reverb.isUp)
        reverb.equaliser = {outputLowPass, butterworthHighPass(cornerOf(556.695312))};
    else
        reverb.equaliser = {butterworthLowPass(cornerOf(17330.0)), outputHighPass};
    layOutLines(reverb, scene.effectMemory);

    // A glide that is over at once puts every line in place.
    beginGlide(reverb, knob, 1);
    countGlideFrame(reverb);
}

Frame filterInput(SceneReverb& reverb, Frame frame) {
    // Uses the size in force, so this gain changes when a glide lands and not while it is under
    // way.
    scale(frame, inputGain(reverb.isUp, reverb.glide.sizeKnob));
    scale(frame, rampWithinFrame(reverb.inLevel, knobFadeIn(reverb.knob)));
    if (reverb.isUp) {
        biquadBlock(reverb.bandPass.at(reverb.knob, sweepBandpassCoefs), reverb.bandPassState, frame);
        // The factor stays near 1 for long: 1.05 at half the travel, 1.8 at the end.
        scale(frame, 0.8f * power<4>(knobTravel(reverb.knob)) + 1.0f);  // makes up for the narrowing band
    } else {
        onePoleBlock(inputLowPass, reverb.lowPassState, frame);
        onePoleBlock(inputHighPass, reverb.highPassState, frame);
    }
    return frame;
}

/// The lines hold what another effect left there, so at first they are only written.
void loadLines(SceneReverb& reverb, const Channels& input) {
    for (ReverbUnit& unit : reverb.units) {
        unit.a.ring.push(input.left);
        unit.b.ring.push(input.right);
    }
    // The all-passes get silence, which wipes out the old contents; the units get the input, so
    // the room is already filled when it is first heard.
    for (int i = 0; i < SceneReverb::allpassCount; ++i) {
        reverb.leftAllpasses[i].push({});
        reverb.rightAllpasses[i].push({});
    }
    reverb.fillCount += frameSize;
}

Block readLine(ReverbLine& line) {
    Ramp& delay = line.delay;
    if (!delay.isRunning())
        return line.ring.readDelayed(static_cast<int>(delay.value));

    Block taps;
    float position = delay.value;
    // The delay moves on with every sample. It must stay longer than a frame, since this frame's
    // samples are not in the ring yet.
    for (int i = 0; i < frameSize; ++i, position += delay.step)
        taps[i] = line.ring.at(line.ring.writePosition() + i - static_cast<int>(position));
    delay.value = position;
    return taps;
}

/// Adds a line's taps to the wet signal. Returns the gains for feeding them back, which are a sample behind.
Block tapLine(ReverbLine& line, const Block& taps, Block& wet) {
    Block gains = line.gain.values();
    for (int i = 0; i < frameSize; ++i) {
        wet[i] += taps[i] * gains[i];
        gains[i] -= line.gain.step;
    }
    return gains;
}

void feedLine(ReverbLine& line, const Block& input, const Block& taps, const Block& gains) {
    Block sum;
    for (int i = 0; i < frameSize; ++i)
        sum[i] = input[i] + taps[i] * gains[i];
    line.ring.push(sum);
}

void runUnit(ReverbUnit& unit, bool blocksRumble, const Channels& input, Channels& wet) {
    // Both lines are read before either is fed, as each needs the other's taps.
    Channels taps{readLine(unit.a), readLine(unit.b)};
    const Block gainsA = tapLine(unit.a, taps.left, wet.left);
    const Block gainsB = tapLine(unit.b, taps.right, wet.right);
    // The taps are in the wet signal by now, so the high-pass acts on the feedback alone and takes
    // away more with each round.
    if (blocksRumble) {
        Frame frame = interleave(taps);
        onePoleBlock(unitHighPass, unit.highPassState, frame);
        taps = separate(frame);
    }
    feedLine(unit.a, input.left, taps.right, gainsB);
    feedLine(unit.b, input.right, taps.left, gainsA);
}

// An impulse of 1 comes out as -0.7 at once, as 0.51 after the delay and as 0.357 after twice the
// delay. The spectrum stays flat while the echoes multiply. The delay must be at least a frame, as
// the block is read whole before it is pushed.
void runAllpass(MonoRing& ring, int delay, Block& signal) {
    Block line = ring.readDelayed(delay);
    for (int i = 0; i < frameSize; ++i) {
        const float output = line[i] - allpassGain * signal[i];
        line[i] = signal[i] + allpassGain * output;
        signal[i] = output;
    }
    ring.push(line);
}

Frame runNetwork(SceneReverb& reverb, const Channels& input) {
    // Must start at zero, because every unit adds its taps to it.
    Channels wet{};
    for (ReverbUnit& unit : reverb.units)
        runUnit(unit, reverb.isUp, input, wet);
    for (int i = 0; i < SceneReverb::allpassCount; ++i) {
        runAllpass(reverb.leftAllpasses[i], leftAllpassLength[i], wet.left);
        runAllpass(reverb.rightAllpasses[i], rightAllpassLength[i], wet.right);
    }

    Frame frame = interleave(wet);
    for (std::size_t i = 0; i < reverb.equaliser.size(); ++i)
        biquadBlock(reverb.equaliser[i], reverb.equaliserStates[i], frame);
    return frame;
}

void applyLevel(Frame& wet, const Block& level, const Block& ducking) {
    for (int i = 0; i < frameSize; ++i)
        wet[i] *= level[i] * (1.0f - ducking[i]);
}

}  // namespace

void runSceneReverb(SceneReverb& reverb, SceneCommon& scene, const Commands& commands) {
    const int knob = commands.sceneKnobRot;
    if (scene.startFlag)
        start(reverb, scene, knob);
    reverb.knob = stepTowards(reverb.knob, knob);
    const Channels input = separate(filterInput(reverb, scene.input));

    // Given the knob itself rather than the smoothed one, since the glides do their own smoothing.
    // It runs before the network, so a new glide is heard from this frame on.
    followKnobWithSize(reverb, knob);
    scene.knobMoving = reverb.glide.framesLeft > 0;
    if (reverb.fillCount < loadingLength) {
        loadLines(reverb, input);
        scene.wet = {};
    } else {
        scene.wet = runNetwork(reverb, input);
    }
    countGlideFrame(reverb);

    applyLevel(scene.wet, reverb.outLevel.run(), scene.runLfo(commands, LfoShape::decay));
    // Going up, or as a tail, the reverb is added to the full dry signal; going down, the knob
    // fades the dry signal out.
    scene.followDry(reverb.isUp || scene.isTail() ? 1.0f : knobFadeOut(reverb.knob));
}
