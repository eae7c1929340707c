/*
 * Turns the knob position into a target for the depth ramp and runs that ramp once per call.
 */
#include "engine/scene/SceneDepth.h"

#include "engine/dsp/Laws.h"

namespace {

constexpr int knobForFullDepth = 192;
constexpr float reducedDepth = 0.7f;

float depthOf(DepthCurve curve, int knob) {
    // Knob 66 gives 63/189, a third of the travel: 0.33 on the linear curve, 1 - (2/3)^4 = 0.80 on
    // the early one, 0.23 on the reduced one. Knobs up to 3 give 0.
    const float travel = knob < knobForFullDepth ? static_cast<float>(std::max(knob - 3, 0)) * (1.0f / 189.0f) : 1.0f;
    switch (curve) {
    case DepthCurve::full:
        return 1.0f;
    case DepthCurve::early:
        return 1.0f - power<4>(1.0f - travel);
    case DepthCurve::reduced:
        return reducedDepth * travel;
    default:
        return travel;
    }
}

}  // namespace

void clearSceneDepth(SceneDepth& depth) {
    depth.ramp = {};
    depth.knob = 0;
}

void computeSceneDepth(SceneDepth& depth, DepthCurve curve, int knob) {
    if (curve == DepthCurve::unchanged)
        curve = depth.curve;
    // A new curve re-aims even a ramp that is still running.
    if (curve != depth.curve || (knob != depth.knob && !depth.ramp.isRunning()))
        depth.ramp.aim(depthOf(curve, knob));
    depth.curve = curve;
    depth.knob = knob;
    depth.values = depth.ramp.run();
}
