#pragma once

#include "engine/dsp/Ring.h"
#include "engine/release/ReleaseCommon.h"
#include "engine/release/SpeedFilter.h"

/// A record flung backwards: plays the two beats before the press in reverse, over and over, while the speed rises to
/// eight times normal and falls to zero.
struct BackSpin {
    enum class Motion { still, speedingUp, slowingDown };

    StereoRing spinBuffer;  // the history, which would be overwritten meanwhile; the press is at its end
    int pressPosition = 0;  // in the history
    int copied = 0;         // samples, counted back from the press
    int travelled = 0;      // likewise
    float fraction = 0.0f;
    float speed = 0.0f;  // 1 is normal
    Motion motion = Motion::still;
    Gate limitGain;  // closes for the jump back to the press
    SpeedFilter filter;
    ReleaseMix mix;
};

/// Takes the first part of the memory.
void initBackSpin(BackSpin&, std::span<float> memory);

/// The history ends with this frame.
void runBackSpin(BackSpin&, const StereoRing& history, const Commands&, ReleaseCue, Frame&);
