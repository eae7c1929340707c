/*
 * Feeds the input into a delay line for about one delay time after the press, then lets it
 * circulate at 0.7 of its level per pass. A press takes the wanted delay at once; a later change
 * waits until the time gain has closed. The line stores the signal with its gains applied, so
 * whatever a closing gain mutes now is also missing from later repeats.
 */
#include "engine/release/ReleaseEcho.h"

namespace {

constexpr ReleaseBeatTable echoBeats{0.0625f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f, 2.0f, 4.0f, 8.0f};
constexpr float feedback = 0.7f;
constexpr int shortestBeatMs = 64;
constexpr int idleDelayMs = 500;

int echoBeatMs(const Commands& commands) {
    return std::max(commands.releaseBeatMs, shortestBeatMs);
}

int wantedDelayMs(const Commands& commands, int beatIndex) {
    if (!commands.releaseOn)
        return idleDelayMs;
    // With a beat of 500 ms and index 2 this gives 500 * 0.25 = 125 ms. A beat below 64 ms counts
    // as 64.
    return static_cast<int>(static_cast<float>(echoBeatMs(commands)) * echoBeats[beatIndex]);
}

void takeDelay(ReleaseEcho& echo, int delayMs, bool releaseOn) {
    echo.delayMs = delayMs;
    echo.feeding = releaseOn;
}

/// The line holds older audio too. None of it is read: the repeats begin once the line has filled since the press.
Frame readRepeats(const ReleaseEcho& echo) {
    const int delay = echo.delayMs * samplesPerMs;
    return echo.elapsed >= delay + frameSize ? echo.line.readDelayed(delay) : Frame{};
}

Block runFeedGate(ReleaseEcho& echo) {
    const Block gate = echo.feedGate.run(Gate::stepTowards(echo.elapsed < echo.feedLength));
    return echo.feeding ? gate : Block{};
}

void mixInEcho(ReleaseEcho& echo, const Block& timeGain, Frame& frame) {
    const Block feedGate = runFeedGate(echo);
    const Block wet = echo.mix.run();

    Frame signal = readRepeats(echo);
    for (int i = 0; i < frameSize; ++i)
        signal[i] = (signal[i] * feedback + frame[i] * (feedGate[i] * wet[i])) * (timeGain[i] * wet[i]);
    echo.line.push(signal);
    // The cap keeps the count from growing without end while the button is held.
    echo.elapsed = std::min(echo.elapsed + frameSize, echo.line.length());

    frame = crossfade(frame, signal, wet);
}

}  // namespace

void initReleaseEcho(ReleaseEcho& echo, std::span<float> memory, const Commands& commands) {
    echo = {};
    echo.line = StereoRing(memory);
    echo.delayMs = echoBeatMs(commands);
}

void runReleaseEcho(ReleaseEcho& echo, const Commands& commands, ReleaseCue cue, Frame& frame) {
    const int wantedMs = wantedDelayMs(commands, cue.beatIndex);
    // The gate starts to close a ramp before the delay time is over. With the button up the length
    // is kept, because wantedMs is then the idle delay.
    if (commands.releaseOn)
        echo.feedLength = wantedMs * samplesPerMs - rampFrames * frameSize;

    // Must come before the time gain runs: taking the delay here makes both values equal, so the
    // gain heads for open instead of closing for a change.
    if (echo.mix.follow(cue.held)) {
        echo.elapsed = 0;
        echo.feedGate = {1.0f};
        takeDelay(echo, wantedMs, commands.releaseOn);
    }

    const Block timeGain = echo.timeGain.run(Gate::stepTowards(wantedMs == echo.delayMs));
    if (!echo.mix.isDry())
        mixInEcho(echo, timeGain, frame);
    if (echo.timeGain.settle())
        takeDelay(echo, wantedMs, commands.releaseOn);
}
