#pragma once

#include "engine/scene/SceneCommon.h"
#include "engine/scene/Varispeed.h"

// What the two types of the Spiral have in common.

constexpr bool isSpiralUp(SceneType type) {
    return type == SceneType::spiralUp || type == SceneType::spiralUpType2;
}

/// Sample `index` of the frame that is written next, `whole + fraction` samples earlier.
inline Stereo readGliding(const StereoRing& line, int index, int whole, float fraction) {
    const int position = line.writePosition() + index - whole;
    return line.at(position) * (1.0f - fraction) + line.at(position - 1) * fraction;
}

/// The last stage: pushing the knob bends the wet signal in the Spiral's direction, the more the further the knob is
/// turned, and makes it swell with the beat.
void bendSpiral(PitchShifter&, SceneCommon&, const Commands&, int knob);
