/*
 * Turns raw knob positions into table indexes by counting the thresholds reached, and the rotation
 * also into a fade.
 */
#include "engine/pattern/RhythmKnob.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array zoneThresholds{6, 91, 169, 248};
constexpr std::array levelThresholds{4, 42, 80, 118, 155, 165, 175, 185, 195, 205, 215, 225, 235, 245, 255};
// Rotation 11 still gives a wet scale of 0; 31 reaches the full 20.
constexpr int lastDryRotation = 11;

static_assert(zoneThresholds.size() + 1 == RhythmKnob::zoneCount);
static_assert(levelThresholds.size() + 1 == RhythmKnob::levelCount);

// Thresholds must ascend. One equal to the position counts as reached: rotation 90 gives zone 1,
// 91 gives zone 2.
int thresholdsReached(const auto& thresholds, int position) {
    return static_cast<int>(std::ranges::upper_bound(thresholds, position) - thresholds.begin());
}

}  // namespace

RhythmKnob mapControls(int rotation, int push) {
    return {.zone = thresholdsReached(zoneThresholds, rotation),
            .levelIndex = thresholdsReached(levelThresholds, push),
            .wetScale = std::clamp(rotation - lastDryRotation, 0, RhythmKnob::fullWetScale)};
}
