#pragma once

#include "engine/dsp/Frame.h"

// Starts, stops and parameter changes all take this long: 3.3 ms, too short to hear as a fade, too long to click.
inline constexpr int rampFrames = 5;
inline constexpr float rampStep = 1.0f / (rampFrames * frameSize);  // per sample, for a ramp over the whole of 0..1

/// Adds `step` to `value` before each sample of a frame, and returns the values passed.
inline Block stepThroughFrame(float& value, float step) {
    if (step == 0.0f)
        return constantBlock(value);
    Block values;
    float running = value;
    for (float& each : values)
        each = running += step;
    value = running;
    return values;
}

/// A linear ramp that lasts whole frames and lands exactly on its target.
struct Ramp {
    float value = 0.0f;
    float target = value;
    float step = 0.0f;  // per sample
    int framesLeft = 0;

    void aim(float newTarget, int frames = rampFrames) {
        target = newTarget;
        step = (target - value) * (1.0f / static_cast<float>(frames * frameSize));
        framesLeft = frames;
    }

    void jumpTo(float newValue) { *this = {newValue}; }

    bool isRunning() const { return framesLeft > 0; }
    bool restsAt(float level) const { return step == 0.0f && value == level; }

    /// This frame's values. The countdown stays; follow it with `endFrame`.
    Block values() { return stepThroughFrame(value, step); }

    /// Counts one frame. True when that was the ramp's last.
    bool endFrame() {
        if (framesLeft == 0 || --framesLeft > 0)
            return false;
        value = target;
        step = 0.0f;
        return true;
    }

    /// This frame's values, with the frame counted.
    Block run() {
        const Block block = values();
        endFrame();
        return block;
    }
};

/// Takes `value` to `target` within one frame, and returns the values passed.
inline Block rampWithinFrame(float& value, float target) {
    const Block values = stepThroughFrame(value, (target - value) / frameSize);
    value = target;
    return values;
}

/// A gain that moves towards 1 or 0 at a fixed rate and stays there. Unlike a ramp it may turn round at any time.
struct Gate {
    float value = 0.0f;

    static constexpr float stepTowards(bool open) { return open ? rampStep : -rampStep; }

    bool isOpen() const { return value == 1.0f; }
    bool isClosed() const { return value == 0.0f; }

    float next(float step) { return value = std::min(std::max(value + step, 0.0f), 1.0f); }

    /// This frame's values.
    Block run(float step) {
        if (step > 0.0f ? isOpen() : isClosed())
            return constantBlock(value);
        Block values;
        for (float& each : values)
            each = next(step);
        return values;
    }

    /// After a frame: a gate that rounding has left less than a step from either end has arrived. True when closed.
    bool settle() {
        if (value < rampStep)
            value = 0.0f;
        else if (value > 1.0f - rampStep)
            value = 1.0f;
        return isClosed();
    }
};
