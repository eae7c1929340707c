#include "engine/release/BackSpin.h"

#include "engine/dsp/Laws.h"

namespace {

using Motion = BackSpin::Motion;

constexpr ReleaseBeatTable spinBeats{0.5f, 0.75f, 1.0f, 2.0f, 4.0f, 8.0f, 12.0f, 16.0f, 32.0f};
constexpr std::size_t spinBufferFloats = 393'216;
constexpr int topSpeed = 8;
constexpr float speedUpBeats = 0.32f;
constexpr int reachBeats = 2;

// Every spin ends in the same run-out of 0.19 s.
constexpr float runOutSpeed = 0.28235295f;
constexpr float runOutDeceleration = 3.16092446e-05f;  // per sample

// The copy is spread over many frames. It stays ahead of the fastest spin, and has two of the longest beats, with room
// for the spin to overshoot them, before the history loses any of that.
constexpr int framesCopiedPerFrame = topSpeed + 1;
constexpr int copyLength = 3072 * samplesPerMs;

/// Changes of speed per sample.
struct Acceleration {
    float up, down;
};

Acceleration accelerationFor(int beatSamples, int beatIndex) {
    const auto beat = static_cast<float>(beatSamples);
    return {topSpeed / (beat * speedUpBeats), topSpeed / ((spinBeats[beatIndex] - speedUpBeats) * beat)};
}

float gainAt(float speed) {
    constexpr float level = 0.559801f;
    if (speed < 0.283484846f)
        return level * ((1.0f - 2.0f * speed) * 18.1651513899f * speed * speed);
    return level * (speed < 1.0f ? 1.0f - power<3>(1.0f - speed) : 0.02f * speed + 0.98f);
}

void start(BackSpin& spin, const StereoRing& history) {
    spin.pressPosition = history.writePosition();
    spin.copied = spin.travelled = 0;
    spin.speed = spin.fraction = 0.0f;
    spin.motion = Motion::speedingUp;
    spin.limitGain = {};
}

void copyHistory(BackSpin& spin, const StereoRing& history) {
    for (int frames = 0; frames < framesCopiedPerFrame && spin.copied < copyLength; ++frames) {
        spin.copied += frameSize;
        spin.spinBuffer.write(-spin.copied, history.read(spin.pressPosition - spin.copied));
    }
}

float nextSpeed(Motion& motion, float speed, Acceleration acceleration) {
    if (motion == Motion::speedingUp) {
        speed += acceleration.up;
        if (speed >= topSpeed)
            motion = Motion::slowingDown;
        return speed;
    }
    speed -= speed > runOutSpeed ? acceleration.down : runOutDeceleration;
    if (speed >= 0.0f)
        return speed;
    motion = Motion::still;
    return 0.0f;
}

Frame playBackwards(BackSpin& spin, Acceleration acceleration) {
    int travelled = spin.travelled;
    float fraction = spin.fraction, speed = spin.speed;

    Frame signal;
    Block speeds;
    for (int i = 0; i < frameSize; ++i) {
        // The press lies just past the last recorded sample, which stands in for it.
        signal[i] = spin.spinBuffer.at(-std::max(travelled, 1)) * gainAt(speed);

        const int whole = static_cast<int>(speed);
        fraction += speed - static_cast<float>(whole);
        const int carry = fraction >= 1.0f;
        fraction -= static_cast<float>(carry);
        travelled += whole + carry;

        speeds[i] = speed = nextSpeed(spin.motion, speed, acceleration);
    }
    spin.travelled = travelled;
    spin.fraction = fraction;
    spin.speed = speed;

    spin.filter.run(signal, speeds);
    return signal;
}

/// At the end of its reach the spin fades out within a frame, and fades in again at the press.
Frame runSpin(BackSpin& spin, int beatSamples, int beatIndex) {
    constexpr float limitStep = 1.0f / frameSize;
    const bool atLimit = spin.travelled >= reachBeats * beatSamples - rampFrames * frameSize;

    Frame signal = playBackwards(spin, accelerationFor(beatSamples, beatIndex));
    scale(signal, spin.limitGain.run(atLimit ? -limitStep : limitStep));
    if (spin.limitGain.isClosed())
        spin.travelled = 0;
    return signal;
}

}  // namespace

void initBackSpin(BackSpin& spin, std::span<float> memory) {
    spin = {};
    spin.spinBuffer = StereoRing(memory.first(spinBufferFloats));
}

void runBackSpin(BackSpin& spin, const StereoRing& history, const Commands& commands, ReleaseCue cue, Frame& frame) {
    if (spin.mix.follow(cue.held))
        start(spin, history);
    if (spin.mix.isDry())
        return;

    copyHistory(spin, history);
    const int beatSamples = commands.releaseBeatMs * samplesPerMs;
    const Frame signal = spin.motion != Motion::still ? runSpin(spin, beatSamples, cue.beatIndex) : Frame{};
    frame = crossfade(frame, signal, spin.mix.run());
}
