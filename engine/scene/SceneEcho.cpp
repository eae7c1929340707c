/*
 * Plays tempo-synced repeats from five delay lines cut out of the shared effect memory. In a frame
 * the delayed signals are read first, then bent by the two shifters, and only then mixed into
 * `trail` and written back together with new input, so what the shifters do is part of the
 * feedback. The knob merely sets level targets, as the lines keep running whether they are heard
 * or not. The wet output is no echo but the share of the input that the dry gain gives up.
 */
#include "engine/scene/SceneEcho.h"

#include <utility>

namespace {

using Tap = SceneEcho::Tap;
constexpr int tapCount = SceneEcho::tapCount;
constexpr int busCount = SceneEcho::busCount;

constexpr std::array<int, tapCount> tapEighths{1, 2, 4, 6, 8};  // of a beat
// The lines come out at 200, 400, 800, 1200 and 1600 ms, which matches the taps' delays at a beat
// of 1600 ms.
constexpr int lineMsPerEighth = 200;
constexpr float type2Level = 0.7f;

// After a dead zone the knob has one zone for each tap, in which that tap rises and the one before it falls.
constexpr int firstZoneStart = 5;
constexpr int zoneWidth = 50;

int wantedDelayMs(int tap, int beatPeriodMs) {
    // Whole milliseconds, rounded down: a 500 ms beat gives 62, 125, 250, 375 and 500. The lower
    // bound keeps the delay above zero for a very short or zero beat period.
    return std::max(beatPeriodMs * tapEighths[tap] / 8, 1);
}

void aimTaps(SceneEcho& echo, int knob) {
    const int travel = knob - firstZoneStart;
    // Knob 80 is 75 steps into the travel: zone 1 with a rise of 0.5, so taps 0 and 1 both aim at
    // 0.5. Below the first zone no tap matches and all fade out. The upper clamp lets knob 255 end
    // in zone 4 with a rise of exactly 1.
    const int zone = travel < 0 ? -1 : std::min(travel / zoneWidth, tapCount - 1);
    const float rise = static_cast<float>(travel - zone * zoneWidth) * (1.0f / zoneWidth);

    for (int tap = 0; tap < tapCount; ++tap) {
        const bool rising = tap == zone, falling = tap == zone - 1;
        echo.taps[tap].level.aim(rising ? rise : falling ? 1.0f - rise : 0.0f);
        echo.taps[tap].busShare.aim(rising || falling ? 1.0f : 0.0f);
    }
    echo.lastKnob = knob;
}

void start(SceneEcho& echo, std::span<float> memory, const Commands& commands) {
    // Cuts the next piece off the front of `memory` and moves the span past it, so pieces never
    // overlap. The memory has to be large enough for all lines and shifters.
    const auto allot = [&memory](int floats) { return std::exchange(memory, memory.subspan(floats)).first(floats); };

    echo = {};
    echo.inputGate = {commands.addFxOn ? 0.0f : 1.0f};
    aimTaps(echo, commands.sceneKnobRot);
    for (int index = 0; index < tapCount; ++index) {
        Tap& tap = echo.taps[index];
        tap.line = StereoRing(allot(tapEighths[index] * lineMsPerEighth * samplesPerMs * StereoRing::channels));
        tap.delayMs = wantedDelayMs(index, commands.beatPeriodMs);
        tap.level.jumpTo(tap.level.target);
    }
    for (PitchShifter& shifter : echo.shifters)
        startPitchShifter(shifter, allot(PitchShifter::lineFloats));
}

Frame takeInput(SceneEcho& echo, const SceneCommon& scene, bool addFxOn) {
    Frame input = scene.input;
    if (scene.typeActive == SceneType::echo)
        biquadBlock(sceneHighpassCoefs, echo.highpass, input);
    scale(input, echo.inputGate.run(Gate::stepTowards(!addFxOn)));
    return input;
}

/// A tap is silent until its line holds a whole delay, and takes over another delay once it has faded out.
Frame readTap(Tap& tap, int wantedMs) {
    // The memory still holds another effect's data, so the count decides when a line may be heard.
    // It resumes if a slower beat asks for more than has been counted.
    const bool filling = tap.fill < wantedMs * samplesPerMs;
    if (filling)
        tap.fill += frameSize;

    Frame signal = tap.line.readDelayed(tap.delayMs * samplesPerMs);
    if (const bool open = !filling && tap.delayMs == wantedMs; !open || !tap.fade.isOpen())
        scale(signal, tap.fade.run(Gate::stepTowards(open)));
    if (tap.fade.settle())
        tap.delayMs = wantedMs;
    return signal;
}

void bendHeardTaps(SceneEcho& echo, std::array<Frame, tapCount>& signals) {
    for (int bus = 0; bus < busCount; ++bus) {
        Frame sum{};
        // The share is copied here, so reading its values does not advance the ramp; the loop
        // below takes a reference and runs it once per frame.
        for (int tap = bus; tap < tapCount; tap += busCount)
            if (Ramp share = echo.taps[tap].busShare; !share.restsAt(0.0f))
                addScaled(sum, signals[tap], share.values());

        bendRepeats(echo.push, echo.shifters[bus], sum);

        for (int tap = bus; tap < tapCount; tap += busCount)
            if (Ramp& share = echo.taps[tap].busShare; !share.restsAt(0.0f))
                signals[tap] = crossfade(signals[tap], sum, share.run());
    }
}

void finishTap(Tap& tap, Frame& signal, const Frame& input, const Block& feedback, Frame& trail) {
    if (!tap.level.restsAt(0.0f))
        addScaled(trail, signal, tap.level.run());
    // Added after the mix into `trail`, which therefore holds repeats only and not the input
    // itself.
    add(signal, input);
    scale(signal, feedback);
    tap.line.push(signal);
}

void handDryToAddFx(SceneCommon& scene, bool addFxOn) {
    scene.rampDry(addFxOn && !scene.isTail() ? 0.0f : 1.0f);
    // Wet and dry add up to the input: a dry gain of 0.25 leaves 0.75 for the AddFx stage.
    for (int i = 0; i < frameSize; ++i)
        scene.wet[i] = scene.input[i] * (1.0f - scene.dryGain[i]);
}

}  // namespace

void runSceneEcho(SceneEcho& echo, SceneCommon& scene, const Commands& commands) {
    if (scene.startFlag)
        start(echo, scene.effectMemory, commands);
    if (commands.sceneKnobRot != echo.lastKnob)
        aimTaps(echo, commands.sceneKnobRot);
    followPush(echo.push, commands.sceneKnobPush);

    std::array<Frame, tapCount> signals;
    for (int tap = 0; tap < tapCount; ++tap)
        signals[tap] = readTap(echo.taps[tap], wantedDelayMs(tap, commands.beatPeriodMs));
    bendHeardTaps(echo, signals);

    const Frame input = takeInput(echo, scene, commands.addFxOn);
    const Block feedback = runFeedback(echo.push);
    for (int tap = 0; tap < tapCount; ++tap)
        finishTap(echo.taps[tap], signals[tap], input, feedback, scene.trail);
    if (scene.typeActive == SceneType::echoType2)
        scale(scene.trail, type2Level);

    handDryToAddFx(scene, commands.addFxOn);
}
