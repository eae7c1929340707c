#include "engine/rhythm/Trans.h"

#include <utility>

namespace {

// Trans is all there soon after the knob leaves its rest.
constexpr int lastDryLevel = 5;
constexpr int firstWetLevel = 15;

float wetShare(int level) {
    return static_cast<float>(std::clamp(level, lastDryLevel, firstWetLevel) - lastDryLevel) /
           (firstWetLevel - lastDryLevel);
}

}  // namespace

void runRhythmTrans(Trans& trans, const Commands& commands, Frame& frame) {
    if (const int level = commands.rhythmWetLevel; std::exchange(trans.lastLevel, level) != level)
        trans.mix.aim(wetShare(level), 1.0f - wetShare(level));

    // A depth change takes five frames, which rounds the edges of the gate pattern.
    if (const int depth = commands.transDepth; std::exchange(trans.lastDepth, depth) != depth)
        trans.gate.aim(static_cast<float>(depth) * 0.01f);

    Frame gated = frame;
    scale(gated, trans.gate.run());
    trans.mix.apply(gated, frame);
}
