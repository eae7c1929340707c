/*
 * Moves the dry gain, and on request a second level with it, along ramps timed by the shared `dry`
 * ramp; the ramp and follow variants differ only in the number of frames they pass down.
 */
#include "engine/scene/SceneCommon.h"

namespace {

int followFrames(const SceneCommon& scene) {
    return scene.dryRampMode ? rampFrames : 1;
}

void moveDry(SceneCommon& scene, float target, int frames) {
    if (!scene.dry.isRunning())
        scene.dry.aim(target, frames);
    scene.dryGain = scene.dry.values();
    if (scene.dry.endFrame())
        scene.dryRampMode = false;
}

Block moveDryAndLevel(SceneCommon& scene, float target, Ramp& level, float levelTarget, int frames) {
    // This test has to come before moveDry, which may start the dry ramp: asked afterwards,
    // isRunning() could already be true and the level would keep its old target.
    if (!scene.dry.isRunning())
        level.aim(levelTarget, frames);
    moveDry(scene, target, frames);
    return level.run();
}

}  // namespace

Block SceneCommon::runLfo(const Commands& commands, LfoShape shape) {
    if (isSelected(commands))
        steerTempoLfo(lfo, commands);
    return runTempoLfo(lfo, shape);
}

void SceneCommon::rampDry(float target) {
    moveDry(*this, target, rampFrames);
}

void SceneCommon::followDry(float target) {
    moveDry(*this, target, followFrames(*this));
}

Block SceneCommon::rampDry(float target, Ramp& level, float levelTarget) {
    return moveDryAndLevel(*this, target, level, levelTarget, rampFrames);
}

Block SceneCommon::followDry(float target, Ramp& level, float levelTarget) {
    return moveDryAndLevel(*this, target, level, levelTarget, followFrames(*this));
}
