/*
 * Renders two kinds of cymbal, each as a source times a decaying gain. One reads a noise loop from
 * a running position, with an attack sample blended into the start of the crash; the other filters
 * the sum of two pulse trains. `nextGain` must be called exactly once per sample, as it moves the
 * fade-in or the envelope on. The envelope alone ends a hit, since the sources themselves never
 * run out.
 */
#include "engine/drums/Cymbals.h"

namespace {

constexpr float washDecay = 0.999899983f;  // per sample

struct SampleCymbalSettings {
    // A pointer to member lets the table be a compile-time constant although the data is
    // synthesised at run time.
    NoiseLoop SampleData::*loop;
    float firstDecay;  // per sample, down to half level
    float levelFactor;
    float outputGain;
};

/// By `SampleCymbalStyle`.
constexpr std::array<SampleCymbalSettings, 2> sampleCymbalSettings{{
    {&SampleData::noiseLoopSampleB, 0.9998f, 0.56234133f, 0.398107171f},
    {&SampleData::noiseLoopSampleA, washDecay, 0.4466836f, 0.563676596f},
}};

static_assert(noiseLoopLength % frameSize == 0 && cymbalAttackLength % frameSize == 0, "no frame straddles an end");

Block readLoop(const NoiseLoop& loop, int position) {
    Block samples;
    // Wrapping the frame's start is enough: positions are multiples of the frame size, and so is
    // the loop's length.
    for (int i = 0; i < frameSize; ++i)
        samples[i] = loop[position % noiseLoopLength + i] * sampleDataScale;
    return samples;
}

/// The attack fades into the loop over its whole length.
void blendInAttack(Block& samples, const SampleData& data, int position) {
    for (int i = 0; i < frameSize; ++i) {
        // At position 2048 the loop has a quarter and the attack three quarters. The whole frame
        // must lie below `cymbalAttackLength`, which is also the size of the attack array.
        const float loopShare = static_cast<float>(position + i) / cymbalAttackLength;
        const float attack = data.cymbalAttackSample[position + i] * sampleDataScale;
        samples[i] = attack * (1.0f - loopShare) + samples[i] * loopShare;
    }
}

float nextGain(SampleCymbal& cymbal, float firstDecay) {
    // The envelope waits at 1 during the fade-in, so the decay begins where the fade-in leaves
    // off.
    if (cymbal.fadeIn.isRunning())
        return cymbal.fadeIn.next();
    const float level = cymbal.envelope;
    cymbal.envelope *= level < 0.5f ? washDecay : firstDecay;
    return level;
}

/// The falling edge overshoots to about five times the pulse's height, and the cymbal's level depends on that.
float nextNarrowPulse(float& phase, float frequency) {
    constexpr float width = 0.02f;
    // Lying beyond the pulse's width, this offset makes the overshoot. At 816 Hz the increment is
    // 0.017, so a phase of 0.02 gives 1 + 0.08 / 0.017, about 5.7.
    constexpr float fallingEdgeOffset = 0.1f;
    const float increment = cyclesPerSample(frequency);
    const float p = advancePhase(phase, increment);
    float pulse = 0.0f;
    if (p < increment)
        pulse = p / increment;
    else if (p < width)
        pulse = 1.0f;
    else if (p < width + increment)
        pulse = 1.0f - (p - fallingEdgeOffset) / increment;
    return pulse - width;
}

float nextGain(PulseCymbal& cymbal) {
    constexpr float strikeDecay = 0.99f;  // per sample
    constexpr float ringDecay = 0.9995834f;
    constexpr float tailDecay = 0.99970245f;
    if (cymbal.fadeIn.isRunning())
        return cymbal.fadeIn.next();
    const float level = cymbal.envelope;
    // Three stages: about 70 samples down to half level, some 160 ms down to 0.02, then over a
    // second to `drumEndLevel`.
    cymbal.envelope *= level < 0.02f ? tailDecay : level < 0.5f ? ringDecay : strikeDecay;
    return level;
}

}  // namespace

SampleCymbal startSampleCymbal(SampleCymbalStyle style, float level) {
    const SampleCymbalSettings& settings = sampleCymbalSettings[static_cast<int>(style)];
    return {.style = style, .level = level * settings.levelFactor * settings.outputGain};
}

PulseCymbal startPulseCymbal(float level) {
    constexpr float levelFactor = 0.630957365f;
    constexpr float outputGain = 1.5f;
    return {.level = level * levelFactor * outputGain};
}

DrumBlock renderSampleCymbal(SampleCymbal& cymbal, const SampleData& data) {
    const SampleCymbalSettings& settings = sampleCymbalSettings[static_cast<int>(cymbal.style)];
    Block samples = readLoop(data.*settings.loop, cymbal.position);
    if (cymbal.style == SampleCymbalStyle::crash && cymbal.position < cymbalAttackLength)
        blendInAttack(samples, data, cymbal.position);
    cymbal.position += frameSize;

    for (float& sample : samples)
        sample *= nextGain(cymbal, settings.firstDecay) * cymbal.level;
    return {samples, cymbal.envelope < drumEndLevel};
}

DrumBlock renderPulseCymbal(PulseCymbal& cymbal) {
    constexpr float highPitch = 816.0f;  // Hz
    constexpr float lowPitch = 540.5f;   // Hz
    constexpr BiquadCoefs bandPassAt870Hz{0.0101215588f, 0.0f, -0.0101215588f, -1.96693838f, 0.979756892f};

    Block samples;
    for (float& sample : samples) {
        const float pulses = nextNarrowPulse(cymbal.highPhase, highPitch) + nextNarrowPulse(cymbal.lowPhase, lowPitch);
        // The gain comes after the filter, so that the filter's ringing dies away with the
        // envelope.
        sample = cymbal.bandPass.next(bandPassAt870Hz, pulses) * nextGain(cymbal) * cymbal.level;
    }
    return {samples, cymbal.envelope < drumEndLevel};
}
