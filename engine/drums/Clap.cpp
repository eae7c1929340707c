/*
 * Makes a clap from one stream of noise, band-passed and then split into a bright and a dark copy.
 * While burst samples remain, a falling saw chops the bright copy; afterwards two envelopes mix
 * both copies into the tail. Noise, filters and envelopes keep their state in the `Clap` and run
 * on through both parts, so the tail takes over without a restart.
 */
#include "engine/drums/Clap.h"

#include "engine/dsp/Laws.h"

namespace {

/// What the three types of a family share.
struct ClapFamily {
    BiquadCoefs bandPass;
    BiquadCoefs highPass;
    OnePoleCoefs lowPass;
    float sawFrequency;  // Hz
    float bodyGain;
};

// The scale moves the filters and the saw together: at 1.5 the band centre is 1305 Hz and the saw
// runs at 136.5 Hz.
constexpr ClapFamily makeFamily(float pitchScale, float bodyGain) {
    constexpr float q = 0.7f;
    return {designBandPass(870.0f * pitchScale, q), designHighPass(800.0f * pitchScale, q),
            designFirstOrderLowPass(800.0f * pitchScale), 91.0f * pitchScale, bodyGain};
}

constexpr ClapFamily roomy = makeFamily(1.0f, 0.075f);
constexpr ClapFamily tight = makeFamily(1.5f, 0.0f);

enum class TailShape { steep, linear };

struct ClapType {
    ClapFamily family;
    float noiseRelease;  // seconds
    float bodyRelease;   // seconds
    int burstMs;
    TailShape tail;
    float levelFactor;
};

constexpr std::array<ClapType, drumTypeCount> clapTypes{{
    {roomy, 0.24f, 1.25f, 31, TailShape::steep, 0.562341332f},
    {roomy, 0.12f, 0.7f, 31, TailShape::steep, 0.501187205f},
    {roomy, 0.44f, 2.0f, 31, TailShape::steep, 0.446683586f},
    {tight, 0.16f, 0.0f, 20, TailShape::steep, 0.562341332f},
    {tight, 0.07f, 0.0f, 20, TailShape::steep, 0.501187205f},
    {tight, 0.25f, 0.0f, 10, TailShape::linear, 0.354813397f},
}};

struct ClapNoise {
    HalfBlock bright;
    HalfBlock dark;
};

ClapNoise renderNoise(Clap& clap, const ClapFamily& family) {
    HalfBlock band;
    for (float& sample : band)
        sample = clap.noise.next();
    biquadBlock(family.bandPass, clap.bandPass, band);

    ClapNoise noise{band, band};
    biquadBlock(family.highPass, clap.highPass, noise.bright);
    firstOrderBlock(family.lowPass, clap.lowPass, noise.dark);
    return noise;
}

// Starting from 1, each stroke sets in at full strength. At 91 Hz it falls for about 11 ms, so a
// burst of 31 ms holds nearly three strokes.
float nextFallingSaw(float& phase, float frequency) {
    const float before = phase;
    phase -= cyclesPerSample(frequency);
    if (phase < 0.0f)
        phase = 1.0f;
    return before;
}

HalfBlock renderHalf(Clap& clap) {
    constexpr float clipLevel = 0.218871608f;
    constexpr float outputGain = 1.12201846f;
    const ClapType& settings = clapTypes[clap.type];
    const ClapNoise noise = renderNoise(clap, settings.family);
    // Both envelopes tick during the burst too: after 31 ms the attack of 16 ms is over, and a
    // release of 0.24 s has already brought the level down to about 0.94.
    const float tailLevel = clap.noiseEnv.tick();
    const float tailGain = (settings.tail == TailShape::steep ? power<4>(tailLevel) : tailLevel) * 0.8f;
    const float bodyGain = power<4>(clap.bodyEnv.tick()) * settings.family.bodyGain;

    HalfBlock samples;
    if (clap.burstSamplesLeft > 0) {
        clap.burstSamplesLeft -= halfFrameSize;
        for (int i = 0; i < halfFrameSize; ++i)
            samples[i] = nextFallingSaw(clap.sawPhase, settings.family.sawFrequency) * noise.bright[i];
    } else {
        for (int i = 0; i < halfFrameSize; ++i)
            samples[i] = noise.bright[i] * tailGain + noise.dark[i] * bodyGain;
    }
    // Clipping comes before the hit's level, so soft and loud hits are clipped alike. The peak is
    // about 0.246 times the level.
    for (float& sample : samples)
        sample = std::clamp(sample, -clipLevel, clipLevel) * outputGain * clap.level;
    return samples;
}

}  // namespace

Clap startClap(int type, float level) {
    constexpr float attack = 0.016f;  // seconds
    const ClapType& settings = clapTypes[type];
    return {.type = type,
            .noiseEnv = {attack, settings.noiseRelease},
            .bodyEnv = {attack, settings.bodyRelease},
            .burstSamplesLeft = settings.burstMs * samplesPerMs,
            .level = level * settings.levelFactor};
}

// With a body release of 0 this envelope is idle right after its attack, and the test of the last
// sample decides when the hit is over.
DrumBlock renderClap(Clap& clap) {
    return renderInHalves(clap, renderHalf, clap.bodyEnv);
}
