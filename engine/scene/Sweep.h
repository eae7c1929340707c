#pragma once

#include "engine/dsp/Frame.h"
#include "engine/dsp/Laws.h"

#include <span>

// For the effects that sweep a filter or a delay. Their index is a knob position, 0..255, moved by the LFO; most take
// it anew for each half of a frame.

inline constexpr std::array<int, 2> halfFrameStarts{0, halfFrameSize};

inline std::span<Stereo> halfFrame(Frame& frame, int start) {
    return std::span(frame).subspan(start, halfFrameSize);
}

/// `swing` is how many steps the LFO adds at its peak.
constexpr int modulatedIndex(int knob, float lfo, float swing) {
    return std::clamp(knob + static_cast<int>(lfo * swing), 0, knobMax);
}

/// A value that rests at `base` up to `firstIndex`, and changes by the same ratio with each step beyond.
struct Sweep {
    double base;
    double ratio;
    int firstIndex = knobDeadZone;

    double at(int index) const { return base * std::pow(ratio, std::max(index - firstIndex, 0)); }
};

/// The gain that goes with a dry gain of `mix` squared.
inline Block wetShareOf(Block mix) {
    for (float& each : mix)
        each = 1.0f - each * each;
    return mix;
}

/// Coefficients for one index of a sweep, designed anew only when the index changes.
template <typename Coefs>
class Swept {
public:
    using Design = Coefs (*)(int index);

    /// Reset the object before passing another `design`.
    const Coefs& at(int index, Design design) {
        if (index != designedIndex) {
            coefs = design(index);
            designedIndex = index;
        }
        return coefs;
    }

private:
    Coefs coefs;
    int designedIndex = -1;
};
