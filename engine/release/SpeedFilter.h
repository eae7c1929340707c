#pragma once

#include "engine/dsp/Frame.h"

/// The dullness of a slow record: two first-order low-passes that are open at normal speed and above, and close as
/// the speed falls to zero.
class SpeedFilter {
public:
    void run(Frame& frame, const Block& speed) {
        Stereo first = firstStage, second = secondStage;
        for (int i = 0; i < frameSize; ++i) {
            const float openness = std::min(std::max(speed[i], 0.0f), 1.0f);
            frame[i] = runStage(second, runStage(first, frame[i], openness), openness);
        }
        firstStage = first;
        secondStage = second;
    }

private:
    /// The pole reaches the unit circle at both ends of the range, so the state needs a bound.
    static constexpr float stateLimit = 2.0f;

    static Stereo runStage(Stereo& state, Stereo input, float openness) {
        const Stereo next = input - (2.0f * openness - 1.0f) * state;
        const Stereo output = openness * (next + state);
        state = clip(next, stateLimit);
        return output;
    }

    Stereo firstStage, secondStage;
};
