/*
 * Turns the knob push into a shift rate, a pitch mix and a feedback gain. followPush aims the two
 * ramps when the push changes, bendRepeats applies the shift, and runFeedback moves both ramps on,
 * so it comes last in a frame.
 */
#include "engine/scene/EchoPush.h"

#include "engine/dsp/Laws.h"

namespace {

// The start of the push fades the shifted signal in, the rest raises the feedback.
constexpr int pushForFullPitchMix = 16;
constexpr float feedbackRiseAtFullPush = 0.1f;

/// Fifty steps of 1/255, held in 15 bits.
VarispeedRate rateOf(int push) {
    constexpr int fullScale = 32767;
    // Rounds down: a push of 5 gives 0 steps, 6 gives 1 and 255 gives 49, a rate of 6296 / 32767 =
    // 0.192.
    const int steps = push * 196 / 1000;
    if (steps == 0)
        return {};
    return {VarispeedRate::Pace::faster, static_cast<float>(steps * fullScale / knobMax) * (1.0f / fullScale)};
}

float pitchMixOf(int push) {
    return static_cast<float>(std::min(push, pushForFullPitchMix)) / pushForFullPitchMix;
}

float feedbackOf(int push) {
    const float travel = static_cast<float>(std::max(push - pushForFullPitchMix, 0)) / (knobMax - pushForFullPitchMix);
    return EchoPush::feedbackAtRest + feedbackRiseAtFullPush * (1.0f - power<4>(1.0f - travel));
}

}  // namespace

void followPush(EchoPush& state, int push) {
    if (push == state.push)
        return;
    state.push = push;
    state.rate = rateOf(push);
    state.pitchMix.aim(pitchMixOf(push));
    state.feedback.aim(feedbackOf(push));
}

void bendRepeats(const EchoPush& state, PitchShifter& shifter, Frame& repeats) {
    // Runs even at a mix of 0, so the shifter has recent signal when a push begins.
    const Frame shifted = shiftPitch(shifter, repeats, state.rate);
    if (Ramp pitchMix = state.pitchMix; !pitchMix.restsAt(0.0f))
        repeats = crossfade(repeats, shifted, pitchMix.values());
}

Block runFeedback(EchoPush& state) {
    state.pitchMix.run();
    return state.feedback.run();
}
