#include "engine/scene/SpiralCommon.h"

#include "engine/dsp/Laws.h"

namespace {

using Pace = VarispeedRate::Pace;

// Changes of the reading speed.
constexpr float riseAtFullPush = 0.433489472f;
constexpr float riseAtFullSwell = 0.5f;
constexpr float fallAtFullPush = 0.75f;
constexpr float fallAtFullSwell = 0.233489484f;

}  // namespace

void bendSpiral(PitchShifter& shifter, SceneCommon& scene, const Commands& commands, int knob) {
    const float turn = static_cast<float>(knob) / knobMax;
    const float push = static_cast<float>(commands.sceneKnobPush) / knobMax;
    const float swell = (1.0f - 0.4f * turn) * scene.runLfo(commands, LfoShape::swell)[0];
    const float bend = isSpiralUp(scene.typeActive) ? turn * turn * riseAtFullPush * push + swell * riseAtFullSwell
                                                    : -swell * fallAtFullSwell - push * fallAtFullPush * turn;

    // SpiralUp of type 1 starts with a lag that a slower head would shorten, and keeps it while nothing bends.
    const bool faster = bend > 0.0f || scene.typeActive == SceneType::spiralUp;
    scene.wet = shiftPitch(shifter, scene.wet, {faster ? Pace::faster : Pace::slower, std::abs(bend)});
}
