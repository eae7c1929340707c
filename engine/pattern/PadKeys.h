#pragma once

#include "engine/pattern/RhythmPads.h"

enum class OverdubMode {
    off = overdubOff,        // one pad at a time plays, and there is no loop
    record = overdubRecord,  // presses go into the loop
    live = overdubLive,      // presses play over the loop
};

/// The pads and the overdub buttons: what the player does with them, and which of it counts.
struct PadKeys {
    OverdubMode overdubMode = OverdubMode::off;
    OverdubMode previousOverdubMode = OverdubMode::off;
    bool deleteHeld = false;

    PadMask down = 0;
    PadMask wentDown = 0;  // in this frame
    PadMask wentUp = 0;    // in this frame

    PadMask holdMask = 0;        // the pads that write into the patterns
    PadMask pressMask = 0;       // those that begin a note in this frame
    PadMask deleteMarkMask = 0;  // pressed under DELETE: they play nothing until they have been let go

    bool isOverdubbing() const { return overdubMode != OverdubMode::off; }
    bool overdubBeganOrEnded() const { return isOverdubbing() != (previousOverdubMode != OverdubMode::off); }
};

/// Takes one state from each queue. A reset ends the overdub; a mode chosen since then waits for the next frame.
void decodeInputs(PadKeys&, PatternInputs&, bool resetRequest);

/// Decides which pads count as held and as pressed. Returns the pads whose loops DELETE is to mute or bring back.
PadMask updateMasks(PadKeys&, bool resetRequest);
