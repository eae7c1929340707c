#pragma once

#include "engine/dsp/Filters.h"

// Bilinear designs for the engine's rate, with pre-warped frequencies in Hz. Each calls the library's tangent, so
// design again only when the frequency changed.

BiquadCoefs butterworthLowPass(double frequency);
BiquadCoefs butterworthHighPass(double frequency);

/// A band-pass with a peak gain of 1 that is 3 dB down at both edges.
BiquadCoefs bandPassBetween(double lowerEdge, double upperEdge);

/// The same from its lower edge and its quality: the mean of the edges over their distance, above 0.5.
BiquadCoefs bandPassAbove(double lowerEdge, double quality);

/// A band-pass with a gain of 1 at its centre.
BiquadCoefs bandPassAround(double centre, double quality);

OnePoleCoefs onePoleLowPass(double frequency);
OnePoleCoefs onePoleHighPass(double frequency);
