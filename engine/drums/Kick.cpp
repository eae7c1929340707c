/*
 * Renders the two kick sounds block by block from a voice that the caller keeps between calls and
 * that carries all phases, envelopes and filter states. KickA holds its pitch and gains for a half
 * block, builds the tone, adds noise, and applies the hit level last. KickB has no filter: it
 * moves its pitch and envelope by plain multiplication after each sample.
 */
#include "engine/drums/Kick.h"

namespace {

struct KickAType {
    float ampRelease;    // seconds
    float pitchRelease;  // seconds
    float levelFactor;
};

constexpr std::array<KickAType, 3> kickATypes{{
    {0.44f, 0.343f, 0.707945764f},
    {0.18f, 0.8f * 0.343f, 0.630957365f},
    {0.76f, 1.2f * 0.343f, 0.562341332f},
}};

struct KickBType {
    float envelope;
    float decay;  // per sample
    float levelFactor;
};

constexpr std::array<KickBType, 3> kickBTypes{{
    {4.0f, 0.99966675f, 1.0f},
    {2.0f, 0.99949998f, 1.1220185f},
    {30.0f, 0.99974996f, 0.7943282f},
}};

/// Falls from 1 to 0 over the first third of the release.
float kickPitchCurve(float level) {
    // Only the level counts, not the stage of the envelope, so levels below the cut-off give 0 in
    // the attack as well.
    constexpr float cutOff = 0.66834f;
    return level < cutOff
               ? 0.0f
               : evaluatePolynomial({89.1128998f, -250.224258f, 264.479462f, -124.142387f, 21.7730865f, 0.0f}, level);
}

float kickAmpCurve(float level) {
    return evaluatePolynomial({2.02601767f, -1.82324815f, 0.749840558f, 0.0412141085f, 0.0f}, level);
}

HalfBlock renderTone(KickA& kick) {
    constexpr float lowestPitch = 49.91f;    // Hz
    constexpr float highestPitch = 299.46f;  // Hz
    constexpr float subRatio = 0.6f;
    constexpr float bandPassQ = 1.0f;
    const float pitch = lowestPitch + (highestPitch - lowestPitch) * kickPitchCurve(kick.pitchEnv.tick());
    // The cap makes a plateau: the curve stays above 0.3 until the level has fallen to about 0.73,
    // and only then does the tone begin to fade.
    const float gain = std::min(kickAmpCurve(kick.ampEnv.tick()), 0.3f) * 0.07227f;

    HalfBlock tone;
    for (float& sample : tone) {
        const float main = triangleWave(advancePhase(kick.mainPhase, cyclesPerSample(pitch)));
        const float sub = triangleWave(advancePhase(kick.subPhase, cyclesPerSample(subRatio * pitch)));
        sample = (3.0f * sub + 23.0f * main) * gain;
    }
    // Designed anew for each half block, because the centre has to follow the pitch of the main
    // triangle. The filter state carries over between designs.
    biquadBlock(designBandPass(pitch, bandPassQ), kick.bandPass, tone);
    return tone;
}

HalfBlock renderHalf(KickA& kick) {
    constexpr BiquadCoefs highPassAt20Hz{0.998150527f, -1.99630105f, 0.998150527f, -1.9962976f, 0.996304452f};
    constexpr float noiseMix = 0.04f;
    constexpr float outputGain = 0.630957365f;

    HalfBlock samples = renderTone(kick);
    // The noise borrows the pitch curve, so it is gone once its level drops below 0.66834, well
    // before its release ends.
    const float noiseGain = kickPitchCurve(kick.noiseEnv.tick()) * noiseMix;
    for (float& sample : samples)
        sample = (sample + kick.noise.next() * noiseGain) * outputGain;
    biquadBlock(highPassAt20Hz, kick.highPass, samples);
    for (float& sample : samples)
        sample *= kick.level;
    return samples;
}

}  // namespace

KickA startKickA(int type, float level) {
    constexpr float attack = 0.001f;          // seconds
    constexpr float noiseRelease = 0.15859f;  // seconds
    const KickAType& settings = kickATypes[type];
    return {.ampEnv = {attack, settings.ampRelease},
            .pitchEnv = {attack, settings.pitchRelease},
            .noiseEnv = {attack, noiseRelease},
            .level = level * settings.levelFactor};
}

KickB startKickB(int type, float level) {
    constexpr float sweepOf400Hz = 0.052359879f;
    // Type 3 reads entry 0 and type 5 entry 2; a type outside 3..5 would index past the table.
    const KickBType& settings = kickBTypes[type - firstKickBType];
    return {.envelope = settings.envelope,
            .decay = settings.decay,
            .level = level * settings.levelFactor,
            .sweep = sweepOf400Hz};
}

DrumBlock renderKickA(KickA& kick) {
    return renderInHalves(kick, renderHalf, kick.ampEnv);
}

DrumBlock renderKickB(KickB& kick) {
    constexpr float finalPitch = 0.00653320365f;  // radians per sample: 49.91 Hz
    constexpr float sweepDecay = 0.99f;           // per sample
    constexpr float outputGain = 0.316227764f;

    Block samples;
    for (float& sample : samples) {
        // The sweep is added to the final pitch, so the first sample steps by 400 + 49.91 Hz. The
        // sweep halves about every 69 samples and the pitch settles near 50 Hz.
        const float sine = approximateSine(advancePhase(kick.phase, kick.sweep + finalPitch, radiansPerCycle));
        sample = sine * outputGain * std::min(kick.envelope, 1.0f) * kick.level;
        kick.sweep *= sweepDecay;
        // The stored envelope is not capped, which sets the length of the hold: type 3 falls from
        // 4 to 1 in about 4160 samples (87 ms), type 4 from 2 to 1 in about 1390 (29 ms).
        kick.envelope *= kick.decay;
    }
    return {samples, kick.envelope < drumEndLevel};
}
