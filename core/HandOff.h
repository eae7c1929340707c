#pragma once

#include "core/EditorEvent.h"
#include "core/Parameters.h"

#include <atomic>
#include <cstdint>
#include <optional>

/// Carries news from any thread to the message thread without allocating, locking or waiting. When the message thread
/// stalls, events are lost but the loss is not: the reader then fetches the latest values instead.
class HandOff {
public:
    static constexpr std::uint32_t capacity = 1024;  // events; a power of two, so that the counters may wrap

    HandOff();

    void push(const EditorEvent&);

    /// The host has yet to hear this parameter's value.
    void markUnreported(HostParam param) { unreported |= bitOf(param); }

    // For the message thread.
    std::optional<EditorEvent> pop();
    bool takeOverflow() { return overflowed.exchange(false); }
    bool takeUnreported(HostParam param) { return (unreported.fetch_and(~bitOf(param)) & bitOf(param)) != 0; }

private:
    static constexpr std::uint32_t bitOf(HostParam param) { return 1u << static_cast<int>(param); }

    /// `turn` equals the write count when the slot is free for that write, and is one more once it is filled.
    struct Slot {
        std::atomic<std::uint32_t> turn;
        EditorEvent event;
    };

    std::array<Slot, capacity> slots;
    std::atomic<std::uint32_t> writeCount = 0;
    std::uint32_t readCount = 0;
    std::atomic<bool> overflowed = false;
    std::atomic<std::uint32_t> unreported = 0;
};
