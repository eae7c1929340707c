#include "engine/SampleData.h"

#include "engine/dsp/Frame.h"
#include "engine/dsp/Laws.h"

#include <complex>
#include <random>
#include <span>
#include <vector>

// A cymbal is drawn as a spectrum, hundreds of inharmonic modes over a bed of hiss, and transformed into one period of
// sound, which therefore loops without a seam. Only the four basic operations and the square root are used: they round
// alike everywhere, so every platform gets the same samples.

namespace {

using Complex = std::complex<double>;
using Wave = std::vector<double>;
using PowerSpectrum = std::vector<double>;

constexpr int binCount = noiseLoopLength / 2;
constexpr double binWidth = static_cast<double>(engineRate) / noiseLoopLength;  // Hz

struct ContourPoint {
    double frequency;  // Hz
    double amplitude;
};

/// The broad shape of a spectrum: straight lines between the points, silence outside them.
using Contour = std::span<const ContourPoint>;

struct Plate {
    unsigned seed;
    double modeSpacing;  // Hz, on average; a plate's modes are about evenly dense at all frequencies
    double modeQ;        // the higher, the further up the modes stay apart as pitches
    double hissShare;    // of the power at the top of the spectrum; it falls to nothing at the bottom
};

constexpr Plate crashPlate{.seed = 1, .modeSpacing = 17.0, .modeQ = 900.0, .hissShare = 0.8};
constexpr Plate ridePlate{.seed = 2, .modeSpacing = 45.0, .modeQ = 3000.0, .hissShare = 0.45};

constexpr ContourPoint crashWash[] = {{180, 0.0},  {420, 0.5},  {1200, 0.5},   {2400, 0.75},  {3800, 1.0},
                                      {6000, 0.9}, {9000, 0.6}, {13000, 0.36}, {17000, 0.17}, {21000, 0.0}};
constexpr ContourPoint crashStrike[] = {{180, 0.0},  {400, 1.0},   {1100, 0.9}, {2500, 0.7},
                                        {5000, 0.3}, {10000, 0.1}, {18000, 0.0}};
constexpr ContourPoint rideRing[] = {{250, 0.0},  {380, 0.6},  {800, 0.32},   {2200, 0.3},   {3400, 0.8},
                                     {5500, 1.0}, {8500, 1.0}, {12000, 0.72}, {16000, 0.36}, {21000, 0.0}};

/// Evenly distributed in 0..1. The standard fixes the generator's output, but not that of its distributions.
double uniform(std::mt19937& random) {
    return static_cast<double>(random()) * 0x1p-32;
}

Complex randomPhase(std::mt19937& random) {
    for (;;) {
        const double x = 2.0 * uniform(random) - 1.0;
        const double y = 2.0 * uniform(random) - 1.0;
        if (const double radius = std::sqrt(x * x + y * y); radius > 0.0 && radius <= 1.0)
            return {x / radius, y / radius};
    }
}

double amplitudeOf(Contour contour, double frequency) {
    const auto above = std::ranges::upper_bound(contour, frequency, {}, &ContourPoint::frequency);
    if (above == contour.begin() || above == contour.end())
        return 0.0;
    const auto below = above - 1;
    const double share = (frequency - below->frequency) / (above->frequency - below->frequency);
    return below->amplitude + share * (above->amplitude - below->amplitude);
}

/// A resonance curve, spread over its neighbours; a wide one wavers in level, which is heard as shimmer.
void addMode(PowerSpectrum& spectrum, int centre, double halfWidth, double modePower) {
    const int reach = static_cast<int>(6.0 * halfWidth);
    const auto weight = [&](int bin) { return 1.0 / (1.0 + power<2>((bin - centre) / halfWidth)); };
    const int first = std::max(centre - reach, 0);
    const int last = std::min(centre + reach, binCount - 1);
    double total = 0.0;
    for (int bin = first; bin <= last; ++bin)
        total += weight(bin);
    for (int bin = first; bin <= last; ++bin)
        spectrum[bin] += modePower * weight(bin) / total;
}

/// The plate's modes and its hiss, flat on average.
PowerSpectrum spectrumOf(const Plate& plate, std::mt19937& random) {
    PowerSpectrum spectrum(binCount);
    const double spacing = plate.modeSpacing / binWidth;
    for (double position = spacing; position < binCount; position += spacing * (0.1 + 1.8 * uniform(random))) {
        const double strength = 7.0 * power<6>(uniform(random));  // 1 on average: many faint modes, a few that ring out
        addMode(spectrum, static_cast<int>(position), position / (2.0 * plate.modeQ), strength * spacing);
    }
    for (int bin = 0; bin < binCount; ++bin) {
        const double hiss = plate.hissShare * std::sqrt(static_cast<double>(bin) / binCount);
        spectrum[bin] = (1.0 - hiss) * spectrum[bin] + hiss;
    }
    return spectrum;
}

/// The inverse Fourier transform, unscaled, in Stockham's form. The length is a power of two.
void inverseTransform(std::vector<Complex>& values) {
    const std::size_t half = values.size() / 2;
    std::vector<Complex> next(values.size());
    Complex turn = -1.0;
    for (std::size_t stride = half; stride > 0; stride /= 2) {
        Complex twiddle = 1.0;
        for (std::size_t group = 0; group < half; group += stride, twiddle *= turn)
            for (std::size_t i = group; i < group + stride; ++i) {
                const Complex even = values[group + i];
                const Complex odd = values[group + i + stride] * twiddle;
                next[i] = even + odd;
                next[i + half] = even - odd;
            }
        values.swap(next);
        turn = {std::sqrt((1.0 + turn.real()) / 2.0), std::sqrt((1.0 - turn.real()) / 2.0)};  // half the angle
    }
}

/// Brings the level around every sample to an RMS of 1. A swell would return with each pass and give the loop away.
void holdLevelSteady(Wave& loop) {
    constexpr int window = 1024;  // samples, 21 ms
    const Wave raw = loop;
    const auto powerAt = [&raw](int i) { return power<2>(raw[(i + noiseLoopLength) % noiseLoopLength]) / window; };
    double meanPower = 0.0;
    for (int i = -window / 2; i < window / 2; ++i)
        meanPower += powerAt(i);
    for (int i = 0; i < noiseLoopLength; ++i) {
        loop[i] /= std::sqrt(meanPower);
        meanPower += powerAt(i + window / 2) - powerAt(i - window / 2);
    }
}

/// One period of the plate's sound, with an RMS of 1.
Wave ring(const Plate& plate, Contour contour) {
    std::mt19937 random(plate.seed);
    const PowerSpectrum spectrum = spectrumOf(plate, random);
    std::vector<Complex> values(noiseLoopLength);
    for (int bin = 0; bin < binCount; ++bin)
        values[bin] = randomPhase(random) * (std::sqrt(spectrum[bin]) * amplitudeOf(contour, bin * binWidth));
    inverseTransform(values);

    Wave loop(noiseLoopLength);
    std::ranges::transform(values, loop.begin(), [](Complex value) { return value.real(); });
    holdLevelSteady(loop);
    return loop;
}

/// The crash's first moments: the click of the stick, and the plate's low modes, which hand their energy up to the
/// wash. The wash is the loop's own beginning, so a crossfade from one to the other has no dip.
Wave strike(const Wave& wash) {
    const auto decayOver = [](double ms) { return 1.0 - 1.0 / (ms * samplesPerMs); };
    const Wave body = ring(crashPlate, crashStrike);
    std::mt19937 random;
    double stickLevel = 4.0;
    double bodyLevel = 1.5;
    double washToCome = 0.6;

    Wave attack(cymbalAttackLength);
    for (int i = 0; i < cymbalAttackLength; ++i) {
        attack[i] = stickLevel * (2.0 * uniform(random) - 1.0) + bodyLevel * body[i] + (1.0 - washToCome) * wash[i];
        stickLevel *= decayOver(4.0);
        bodyLevel *= decayOver(60.0);
        washToCome *= decayOver(15.0);
    }
    return attack;
}

/// Rounds off the rare high peaks of a wave with an RMS of about 1, so that the rest can be louder.
void store(const Wave& wave, std::span<std::int16_t> samples) {
    constexpr double ceiling = 32000.0;
    constexpr double drive = 0.22;
    std::ranges::transform(wave, samples.begin(), [](double sample) {
        const double x = std::clamp(drive * sample, -1.0, 1.0);
        return static_cast<std::int16_t>(ceiling * x * (1.5 - 0.5 * x * x));
    });
}

SampleData synthesiseSampleData() {
    SampleData data;
    const Wave wash = ring(crashPlate, crashWash);
    store(wash, data.noiseLoopSampleA);
    store(strike(wash), data.cymbalAttackSample);
    store(ring(ridePlate, rideRing), data.noiseLoopSampleB);
    return data;
}

}  // namespace

const SampleData& builtInSampleData() {
    static const SampleData data = synthesiseSampleData();
    return data;
}
