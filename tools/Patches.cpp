/*
 * Builds the settings of knobs and pads that exercise the plug-in, and brings one of them into
 * play on a host. Small factories fix the knob positions for a family of effects, and
 * soloPatches() and busyPatch() put the patches together. Patch::start() then applies a patch as
 * parameter changes between stretches of audio, in an order that matters.
 */
#include "tools/Patches.h"

namespace {

constexpr bool withTail = true;

// A patch keeps views of its name and pads, not copies, so pass literals or other text that
// outlives it.
Patch rhythmPatch(std::string_view name, std::string_view pad) {
    return {name, {{"RytmKnobRot", knob(200)}, {"RytmKnobPush", knob(255)}}, {pad}};
}

Patch scenePatch(std::string_view name, std::string_view pad, bool ringsOut = false) {
    return {name, {{"ScnKnobRot", knob(160)}, {"ScnKnobPush", knob(120)}}, {pad}, false, ringsOut};
}

// Holds no pads: start() presses the release button after the second lead-in, and the effect works
// on what has been played by then.
Patch releasePatch(std::string_view name, float selection, bool ringsOut = false) {
    return {name, {{"RlsFxSelect", selection}}, {}, true, ringsOut};
}

/// AddFx only echoes a scene effect, so it comes with the plainest one.
Patch addFxPatch() {
    Patch patch = scenePatch("AddFx on Hpf", "ScnHpf", withTail);
    // Goes behind the scene pad, and as setPads() keeps the order of the list, the scene effect is
    // switched on first.
    patch.pads.push_back("AddFxOn");
    return patch;
}

void setPads(HostedPlugin& plugin, const Patch& patch, float value) {
    for (const std::string_view pad : patch.pads)
        plugin.setParameter(pad, value);
}

}  // namespace

void Patch::start(HostedPlugin& plugin, const Audio& leadIn) const {
    setPads(plugin, *this, 0.0f);
    plugin.setParameter("RlsOn", 0.0f);
    // Puts audio between letting go and pressing again. Without it the pads would go up and down
    // with no block in between.
    plugin.process(leadIn);

    // The controls move before the pads go down, so an effect starts with its knobs already in
    // place.
    for (const auto& [parameter, value] : controls)
        plugin.setParameter(parameter, value);
    setPads(plugin, *this, 1.0f);
    plugin.process(leadIn);
    plugin.setParameter("RlsOn", holdsRelease ? 1.0f : 0.0f);
}

// The order is part of the result: playTour() appends the takes in this order, and the comparison
// with the Linux recording finds each by its position. After a change of order that recording has
// to be made anew.
std::vector<Patch> soloPatches() {
    return {rhythmPatch("Roll", "RytmRoll"),
            rhythmPatch("Trans", "RytmTrans"),
            rhythmPatch("Add", "RytmAdd"),
            rhythmPatch("RevDelay", "RytmRevDelay"),
            rhythmPatch("Offset", "RytmOffset"),
            rhythmPatch("kick", "RytmKick"),
            rhythmPatch("snare", "RytmSnare"),
            rhythmPatch("clap", "RytmClap"),
            rhythmPatch("hihat", "RytmHihat"),
            rhythmPatch("cymbal", "RytmCymbal"),
            scenePatch("Mod", "ScnMod"),
            scenePatch("Echo", "ScnEcho", withTail),
            scenePatch("Noise", "ScnNoise"),
            scenePatch("SpiralUp", "ScnSpiralUp", withTail),
            scenePatch("ReverbUp", "ScnReverbUp", withTail),
            scenePatch("Hpf", "ScnHpf"),
            scenePatch("Lpf", "ScnLpf"),
            scenePatch("Zip", "ScnZip"),
            scenePatch("SpiralDown", "ScnSpiralDown", withTail),
            scenePatch("ReverbDown", "ScnReverbDown", withTail),
            addFxPatch(),
            releasePatch("release Echo", releaseEcho, withTail),
            releasePatch("VinylBrake", vinylBrake),
            releasePatch("BackSpin", backSpin)};
}

Patch busyPatch() {
    return {.name = "busy",
            .controls = {{"RytmKnobRot", knob(200)},
                         {"RytmKnobPush", knob(255)},
                         {"ScnKnobRot", knob(160)},
                         {"ScnKnobPush", knob(120)},
                         {"RlsFxSelect", releaseEcho}},
            .pads = {"RytmAdd", "ScnReverbUp", "AddFxOn"},
            .holdsRelease = true};
}
