#pragma once

#include "core/HostRateAdapter.h"

/// The host's audio as it was a fixed number of samples before: what the plug-in gives while bypassed, as late as the
/// audio that it processes. It takes in every block, processed or not, so that switching either way keeps the time.
class DryDelay {
public:
    /// Clears. Not for the audio thread.
    void prepare(int samples);

    /// Takes the block in and leaves it as it is.
    void takeIn(HostChannels);
    /// Takes the block in and puts in its place the audio from `prepare`'s number of samples before.
    void delay(HostChannels);

private:
    void step() { position = position + 1 == ring.size() ? 0 : position + 1; }

    std::vector<Stereo> ring;
    std::size_t position = 0;  // of the oldest sample
};
