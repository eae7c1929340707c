#pragma once

#include "engine/dsp/Ramp.h"

/// The gains with which a rhythm effect mixes its signal and its input. It starts dry.
struct WetDryMix {
    Ramp wet;
    Ramp dry{1.0f};

    void aim(float wetGain, float dryGain) {
        wet.aim(wetGain);
        dry.aim(dryGain);
    }

    /// One frame, in place of the input.
    void apply(const Frame& effect, Frame& frame) {
        if (wet.isRunning()) {
            frame = mix(frame, dry.run(), effect, wet.run());
            return;
        }
        const float dryGain = dry.value, wetGain = wet.value;
        for (int i = 0; i < frameSize; ++i)
            frame[i] = frame[i] * dryGain + effect[i] * wetGain;
    }

    /// One frame that nobody hears.
    void skip() {
        if (wet.isRunning()) {
            dry.run();
            wet.run();
        }
    }
};

/// Hides a jump of a read position: five frames down to silence, the jump, and five frames up again.
struct SpliceFade {
    Gate gain{1.0f};
    bool opening = true;

    bool isSilent() const { return gain.isClosed(); }

    /// Fades one frame. True when it ends in silence; the fade then turns round.
    bool apply(Frame& frame) {
        if (opening && gain.isOpen())
            return false;
        scale(frame, gain.run(Gate::stepTowards(opening)));
        opening |= gain.settle();
        return isSilent();
    }
};
