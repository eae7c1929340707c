#pragma once

#include "engine/pattern/RhythmPatternEngine.h"

#include <cstdint>
#include <optional>
#include <utility>

/// What the host says of its time line for one block.
struct HostTransport {
    bool playing = false;
    std::optional<double> position;       // beats
    std::optional<double> tempo;          // BPM, as the host gives it
    std::optional<std::int64_t> samples;  // the host's position in its own samples, as it gives it

    double bpm() const { return tempo.value_or(120.0); }
};

/// How far a host at that tempo moves in that many of its samples, in beats.
inline double beatsIn(double samples, double bpm, double sampleRate) {
    return samples / sampleRate * bpm / 60.0;
}

/// Where the host is, in beats. Hosts round the musical position that they give, some to 1/1920 beat, which leaves a
/// start that lies between two ticks up to 1/3840 beat astray: enough to move a beat that falls on the edge of a frame
/// into the frame before it or after it, by how the host's blocks fall. Their sample position is exact. Counted from
/// the top at the host's tempo, at its rate in Hz, it is taken where it agrees with the musical position to within
/// that rounding. Where it does not, the tempo has changed earlier on the time line, or the samples count from
/// elsewhere. Within half a sample the musical position stands: the count, a whole number, is no more exact there.
std::optional<double> exactPosition(const HostTransport&, double sampleRate);

/// Follows the host's transport from block to block and tells what it did in between: started, jumped, changed its
/// tempo within the block, or played on. What it did is kept until the beat clock follows the host, which blocks
/// shorter than a frame may put off for some blocks.
class TransportFollower {
public:
    /// After a reset of the engine whatever comes next is a start, even where the host is playing already.
    void restart() { pendingMove = TransportMove::started; }

    /// For every processed block, at the host's rate in Hz. Returns the host's new playing state where it changed.
    std::optional<bool> follow(const HostTransport&, int blockLength, double sampleRate);

    /// For a bypassed block. The clock stands still meanwhile, so whatever the host plays of its time line is a jump
    /// for it, or a start where the host was stopped.
    std::optional<bool> followBypassed(bool playing);

    /// Whether the host has started since the clock last followed it.
    bool isStarting() const { return pendingMove == TransportMove::started; }

    /// What the host has done since the clock last followed it; the clock follows it now.
    TransportMove takeMove() { return std::exchange(pendingMove, TransportMove::none); }

private:
    /// The last block in which the host played.
    struct PlayedBlock {
        HostTransport transport;
        int length;  // samples
        double sampleRate;
    };

    TransportMove moveOf(const HostTransport&) const;
    std::optional<bool> notePlaying(bool playing);

    bool wasPlaying = false;
    std::optional<PlayedBlock> lastPlayed;
    TransportMove pendingMove = TransportMove::started;
};
