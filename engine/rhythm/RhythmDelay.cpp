/*
 * Sums several taps of a shared ring into echoes, played forwards or, for revDelay, backwards, and
 * mixes them with the input by the knob. Changes of level glide on each tap's own ramp. Changes of
 * time and restarts would jump, so they wait until the fade has closed, and the taps read at the
 * old times until then.
 */
#include "engine/rhythm/RhythmDelay.h"

#include <utility>

namespace {

/// A Butterworth high-pass at 100 Hz, which keeps the echoes of a kick from piling up.
constexpr BiquadCoefs lowCut{0.9907867f, -1.9815733f, 0.9907867f, -1.9814885f, 0.9816583f};
constexpr float echoGain = 0.7079458f;  // -3 dB

// At or below 11 the wet share is 0, at or above 31 it is 1, and knob 21 gives (21 - 11) / 20 =
// 0.5.
constexpr int lastDryKnob = 11;
constexpr int firstWetKnob = 31;

/// Add joins the input; the other two replace it.
void followKnob(RhythmDelay& delay, RhythmType type, int knob) {
    if (std::exchange(delay.lastKnob, knob) == knob)
        return;
    const float wet =
        static_cast<float>(std::clamp(knob, lastDryKnob, firstWetKnob) - lastDryKnob) / (firstWetKnob - lastDryKnob);
    delay.mix.aim(wet, type == RhythmType::add ? 1.0f : 1.0f - wet);
}

void followTaps(RhythmDelay& delay, const RhythmTaps& taps) {
    if (taps.restart) {
        // Remembered because the new phase is applied in a later frame, once the fade lets it
        // through.
        delay.restarting = true;
        delay.revPhaseMs = taps.revPhaseMs;
    }
    if (taps.restart || taps.timeMs != delay.timeMs)
        delay.fade.opening = false;

    // Levels are percentages, so 70 aims at 0.7. A ramp is aimed only when its level changes.
    for (int tap = 0; tap < rhythmTapCount; ++tap)
        if (std::exchange(delay.lastLevel[tap], taps.level[tap]) != taps.level[tap])
            delay.tapGain[tap].aim(static_cast<float>(taps.level[tap]) * 0.01f);
}

void addTap(Frame& sum, RhythmDelay& delay, int tap, bool backwards, const StereoRing& ring) {
    Ramp& gain = delay.tapGain[tap];
    if (!gain.isRunning() && gain.value == 0.0f)
        return;

    // The ring already holds this frame, so a forward tap of 0 ms must go back one frame to read
    // it.
    const int behind = delay.timeMs[tap] * samplesPerMs + (backwards ? delay.revOffset : frameSize);
    // The clamp keeps the read position within one ring length below zero when time and offset
    // together reach too far back.
    Frame samples = ring.read(std::max(ring.writePosition() - behind, -ring.length()));
    if (backwards)
        std::ranges::reverse(samples);

    if (gain.isRunning())
        addScaled(sum, samples, gain.run());
    else
        addScaled(sum, samples, gain.value);
}

Frame sumTaps(RhythmDelay& delay, RhythmType type, const StereoRing& ring) {
    const bool backwards = type == RhythmType::revDelay;
    // From a phase of 0 the first frame reads 2 frames back and the next 4. The ring has moved on
    // by one meanwhile, so the second read ends where the first began. The cap stops the offset
    // from growing without end.
    if (backwards)  // one frame to stand still against the ring, and one more to move back
        delay.revOffset = std::min(delay.revOffset + 2 * frameSize, 2 * ring.length());

    Frame sum{};
    for (int tap = 1; tap < rhythmTapCount; ++tap)
        addTap(sum, delay, tap, backwards, ring);
    // For add, tap 0 is an echo like the rest and takes the gain and the low cut. For the other
    // types it joins after both, at its own level and unfiltered.
    if (type == RhythmType::add)
        addTap(sum, delay, 0, backwards, ring);

    scale(sum, echoGain);
    biquadBlock(lowCut, delay.lowCutState, sum);

    if (type != RhythmType::add)
        addTap(sum, delay, 0, backwards, ring);
    return sum;
}

void fadeOverChanges(RhythmDelay& delay, const RhythmTaps& taps, Frame& wet) {
    if (delay.fade.apply(wet)) {
        // Until this line runs, followTaps still sees a difference and keeps the fade from
        // opening.
        delay.timeMs = taps.timeMs;
        if (delay.restarting)
            delay.revOffset = delay.revPhaseMs * samplesPerMs;
    } else if (delay.fade.gain.isOpen()) {
        delay.restarting = false;
    }
}

}  // namespace

void startRhythmDelay(RhythmDelay& delay, RhythmTaps& taps) {
    delay = {};
    delay.timeMs = taps.timeMs;
    delay.revOffset = taps.revPhaseMs * samplesPerMs;
    taps.restart = false;  // nothing sounds yet that would have to fade out
}

void runRhythmDelay(RhythmDelay& delay, RhythmType type, const RhythmTaps& taps, int knobRot, const StereoRing& ring,
                    Frame& frame) {
    followKnob(delay, type, knobRot);
    // Must precede sumTaps, so that the taps are summed with this frame's level targets.
    followTaps(delay, taps);
    Frame wet = sumTaps(delay, type, ring);
    fadeOverChanges(delay, taps, wet);
    delay.mix.apply(wet, frame);
}
