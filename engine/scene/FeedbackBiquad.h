#pragma once

#include "engine/dsp/Filters.h"
#include "engine/scene/Sweep.h"

// The resonant filters of the scene effects: a biquad whose output is added to its next input. They are in direct
// form I, whose state stays valid when a sweep changes the coefficients, and filter in place.

struct FeedbackBiquadCoefs {
    BiquadCoefs filter;
    float feedbackGain = 0.0f;
    OnePoleCoefs shaper{};  // in the feedback path of `filterBiquadShapedFeedback`
};

struct FeedbackBiquadState {
    Stereo x1, x2, y1, y2;
    Stereo shaped;
};

void filterBiquadFeedback(const FeedbackBiquadCoefs&, FeedbackBiquadState&, std::span<Stereo> samples);
void filterBiquadShapedFeedback(const FeedbackBiquadCoefs&, FeedbackBiquadState&, std::span<Stereo> samples);

using SweptCoefs = Swept<FeedbackBiquadCoefs>;
