#pragma once

#include "engine/Commands.h"
#include "engine/dsp/Ramp.h"

#include <utility>

inline constexpr int releaseBeatChoices = 9;

/// The lengths that an effect offers, in beats.
using ReleaseBeatTable = std::array<float, releaseBeatChoices>;

/// What the chain asks of its effect in this frame.
struct ReleaseCue {
    bool held = false;  // the button as the chain has taken it over, which waits for a change of the chain order
    int beatIndex = 0;  // into the effect's own table
};

/// The crossfade from the dry signal to an effect's own while the button is held, and back.
struct ReleaseMix {
    bool running = false;
    Gate wet;

    /// True in the frame of the press.
    bool follow(bool held) { return !std::exchange(running, held) && held; }

    bool isDry() const { return !running && wet.isClosed(); }

    /// This frame's share of the effect.
    Block run() {
        const Block share = wet.run(Gate::stepTowards(running));
        wet.settle();
        return share;
    }
};
