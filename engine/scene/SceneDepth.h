#pragma once

#include "engine/dsp/Ramp.h"

/// How the scene knob sets the depth. The curves that follow it arrive at three quarters of its travel.
enum class DepthCurve {
    linear,
    full,     // 1 wherever the knob is
    early,    // rises steeply, then levels off
    reduced,  // linear, up to 0.7
    unchanged,
};

/// The level at which the AddFx stage is heard.
struct SceneDepth {
    Block values{};  // of this frame
    Ramp ramp;
    DepthCurve curve = DepthCurve::linear;
    int knob = 0;  // in the previous frame
};

/// Back to silence, from where the depth rises again with the knob.
void clearSceneDepth(SceneDepth&);

void computeSceneDepth(SceneDepth&, DepthCurve, int knob);
