/*
 * Takes each frame's peak once, before any gain, for both the output meter and the limiter. The
 * limiter starts a downward ramp in the loud frame itself, then lets the gain climb back to 1.
 * Clipping comes last because that ramp needs several frames to arrive.
 */
#include "engine/output/OutputStage.h"

#include <utility>

namespace {

constexpr float limitThreshold = 1.0f;
constexpr int attackFrames = 6;
constexpr int releaseFrames = 150;
constexpr int framesPerMeterUpdate = 16;

void attackIfNeeded(Limiter& limiter, float peak) {
    if (peak <= limitThreshold)
        return;
    Ramp& gain = limiter.gain;
    const float needed = limitThreshold / peak;
    // A release is judged by where it would stand after an attack's length, an attack by its
    // target: one heading for 0.4 ignores a peak of 2, which needs only 0.5.
    const float ceiling = limiter.releasing ? gain.value + attackFrames * frameSize * gain.step : gain.target;
    if (needed < ceiling) {
        limiter.releasing = false;
        gain.aim(needed, attackFrames);
    }
}

void runOutputLimiter(Limiter& limiter, float peak, Frame& frame) {
    attackIfNeeded(limiter, peak);
    Ramp& gain = limiter.gain;
    if (!gain.isRunning())
        return;

    scale(frame, gain.values());
    if (gain.endFrame()) {
        // The end of an attack starts the release; the end of a release leaves the gain resting at
        // 1.
        limiter.releasing = !limiter.releasing;
        if (limiter.releasing)
            gain.aim(1.0f, releaseFrames);
    }
}

void clipOutput(Frame& frame) {
    for (Stereo& sample : frame)
        sample = clip(sample, 1.0f);
}

void updateMeterLevels(OutputStage& stage) {
    for (Meter* meter : {&stage.input, &stage.output})
        meter->level = std::min(std::exchange(meter->peak, 0.0f), 1.0f);
}

}  // namespace

void measurePeak(Meter& meter, float framePeak) {
    meter.peak = std::max(meter.peak, framePeak);
}

void runOutputStage(OutputStage& stage, Frame& frame) {
    const float peak = peakOf(frame);
    measurePeak(stage.output, peak);
    runOutputLimiter(stage.limiter, peak, frame);
    clipOutput(frame);

    if (++stage.meterCounter == framesPerMeterUpdate) {
        stage.meterCounter = 0;
        updateMeterLevels(stage);
    }
}
