#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

/// Five effect pads, then five instrument pads.
inline constexpr int rhythmPadCount = 10;

// The overdub state is a mode, plus `overdubDeleteBit` while DELETE is held.
inline constexpr int overdubOff = 0;
inline constexpr int overdubRecord = 1;  // presses are recorded into the loop
inline constexpr int overdubLive = 2;    // presses play over the loop
inline constexpr int overdubDeleteBit = 4;

/// Up to four states of 4 bits on their way to the audio thread, so that a press shorter than a frame still counts. A
/// fifth state replaces them all. The states and their count share one word, so any thread may push.
class InputQueue {
public:
    void push(int state) {
        std::uint32_t old = word.load();
        while (!word.compare_exchange_weak(old, withAppended(old, static_cast<std::uint32_t>(state) & stateMask))) {
        }
    }

    /// The oldest state.
    std::optional<int> pop() {
        std::uint32_t old = word.load();
        while (old != 0)
            if (word.compare_exchange_weak(old, pack((old & statesMask) >> stateBits, countOf(old) - 1)))
                return static_cast<int>(old & stateMask);
        return std::nullopt;
    }

private:
    static constexpr std::uint32_t capacity = 4, stateBits = 4, stateMask = 0xF, statesMask = 0xFFFF, countShift = 16;

    static std::uint32_t countOf(std::uint32_t packed) { return packed >> countShift; }
    static std::uint32_t pack(std::uint32_t states, std::uint32_t count) { return states | count << countShift; }

    static std::uint32_t withAppended(std::uint32_t packed, std::uint32_t state) {
        const std::uint32_t count = countOf(packed);
        return count < capacity ? pack((packed & statesMask) | state << (stateBits * count), count + 1)
                                : pack(state, 1);
    }

    std::atomic<std::uint32_t> word = 0;
};

/// What the parameters tell the pattern engine. Any thread writes; the audio thread reads once per frame.
struct PatternInputs {
    /// A reset begins at this count and then stops the drums for the five frames that remain.
    static constexpr int resetRequested = 6;

    std::array<InputQueue, rhythmPadCount> padQueues;  // 1 while the pad is down
    InputQueue overdubQueue;
    std::atomic<int> loopBeats = 4;  // 4 or 8
    std::atomic<int> resetCountdown = 0;
    std::atomic<unsigned> restoredPads = 0;  // one bit to each pad that a project just restored holds down
};
