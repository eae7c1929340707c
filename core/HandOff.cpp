/*
 * A ring for many writers and one reader, ordered by each slot's `turn`: slot 0 goes from 0 to 1
 * when filled and to 1024 when read.
 */
#include "core/HandOff.h"

HandOff::HandOff() {
    for (std::uint32_t i = 0; i < capacity; ++i)
        slots[i].turn = i;
}

void HandOff::push(const EditorEvent& event) {
    for (;;) {
        std::uint32_t count = writeCount;
        Slot& slot = slots[count % capacity];
        // The signed difference stays right when the counters wrap.
        if (static_cast<std::int32_t>(slot.turn - count) < 0) {
            overflowed = true;  // the slot still holds an event from the lap before
            return;
        }
        if (writeCount.compare_exchange_weak(count, count + 1)) {
            slot.event = event;
            // Set after the event, so `pop` never sees a half-written one.
            slot.turn = count + 1;
            return;
        }
    }
}

std::optional<EditorEvent> HandOff::pop() {
    Slot& slot = slots[readCount % capacity];
    if (slot.turn != readCount + 1)
        return std::nullopt;
    const EditorEvent event = slot.event;
    slot.turn = readCount++ + capacity;
    return event;
}
