/*
 * Resamples stereo audio through a table of filters, one for each output instant in a 1/100 s
 * period. `configure` must succeed before `process` runs, since the table is empty until then.
 * `process` copies input into a fixed history, and `emitDue` writes each output whose taps have
 * all arrived. Position and history carry over between calls, so a stream may be cut into blocks
 * anywhere.
 */
#include "core/SampleRateConverter.h"

#include <numbers>
#include <numeric>

namespace {

constexpr int highestOutRate = 1'000'000;
constexpr int centreTap = SampleRateConverter::tapCount / 2;
constexpr float pi = std::numbers::pi_v<float>;

}  // namespace

SampleRateConverter::Phase SampleRateConverter::designPhase(int index, float inRate, float outRate) {
    const float cutoff = std::min(inRate, outRate) * 0.5f * 0.9f;
    const float instant = static_cast<float>(index) / outRate;  // seconds into the period

    // Rounds to the closest input: from 44100 to 48000 Hz, phase 1 falls at 0.91875 input samples,
    // so its nearest input is 1.
    Phase result{static_cast<int>(inRate * instant + 0.5f), {}};
    for (int tap = 0; tap < tapCount; ++tap) {
        const float seconds = static_cast<float>(result.nearestInput + tap - centreTap) / inRate - instant;
        const float outputSamples = outRate * seconds;
        const float hann = (std::cos(seconds * pi * inRate * (1.0f / (centreTap + 1))) + 1.0f) * 0.5f;
        // At zero the sinc would be 0/0, so its limit is used there.
        result.coefficients[tap] = outputSamples == 0.0f ? hann * 2.0f * cutoff / outRate
                                                         : std::sin(2.0f * pi * cutoff / outRate * outputSamples) *
                                                               hann / (outputSamples * pi);
    }
    return result;
}

bool SampleRateConverter::configure(int inRate, int outRate) {
    const auto isWholePeriods = [](int rate) { return rate > 0 && rate % periodsPerSecond == 0; };
    if (!isWholePeriods(inRate) || !isWholePeriods(outRate) || outRate > highestOutRate)
        return false;

    periodStep = inRate / periodsPerSecond;
    phases.resize(outRate / periodsPerSecond);
    for (int i = 0; i < std::ssize(phases); ++i)
        phases[i] = designPhase(i, static_cast<float>(inRate), static_cast<float>(outRate));

    // One factor, taken from phase 0, scales every phase, so their gains keep their proportions to
    // each other.
    const auto& first = phases.front().coefficients;
    const float toUnityGain = 1.0f / std::accumulate(first.begin(), first.end(), 0.0f);
    for (Phase& each : phases)
        for (float& coefficient : each.coefficients)
            coefficient *= toUnityGain;

    reset();
    return true;
}

void SampleRateConverter::reset() {
    history = {};
    // The 28 zeros count as input already received, so the first real sample completes the 29 taps
    // of output 0.
    writePos = carriedSamples;
    periodStart = 0;
    phase = 0;
}

int SampleRateConverter::process(std::span<const Stereo> in, Stereo* out) {
    Stereo* const first = out;
    while (!in.empty()) {
        const std::size_t count = std::min(in.size(), history.size() - writePos);
        std::copy_n(in.begin(), count, history.begin() + writePos);
        writePos += static_cast<int>(count);
        in = in.subspan(count);

        out = emitDue(out);
        if (writePos == std::ssize(history)) {
            // `emitDue` has stopped at an output whose first tap lies at 256 or later, so the last
            // 28 samples are all that is still needed. After the shift that tap's index is still 0
            // or more, even where `periodStart` turns negative.
            std::copy_n(history.begin() + refillSamples, carriedSamples, history.begin());
            writePos = carriedSamples;
            periodStart -= refillSamples;
        }
    }
    return static_cast<int>(out - first);
}

std::int64_t SampleRateConverter::firstInputOf(std::int64_t output) const {
    const auto phaseCount = static_cast<std::int64_t>(phases.size());
    // Rounds down for negative outputs too: with 480 phases, output -1 is phase 479 of period -1.
    const std::int64_t period = output >= 0 ? output / phaseCount : (output + 1) / phaseCount - 1;
    const Phase& each = phases[static_cast<std::size_t>(output - period * phaseCount)];
    // The taps of an output end on its nearest input; the first input sits `carriedSamples` into the history.
    return period * periodStep + each.nearestInput - carriedSamples;
}

Stereo* SampleRateConverter::emitDue(Stereo* out) {
    for (;;) {
        const Phase& current = phases[phase];
        const int firstTap = periodStart + current.nearestInput;
        if (firstTap + tapCount > writePos)
            return out;

        Stereo sum;
        for (int tap = 0; tap < tapCount; ++tap)
            sum += history[firstTap + tap] * current.coefficients[tap];
        *out++ = sum;

        if (++phase == phases.size()) {
            phase = 0;
            periodStart += periodStep;
        }
    }
}
