/*
 * Turns frequencies in Hz into filter coefficients. Each design warps its frequencies with a
 * tangent, forms the coefficients in double precision, and divides by a0 before narrowing to
 * float, since the kernels assume a0 = 1.
 */
#include "engine/dsp/FilterDesign.h"

#include <numbers>

namespace {

double prewarp(double frequency) {
    // Gives 1 at 12 kHz, a quarter of the rate. Frequencies must stay below 24 kHz, where the
    // tangent has its pole.
    return std::tan(std::numbers::pi * frequency / engineRate);
}

BiquadCoefs normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    const auto scaled = [a0](double coefficient) { return static_cast<float>(coefficient / a0); };
    return {scaled(b0), scaled(b1), scaled(b2), scaled(a1), scaled(a2)};
}

BiquadCoefs withButterworthPoles(double k, double b0, double b1, double b2) {
    // At 12 kHz, k = 1, so a0 = 3.414, a1 = 0 and a2 = 0.586 / 3.414 = 0.172 after scaling.
    const double damping = std::numbers::sqrt2 * k;
    return normalised(b0, b1, b2, 1.0 + damping + k * k, 2.0 * (k * k - 1.0), 1.0 - damping + k * k);
}

BiquadCoefs bandPass(double width, double centreSquared) {
    return normalised(width, 0.0, -width, 1.0 + width + centreSquared, 2.0 * (centreSquared - 1.0),
                      1.0 - width + centreSquared);
}

OnePoleCoefs withPole(double k, double b0, double b1) {
    const BiquadCoefs coefs = normalised(b0, b1, 0.0, k + 1.0, k - 1.0, 0.0);
    return {coefs.b0, coefs.b1, coefs.a1};
}

}  // namespace

BiquadCoefs butterworthLowPass(double frequency) {
    const double k = prewarp(frequency);
    return withButterworthPoles(k, k * k, 2.0 * k * k, k * k);
}

BiquadCoefs butterworthHighPass(double frequency) {
    return withButterworthPoles(prewarp(frequency), 1.0, -2.0, 1.0);
}

BiquadCoefs bandPassBetween(double lowerEdge, double upperEdge) {
    const double lower = prewarp(lowerEdge);
    // The upper edge must lie above the lower one, or the width is no longer positive.
    const double upper = prewarp(upperEdge);
    return bandPass(upper - lower, lower * upper);
}

BiquadCoefs bandPassAbove(double lowerEdge, double quality) {
    // Solves quality = mean / distance for the upper edge: 1000 Hz at quality 1.5 gives 1000 × 2 /
    // 1 = 2000 Hz, and 1500 / 1000 is 1.5 again. Near 0.5 the edge runs off towards infinity.
    return bandPassBetween(lowerEdge, lowerEdge * (quality + 0.5) / (quality - 0.5));
}

BiquadCoefs bandPassAround(double centre, double quality) {
    const double k = prewarp(centre);
    return bandPass(k / quality, k * k);
}

OnePoleCoefs onePoleLowPass(double frequency) {
    const double k = prewarp(frequency);
    return withPole(k, k, k);
}

OnePoleCoefs onePoleHighPass(double frequency) {
    return withPole(prewarp(frequency), 1.0, -1.0);
}
