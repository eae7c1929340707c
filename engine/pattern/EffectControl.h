#pragma once

#include "engine/pattern/PadTriggers.h"

/// What Roll and Trans are told in this frame.
struct EffectControl {
    RollCommand rollCommand = RollCommand::none;
    bool rollRunning = false;
    int wetLevel = 0;  // 0..255; it keeps its value when the effect ends, for the fade-out
    int wetScale = RhythmKnob::fullWetScale;
    int transDepth = 0;  // percent

    int scaledWetLevel() const { return wetScale * wetLevel / RhythmKnob::fullWetScale; }
};

/// `restartsRoll` in the first frame that holds only input from after the host's transport started, or resumed the
/// plug-in while it plays.
void updateLevel(EffectControl&, PadTriggers&, const RhythmGrid&, const RhythmKnob&, bool restartsRoll);
