#pragma once

#include "engine/ControlBlock.h"
#include "engine/pattern/EffectControl.h"
#include "engine/pattern/PadLamp.h"

#include <algorithm>

/// What the host's transport has done since the last frame, as far as the patterns are concerned.
enum class TransportMove {
    none,
    retimed,    // the host's tempo changed within its last block: it played on, but not at the pace the clock kept
    relocated,  // the clock has jumped with the host, which moved or came round its loop: the pads keep their grid
    started,    // the host started, or resumed the plug-in while it plays
};

/// Turns the ten rhythm pads, the overdub buttons and the rhythm knob into drum triggers and effect commands on the
/// beat. A press takes this road, one file to each stage:
///
///   PatternInputs   queues it on the thread that changed the parameter
///   PadKeys         decides whether it counts, by the overdub mode and the other pads
///   Patterns        writes it onto the step that PatternTime names, in the loop or in the live layer
///   StepPlayback    starts its note when that step comes, and strikes it on the points of the RhythmGrid
///   PadTriggers     makes each strike a trigger with a level, adds the repeats and ends the note
///   EffectControl   makes the triggers of Roll and Trans into their commands
///
/// All but `inputs` belongs to the audio thread.
class RhythmPatternEngine {
public:
    PatternInputs inputs;

    /// Before the next frame. `clockFollowsHost` when the clock has taken the host's position; `framesFromBefore`, how
    /// many frames from the next on hold some input from before the host's move.
    void followTransport(TransportMove move, bool clockFollowsHost, int framesFromBefore) {
        joinsHost = move == TransportMove::started && clockFollowsHost;
        if (move == TransportMove::started)
            framesToRollRestart = 1 + framesFromBefore;
    }

    /// Before a frame that holds nothing but digital silence, where the host has given no other input since it started:
    /// Roll's fresh record waits for a frame after it.
    void holdRollRestart() {
        if (framesToRollRestart > 0)
            framesToRollRestart = std::max(framesToRollRestart, 2);
    }

    /// Once per frame, after the clock has advanced. The knob's positions are 0..255.
    void runFrame(const BeatClock&, double bpm, int knobRot, int knobPush);

    /// Writes this frame's effect type, Roll and Trans commands, and drum triggers and levels.
    void writeCommands(ControlBlock&) const;

    /// One of the values in PadLamp.h, for pad 0..9.
    int lamp(int pad) const {
        if (keys.deleteHeld)
            return patterns.loop[pad].isEmpty() || hasPad(patterns.deleted, pad) ? padLampOff : padLampFull;
        const bool active = hasPad(playback.active, pad);
        if (!keys.isOverdubbing())
            return active ? padLampBlinking : padLampFull;
        if (!active)
            return padLampDim;
        return grid.isSounding() ? padLampFull : padLampHalf;
    }

private:
    /// Returns true in the frame in which a reset begins.
    bool runResetCountdown();

    void readKeys(bool resetRequest);

    PatternTime time;
    PadKeys keys;
    Patterns patterns;
    RhythmGrid grid;
    StepPlayback playback;
    PadTriggers triggers;
    EffectControl effect;
    bool stopsDrums = false;  // while a reset counts down
    bool joinsHost = false;
    int framesToRollRestart = 0;  // Roll records afresh from the first frame that holds nothing from before a start
};
