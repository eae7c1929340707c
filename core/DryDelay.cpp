/*
 * Holds the latest samples in a ring as long as the delay, so the slot about to be overwritten has
 * the oldest. With a length of 0 both methods leave the block untouched.
 */
#include "core/DryDelay.h"

#include <utility>

void DryDelay::prepare(int samples) {
    ring.assign(static_cast<std::size_t>(samples), {});
    position = 0;
}

void DryDelay::takeIn(HostChannels channels) {
    for (int i = 0; i < channels.size() && !ring.empty(); ++i) {
        ring[position] = {channels.left[i], channels.right[i]};
        step();
    }
}

void DryDelay::delay(HostChannels channels) {
    for (int i = 0; i < channels.size() && !ring.empty(); ++i) {
        const Stereo late = std::exchange(ring[position], {channels.left[i], channels.right[i]});
        step();
        // Left goes last, so that it is what a mono host gets.
        channels.right[i] = late.right;
        channels.left[i] = late.left;
    }
}
