#pragma once

#include "tests/host/Player.h"

/// Everything that a performer and a careless host might do, in an order that the seed fixes.
class RandomPerformance {
public:
    RandomPerformance(HostedPlugin& target, unsigned seed) : plugin(target), random(seed) {}

    /// What a host does while it renders: automation, transport and one block of audio. It does not allocate. Returns
    /// the output's two channels, which the next call overwrites.
    std::array<std::span<const float>, 2> playBlock();

    /// Moves one parameter. Any thread may do this, each with a performance of its own.
    void automate();

    /// Saves a state, or loads an earlier one that is sound, altered or damaged.
    void saveOrRestore();

    /// Now and then: a saved state, a new rate, block size or layout, or a suspension.
    void interrupt();

private:
    static constexpr int longestBlock = 4096;

    int between(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(random); }
    bool oneIn(int count) { return between(1, count) == 1; }

    /// True about that often in a second of audio, whatever the block size.
    bool timesPerSecond(double rate) { return std::bernoulli_distribution(std::min(rate * blockSeconds, 1.0))(random); }

    template <typename Value>
    Value pick(std::initializer_list<Value> choices) {
        return choices.begin()[between(0, static_cast<int>(choices.size()) - 1)];
    }

    void moveTransport();
    void fillWithInput(std::span<float>);

    HostedPlugin& plugin;
    std::minstd_rand random;
    std::array<float, longestBlock> left, right;
    double blockSeconds = 0.0;
    float inputLevel = 0.5f;
    Chunk saved = plugin.chunk();
};
