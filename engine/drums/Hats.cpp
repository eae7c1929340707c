/*
 * Renders the two hat sounds block by block from a voice that the caller keeps between calls. A
 * start function turns a style and a hit level into a fresh voice; the matching render function
 * then advances its phases, noise, filters and envelopes, so blocks must be rendered in the order
 * of the sound. The noise hat takes its gains once per half block and filters whole half blocks,
 * while the metal hat works out tone and gain sample by sample.
 */
#include "engine/drums/Hats.h"

namespace {

struct NoiseHatSettings {
    float release;  // seconds
    float levelFactor;
    float outputGain;
};

/// By `NoiseHatStyle`.
constexpr std::array<NoiseHatSettings, 2> noiseHatSettings{{
    {0.18f, 0.891250908f, 1.12201846f},
    {0.56f, 0.794328213f, 1.0f},
}};

struct MetalHatTone {
    BiquadCoefs highPass;  // at 7 kHz, applied twice
    float noiseMix;
    float outputGain;
    float levelFactor;
};

constexpr MetalHatTone resonantWithNoise{
    {0.671246767f, -1.34249353f, 0.671246767f, -1.01600921f, 0.668977737f}, 0.75f, 0.125594318f, 0.630957365f};
constexpr MetalHatTone squaresOnly{
    {0.575924814f, -1.15184963f, 0.575924814f, -0.87172848f, 0.431970656f}, 0.0f, 0.446683586f, 0.707945764f};

// Per sample.
constexpr float fastDecay = 0.999000013f;
constexpr float mediumDecay = 0.999652863f;
constexpr float slowDecay = 0.999849975f;

struct MetalHatSettings {
    MetalHatTone tone;
    float middleDecay;  // from half level down
    float lowDecay;     // from -40 dB down
};

/// By `MetalHatStyle`.
constexpr std::array<MetalHatSettings, 4> metalHatSettings{{
    {resonantWithNoise, fastDecay, mediumDecay},
    {resonantWithNoise, slowDecay, slowDecay},
    {squaresOnly, fastDecay, fastDecay},
    {squaresOnly, slowDecay, slowDecay},
}};

/// The next sample of a bank of pulse oscillators, summed. Each is high for `width` of its cycle and has no offset.
template <std::size_t count>
float nextPulses(std::array<float, count>& phases, const std::array<float, count>& increments, float width) {
    // Subtracting count × width removes the constant part: four pulses of width 0.25 sum to -1
    // when none is high and 3 when all are, and average 0.
    int high = 0;
    for (std::size_t i = 0; i < count; ++i)
        high += advancePhase(phases[i], increments[i]) < width;
    return static_cast<float>(high) - count * width;
}

float hatCurve(float level) {
    return std::max(
        evaluatePolynomial({7.015723f, -15.844939f, 15.959221f, -7.762783f, 1.6584932f, -0.02741946f, 0.0f}, level),
        0.0f);
}

/// The attack is straight, the release curved.
float tickGain(DrumEnvelope& envelope) {
    // Tick first, so that the attack test sees the envelope after its step. The factor 1.3 under
    // the cap holds full gain for a while: the attack gets there at level 1 / 1.3, about 0.77.
    const float level = envelope.tick();
    return std::min(1.3f * (envelope.isAttacking() ? level : hatCurve(level)), 1.0f);
}

HalfBlock renderHalf(NoiseHat& hat) {
    static constexpr std::array increments{cyclesPerSample(800.0f), cyclesPerSample(525.0f), cyclesPerSample(370.0f),
                                           cyclesPerSample(205.0f)};
    constexpr float pulseWidth = 0.25f;
    constexpr BiquadCoefs toneHighPass = designHighPass(3360.0f, 1.2f);
    constexpr BiquadCoefs highPass = designHighPass(6400.0f, 0.851f);
    // One tick serves the whole half block. A further tick here would shorten the sound.
    const float toneGain = tickGain(hat.toneEnv) * 0.162f;
    const float noiseGain = tickGain(hat.noiseEnv) * 0.15f;

    HalfBlock samples;
    for (float& sample : samples)
        sample = nextPulses(hat.phases, increments, pulseWidth);
    biquadBlock(toneHighPass, hat.toneHighPass, samples);
    for (float& sample : samples)
        sample = sample * toneGain + hat.noise.next() * noiseGain;
    biquadBlock(highPass, hat.highPass, samples);
    for (float& sample : samples)
        sample *= hat.level;
    return samples;
}

float nextTone(MetalHat& hat, const MetalHatTone& tone) {
    // 800, 540.5, 522.7, 369.6, 304.4 and 205.3 Hz
    static constexpr std::array increments{0.016666666f, 0.011260416f,  0.010889583f,
                                           0.0077f,      0.0063416664f, 0.0042770836f};
    constexpr float pulseWidth = 0.5f;
    constexpr OnePoleCoefs lowPassAt20kHz{0.788675129f, 0.788675129f, 0.577350259f};

    float sample = hat.noise.next() * tone.noiseMix + nextPulses(hat.phases, increments, pulseWidth);
    // Both passes share their coefficients but need a state each, since the second filters the
    // output of the first.
    sample = hat.firstHighPass.next(tone.highPass, sample);
    sample = hat.secondHighPass.next(tone.highPass, sample);
    return hat.lowPass.next(lowPassAt20kHz, sample);
}

float nextGain(MetalHat& hat, const MetalHatSettings& settings) {
    // The envelope stands still during the fade-in. From 1.4 it then takes about 336 samples (7
    // ms) to fall to the cap of 1, and about 1030 to reach 0.5, where the style's own decay takes
    // over.
    if (hat.fadeIn.isRunning())
        return hat.fadeIn.next();
    const float level = hat.envelope;
    hat.envelope *= level < 0.01f ? settings.lowDecay : level < 0.5f ? settings.middleDecay : fastDecay;
    return std::min(level, 1.0f);
}

}  // namespace

NoiseHat startNoiseHat(NoiseHatStyle style, float level) {
    constexpr float attack = 0.002f;  // seconds
    constexpr float toneReleaseShare = 0.7875f;
    const NoiseHatSettings& settings = noiseHatSettings[static_cast<int>(style)];
    // Closed: the level is multiplied by 0.8913 × 1.1220 = 1, and the tone's release is 0.7875 ×
    // 0.18 = 0.142 s. The noise has the longer release, which is why renderNoiseHat passes
    // noiseEnv on.
    return {.noiseEnv = {attack, settings.release},
            .toneEnv = {attack, toneReleaseShare * settings.release},
            .level = level * settings.levelFactor * settings.outputGain};
}

MetalHat startMetalHat(MetalHatStyle style, float level) {
    const MetalHatTone& tone = metalHatSettings[static_cast<int>(style)].tone;
    return {.style = style, .level = level * tone.levelFactor * tone.outputGain};
}

DrumBlock renderNoiseHat(NoiseHat& hat) {
    return renderInHalves(hat, renderHalf, hat.noiseEnv);
}

DrumBlock renderMetalHat(MetalHat& hat) {
    const MetalHatSettings& settings = metalHatSettings[static_cast<int>(hat.style)];
    Block samples;
    for (float& sample : samples)
        sample = nextTone(hat, settings.tone) * nextGain(hat, settings) * hat.level;
    return {samples, hat.envelope < drumEndLevel};
}
