/*
 * Filters samples in place with a biquad that adds its own last output, scaled, to each new input.
 * One template serves both variants: the plain one feeds back the output itself, the shaped one
 * passes it through a one-pole filter first.
 */
#include "engine/scene/FeedbackBiquad.h"

namespace {

template <bool isShaped>
void runFeedbackBiquad(const FeedbackBiquadCoefs& coefs, FeedbackBiquadState& state, std::span<Stereo> samples) {
    const auto [b0, b1, b2, a1, a2] = coefs.filter;
    const OnePoleCoefs shaper = coefs.shaper;
    const float feedbackGain = coefs.feedbackGain;
    auto [x1, x2, y1, y2, shaped] = state;

    for (Stereo& sample : samples) {
        const Stereo x = sample + feedbackGain * (isShaped ? shaped : y1);
        const Stereo y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Needs the previous output in y1, so it comes before the shift below.
        if constexpr (isShaped)
            shaped = shaper.b0 * y + shaper.b1 * y1 - shaper.a1 * shaped;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = sample = y;
    }
    state = {x1, x2, y1, y2, shaped};
}

}  // namespace

void filterBiquadFeedback(const FeedbackBiquadCoefs& coefs, FeedbackBiquadState& state, std::span<Stereo> samples) {
    runFeedbackBiquad<false>(coefs, state, samples);
}

void filterBiquadShapedFeedback(const FeedbackBiquadCoefs& coefs, FeedbackBiquadState& state,
                                std::span<Stereo> samples) {
    runFeedbackBiquad<true>(coefs, state, samples);
}
