#pragma once

#include "engine/dsp/Filters.h"
#include "engine/dsp/Ring.h"
#include "engine/scene/SceneDepth.h"
#include "engine/scene/TempoLfo.h"

/// Second order at 284 Hz, Q 1/√2. It keeps the bass out of the echoes.
inline constexpr BiquadCoefs sceneHighpassCoefs{0.974055409f, -1.94811082f, 0.974055409f, -1.94743752f, 0.948783994f};

enum class StopMode {
    normal,
    tail,  // switched off: the input is closed and the effect rings on
};

/// What the scene chain shares with the effect that runs, and with the AddFx stage. In every frame the effect writes
/// `wet` and `dryGain`, the latter usually through one of the functions below.
struct SceneCommon {
    SceneType typeActive = SceneType::none;
    SceneType typeSeen = SceneType::none;  // the request that was last acted on
    StopMode stopMode = StopMode::normal;

    // The chain raises these two for one frame.
    bool startFlag = false;   // the effect is to set itself up; the LFO has been reset for it
    bool changeFlag = false;  // it was started, switched off, selected again or is to make way

    bool knobMoving = false;    // the effect is still following its knob, which opens the input of the AddFx stage
    bool addFxRestart = false;  // asks the AddFx stage to fade out
    bool addFxReset = true;     // it has, and starts afresh in the next frame

    Frame input{};  // behind the chain's input gate
    Frame wet{};
    Frame trail{};  // the Echo's repeats, which pass by the AddFx stage; cleared for it in every frame
    Block dryGain = constantBlock(1.0f);

    /// Goes from one effect to the next, so that the dry signal never jumps. A change cuts a running ramp short.
    Ramp dry{1.0f};
    bool dryRampMode = false;  // the five-frame ramp after a change is not over yet

    SceneDepth depth;
    TempoLfo lfo;
    StereoRing inputRing;           // the chain's input, this frame included
    std::span<float> effectMemory;  // holds whatever the previous effect left there
    std::span<float> varispeedMemory;

    bool isTail() const { return stopMode == StopMode::tail; }

    /// False while the effect rings on or fades out.
    bool isSelected(const Commands& commands) const { return typeActive == commands.sceneType; }

    /// This frame's modulation. An effect that is no longer selected does not follow the controls any more.
    Block runLfo(const Commands&, LfoShape);

    /// Moves the dry gain to `target` in ramps of five frames; a ramp that runs is finished first.
    void rampDry(float target);

    /// Moves the dry gain to `target` over five frames after a change, and from then on within each frame.
    void followDry(float target);

    // The same, with a level of the effect's own that moves in step. They return this frame's values of that level.
    Block rampDry(float target, Ramp& level, float levelTarget);
    Block followDry(float target, Ramp& level, float levelTarget);
};
