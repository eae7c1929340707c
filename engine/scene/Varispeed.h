#pragma once

#include "engine/dsp/Filters.h"
#include "engine/dsp/Ramp.h"
#include "engine/dsp/Ring.h"

/// How fast a line is read. The default is real time, on whole samples.
struct VarispeedRate {
    enum class Pace { realTime, slower, faster };

    Pace pace = Pace::realTime;
    float deviation = 0.0f;  // 0..1: the head covers that much less, or more, than one sample per sample
};

/// A read head that moves at another rate than its line is written, which shifts the pitch. When it falls more than
/// 23 ms behind the writer, or comes within 11 ms of it, a second head starts at a better distance and takes over in
/// a crossfade of 9 ms.
struct VarispeedVoice {
    int headA = 0;       // positions in the line
    int headB = 0;       // during a crossfade
    float phase = 0.0f;  // of both heads, between two samples
    int fadeCount = 0;   // frames of the crossfade done
    BiquadState<Stereo> outFilter{};
};

/// One frame from a line that has had this frame written, limited to 20 Hz..20 kHz.
Frame readVarispeedDelay(VarispeedVoice&, const StereoRing& line, VarispeedRate);

/// A voice with a line of its own. It warms up after a start: until the line has filled, the signal passes by it.
struct PitchShifter {
    static constexpr int lineFloats = 8192;

    StereoRing line;
    VarispeedVoice voice;
    int warmup = 0;  // frames left
    Gate voiceShare;
};

/// `lag` is in samples, and the warm-up must outlast it.
void startPitchShifter(PitchShifter&, std::span<float> memory, int lag = 640, int warmupFrames = 48);

Frame shiftPitch(PitchShifter&, const Frame& input, VarispeedRate);
