#include "core/TransportFollower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

/// A host that lands further than this from where its tempo takes it between two blocks has relocated, or come round
/// its loop. Its rounding comes nowhere near.
constexpr double mostDrift = 0.5 / ticksPerBeat;  // beats

/// How far a host's count of samples moved on, counted round as a 64-bit count does: a host may give any count.
std::int64_t movedOn(std::int64_t from, std::int64_t to) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from));
}

/// The coarsest rounding of a host's musical position.
constexpr double mostPositionRounding = 1.0 / 1920;  // beats

}  // namespace

std::optional<double> exactPosition(const HostTransport& transport, double sampleRate) {
    if (!transport.position || !transport.samples || !transport.tempo)
        return transport.position;
    const double counted = beatsIn(static_cast<double>(*transport.samples), *transport.tempo, sampleRate);
    const double apart = std::abs(counted - *transport.position);
    return apart >= beatsIn(0.5, *transport.tempo, sampleRate) && apart <= mostPositionRounding ? counted
                                                                                                : *transport.position;
}

std::optional<bool> TransportFollower::follow(const HostTransport& transport, int blockLength, double sampleRate) {
    if (transport.playing) {
        pendingMove = std::max(pendingMove, moveOf(transport));
        lastPlayed = PlayedBlock{transport, blockLength, sampleRate};
    } else {
        lastPlayed.reset();
    }
    return notePlaying(transport.playing);
}

std::optional<bool> TransportFollower::followBypassed(bool playing) {
    if (playing)
        pendingMove = std::max(pendingMove, wasPlaying ? TransportMove::relocated : TransportMove::started);
    return notePlaying(playing);
}

std::optional<bool> TransportFollower::notePlaying(bool playing) {
    if (std::exchange(wasPlaying, playing) == playing)
        return std::nullopt;
    return playing;
}

/// Between two blocks the host's tempo may have stepped anywhere, so its position may have moved on at the pace of
/// either block's tempo or of any between them. Where it lands beyond that, its sample position tells a jump from a
/// tempo map that turned twice within the block: a host that played on has moved on by exactly the block, and no
/// tempo takes it back. A host that gives no tempo is judged by its sample position alone.
TransportMove TransportFollower::moveOf(const HostTransport& transport) const {
    if (!wasPlaying)
        return TransportMove::started;
    if (!lastPlayed || !lastPlayed->transport.position || !transport.position)
        return TransportMove::none;

    const auto& [before, length, sampleRate] = *lastPlayed;
    const double moved = *transport.position - *before.position;
    const bool playedOn = transport.samples && before.samples && movedOn(*before.samples, *transport.samples) == length;
    std::optional<bool> withinTempi;
    if (transport.tempo && before.tempo) {
        const double atFirst = beatsIn(length, *before.tempo, sampleRate);
        const double atSecond = beatsIn(length, *transport.tempo, sampleRate);
        withinTempi =
            moved >= std::min(atFirst, atSecond) - mostDrift && moved <= std::max(atFirst, atSecond) + mostDrift;
    }
    const bool steady = transport.tempo == before.tempo && withinTempi.value_or(true);

    if (playedOn)
        return moved < -mostDrift ? TransportMove::relocated : steady ? TransportMove::none : TransportMove::retimed;
    if (!withinTempi)
        return transport.samples && before.samples ? TransportMove::relocated : TransportMove::none;
    return !*withinTempi ? TransportMove::relocated : steady ? TransportMove::none : TransportMove::retimed;
}
