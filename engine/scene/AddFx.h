#pragma once

#include "engine/SampleMemory.h"
#include "engine/scene/EchoPush.h"
#include "engine/scene/SceneCommon.h"

/// A feedback delay on the beat behind the scene effect. Its echoes ring on when its input closes, until the chain
/// asks for a restart. The default values are those of a restart.
struct AddFx {
    /// The input level behind the effects that would flood the delay: it rises while the effect follows its knob, and
    /// sinks once the knob has been still for 20 ms.
    struct Envelope {
        float level = 0.0f;
        float step = 0.0f;
        int idleFrames = 0;
        Ramp makeup{1.0f};  // the level's upper limit
        Ramp floor;
    };

    std::span<float> lineMemory, shifterMemory;

    StereoRing line;
    int delayMs = 0;      // in use
    int fill = 0;         // samples written since the restart, up to the length of the line
    int quietFor = 0;     // samples since anything was in the line or changed in the loop, up to the same
    bool waiting = true;  // for one beat after the restart
    Gate inGate;
    Gate timeGate;  // closes for a change of the delay
    Gate outGate;
    BiquadState<Stereo> highpass;
    Envelope envelope;
    EchoPush push;
    PitchShifter shifter;
};

void initAddFx(AddFx&, SampleMemory&);

/// Adds the echoes to the wet frame.
void runAddFx(AddFx&, SceneCommon&, const Commands&);

/// The next frame restarts the stage at once, as after a reset: what its line held is gone, without a fade out.
inline void restartAddFx(SceneCommon& scene) {
    scene.addFxReset = true;
    scene.addFxRestart = false;
}
