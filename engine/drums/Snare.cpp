/*
 * Renders the two snare sounds block by block from a voice that the caller keeps between calls.
 * SnareA renders tone and noise as separate half blocks and joins them in a clipper, with pitch
 * and gains fixed for each half block. SnareB adds two sines and filtered noise sample by sample,
 * each with its own decay, under a common fade-in. In both, the noise envelope is the one that
 * decides when the sound ends.
 */
#include "engine/drums/Snare.h"

#include "engine/dsp/Laws.h"

namespace {

struct SnareAType {
    float noiseRelease;  // seconds
    float toneRelease;   // seconds
    float levelFactor;
};

constexpr std::array<SnareAType, 3> snareATypes{{
    {0.49f, 0.15f * 1.25f, 1.1220185f},
    {0.32f, 0.15f, 1.0f},
    {0.78f, 0.15f * 1.5f, 0.8912509f},
}};

struct SnareBType {
    float noiseDecay;  // per sample
    float levelFactor;
};

constexpr std::array<SnareBType, 3> snareBTypes{{
    {0.99940002f, 1.0f},
    {0.998800337f, 1.0f},
    {0.99969995f, 0.7943282f},
}};

float snareCurve(float level) {
    // Just below this level the polynomial turns negative, at 0.03 for example, and would invert
    // the signal. At the cut-off it is already close to 0, so the step is tiny.
    constexpr float cutOff = 0.05f;
    return level <= cutOff
               ? 0.0f
               : evaluatePolynomial(
                     {6.90049267f, -13.9520149f, 11.6943121f, -4.36648369f, 0.747394145f, -0.0244482625f, 0.0f}, level);
}

/// A triangle folded into one of twice the pitch.
float folded(float triangle) {
    // The magnitude runs through a full cycle in each half cycle of the input. For an input within
    // ±1, taking off 0.5 centres the result within ±0.5.
    return std::abs(triangle) - 0.5f;
}

HalfBlock renderTone(SnareA& snare) {
    constexpr float bandPassQ = 2.0618556f;
    // The fourth power packs the drop into the start of the release: level 1 gives a bend of 2
    // (336.4 Hz for the low triangle), level 0.5 only 1.0625 (178.7 Hz).
    const float bend = 1.0f + power<4>(snare.pitchEnv.tick());
    const float lowPitch = 168.2f * bend;   // Hz
    const float highPitch = 253.0f * bend;  // Hz
    const float gain = std::min(1.3f * snareCurve(snare.toneEnv.tick()), 1.0f) * 1.3f;

    HalfBlock tone;
    for (float& sample : tone) {
        const float low = triangleWave(advancePhase(snare.lowPhase, cyclesPerSample(lowPitch)));
        const float high = triangleWave(advancePhase(snare.highPhase, cyclesPerSample(highPitch)));
        sample = ((low + high) * 0.8f + (folded(low) + folded(high)) * 0.6f) * gain;
    }
    // The centre follows the bent low pitch, so the filter is designed again for each half block.
    biquadBlock(designBandPass(lowPitch, bandPassQ), snare.toneBandPass, tone);
    return tone;
}

HalfBlock renderNoise(SnareA& snare) {
    constexpr OnePoleCoefs firstLowPass = designFirstOrderLowPass(9000.0f);
    constexpr OnePoleCoefs highPass = designFirstOrderHighPass(10000.0f);
    constexpr BiquadCoefs secondLowPass = designLowPass(9000.0f, 1.0f);

    HalfBlock noise;
    for (float& sample : noise)
        sample = snare.noise.next();
    // The noise is filtered at full strength; renderHalf applies its envelope afterwards, so the
    // filter states do not depend on the gain.
    firstOrderBlock(firstLowPass, snare.noiseFirstLowPass, noise);
    firstOrderBlock(highPass, snare.noiseHighPass, noise);
    biquadBlock(secondLowPass, snare.noiseSecondLowPass, noise);
    return noise;
}

HalfBlock renderHalf(SnareA& snare) {
    constexpr float clipLevel = 0.7943282f;
    constexpr float outputGain = 0.2818383f;
    const HalfBlock tone = renderTone(snare);
    const HalfBlock noise = renderNoise(snare);
    const float noiseGain = std::min(1.6667f * snareCurve(snare.noiseEnv.tick()), 0.66f);

    HalfBlock samples;
    // Clipping comes before the hit level, so soft and hard hits have the same distortion. The
    // output stays within 0.7943 × 0.2818 = 0.224 times the level.
    for (int i = 0; i < halfFrameSize; ++i)
        samples[i] = std::clamp(noise[i] * noiseGain + tone[i], -clipLevel, clipLevel) * outputGain * snare.level;
    return samples;
}

float nextSine(SnareB::Partial& partial, float radiansPerSample, float decay) {
    const float sine = approximateSine(advancePhase(partial.phase, radiansPerSample, radiansPerCycle));
    // The cap holds full level while the amplitude falls from 2 to 1: about 346 samples for a
    // decay of 0.998, about 693 for 0.999.
    const float sample = sine * std::min(partial.amplitude, 1.0f);
    partial.amplitude *= decay;
    return sample;
}

float nextNoise(SnareB& snare) {
    constexpr BiquadCoefs highPassAt2478Hz{0.738540292f, -1.47708058f, 0.738540292f, -1.43753469f, 0.516626477f};
    constexpr BiquadCoefs lowPassAt3441Hz{0.0347373709f, 0.0694747418f, 0.0347373709f, -1.25448143f, 0.393430918f};
    const float band = snare.lowPass.next(lowPassAt3441Hz, snare.highPass.next(highPassAt2478Hz, snare.noise.next()));
    // Unlike the sines, the noise is not capped: it starts at 30 times the band's level, and type
    // 3 needs about 5670 samples (118 ms) to bring that down to 1.
    const float sample = band * snare.noiseEnvelope;
    snare.noiseEnvelope *= snare.noiseDecay;
    return sample;
}

}  // namespace

SnareA startSnareA(int type, float level) {
    constexpr float attack = 0.001f;        // seconds
    constexpr float pitchRelease = 0.035f;  // seconds
    const SnareAType& settings = snareATypes[type];
    // In all three types the noise has a longer release than the tone, so renderSnareA can take
    // noiseEnv as the measure of the whole sound.
    return {.noiseEnv = {attack, settings.noiseRelease},
            .toneEnv = {attack, settings.toneRelease},
            .pitchEnv = {attack, pitchRelease},
            .level = level * settings.levelFactor};
}

SnareB startSnareB(int type, float level) {
    const SnareBType& settings = snareBTypes[type - firstSnareBType];
    return {.noiseDecay = settings.noiseDecay, .level = level * settings.levelFactor};
}

DrumBlock renderSnareA(SnareA& snare) {
    return renderInHalves(snare, renderHalf, snare.noiseEnv);
}

DrumBlock renderSnareB(SnareB& snare) {
    constexpr float highPitch = 0.0392699093f;  // radians per sample: 300 Hz
    constexpr float lowPitch = 0.0196349546f;   // 150 Hz
    constexpr float highDecay = 0.998f;         // per sample
    constexpr float lowDecay = 0.999f;
    constexpr float outputGain = 0.035481337f;

    Block samples;
    for (float& sample : samples) {
        // The decays run from the first sample, underneath the fade-in, whereas the metal hat's
        // envelope waits for its fade-in to finish.
        const float high = 4.0f * nextSine(snare.high, highPitch, highDecay);
        const float low = nextSine(snare.low, lowPitch, lowDecay);
        sample = snare.fadeIn.next() * (nextNoise(snare) + low + high) * outputGain * snare.level;
    }
    return {samples, snare.noiseEnvelope < drumEndLevel};
}
