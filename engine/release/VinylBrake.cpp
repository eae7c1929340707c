/*
 * Records the input from the press on and reads it back ever more slowly, with a filter and a gain
 * that follow the speed. Each frame is recorded before it is replayed, so the reader has at least
 * one frame to work on. The speed starts at 1 and only falls, so the reader cannot overtake the
 * recording. At standstill the effect is silence for as long as the button is held.
 */
#include "engine/release/VinylBrake.h"

namespace {

constexpr ReleaseBeatTable brakeBeats{0.125f, 0.5f, 0.75f, 1.0f, 2.0f, 4.0f, 8.0f, 12.0f, 16.0f};
constexpr int longestBeatMs = 1500;

// Every brake but the shortest ends in the same slow run-out of 0.6 s.
constexpr float runOutSpeed = 0.125f;
constexpr float runOutDeceleration = 4.28742442e-06f;  // per sample

float deceleration(float speed, int beatMs, int beatIndex) {
    // Index 0 skips the run-out and keeps its steady slope down to zero.
    if (beatIndex != 0 && speed < runOutSpeed)
        return runOutDeceleration;
    const auto beat = static_cast<float>(std::min(beatMs, longestBeatMs) * samplesPerMs);
    // Speed lost per sample. With a beat of 500 ms and index 4 the slope would take 1000 ms from 1
    // to 0, but the run-out takes over below 0.125.
    return 1.0f / (beat * brakeBeats[beatIndex]);
}

/// Down to a half by the run-out, and to silence just before the standstill.
float gainAt(float speed) {
    const float slowing = std::min(0.5714286f * speed + 0.42857143f, 1.0f);
    // Stays at 0.5 down to a speed of 0.05, then falls to zero at 0.01. Both curves give 0.5 at
    // the run-out speed, so the change between them makes no jump.
    const float stopping = std::min(std::max(12.5f * speed - 0.125f, 0.0f), 0.5f);
    return speed > runOutSpeed ? slowing : stopping;
}

void start(VinylBrake& brake) {
    brake.recorded = brake.readPosition = 0;
    brake.fraction = 0.0f;
    brake.speed = 1.0f;
}

void record(VinylBrake& brake, const Frame& frame) {
    // The test for equality needs a length that is a whole number of frames.
    if (brake.recorded == brake.recording.length())
        return;
    brake.recording.write(brake.recorded, frame);
    brake.recorded += frameSize;
}

Block slowDown(float& speed, float step) {
    Block speeds;
    for (float& each : speeds) {
        each = std::max(speed, 0.0f);
        speed -= step;
    }
    speed = std::max(speed, 0.0f);
    return speeds;
}

Frame replay(VinylBrake& brake, const Block& speeds) {
    const int last = brake.recorded - 1;
    int position = brake.readPosition;
    float fraction = brake.fraction;

    Frame signal;
    for (int i = 0; i < frameSize; ++i) {
        // The clamps hold the last recorded sample where the next one does not exist yet.
        signal[i] = (1.0f - fraction) * brake.recording.at(std::min(position, last)) +
                    fraction * brake.recording.at(std::min(position + 1, last));
        fraction += speeds[i];
        // One carry is enough, as no speed exceeds 1: 0.75 + 0.5 leaves 0.25 and moves on one
        // sample.
        if (fraction >= 1.0f) {
            fraction -= 1.0f;
            ++position;
        }
    }
    brake.readPosition = position;
    brake.fraction = fraction;
    return signal;
}

Frame runTurntable(VinylBrake& brake, int beatMs, int beatIndex) {
    // After the button goes up the speed holds, while the mix fades back to the dry signal.
    const Block speeds = slowDown(brake.speed, brake.mix.running ? deceleration(brake.speed, beatMs, beatIndex) : 0.0f);
    Frame signal = replay(brake, speeds);
    brake.filter.run(signal, speeds);

    Block gain;
    std::ranges::transform(speeds, gain.begin(), gainAt);
    scale(signal, gain);
    return signal;
}

}  // namespace

void initVinylBrake(VinylBrake& brake, std::span<float> memory) {
    brake = {};
    brake.recording = StereoRing(memory);
}

void runVinylBrake(VinylBrake& brake, const Commands& commands, ReleaseCue cue, Frame& frame) {
    if (brake.mix.follow(cue.held))
        start(brake);
    if (brake.mix.isDry())
        return;

    record(brake, frame);
    const Frame signal = brake.speed > 0.0f ? runTurntable(brake, commands.releaseBeatMs, cue.beatIndex) : Frame{};
    frame = crossfade(frame, signal, brake.mix.run());
}
