/*
 * Holds the fixed geometry, names and artwork of the panel as compile-time tables. The two knob
 * sections share one structure, SectionLayout, and differ only in the values filled in, so the
 * same section and knob code serves both. That code keeps references to the tables rather than
 * copies. Pads are matched by position across three lists, which makes the order of the rows part
 * of the behaviour. addToGroup puts a set of controls on a parent and marks them with their group.
 */
#pragma once

#include "core/UnitControl.h"
#include "ui/Skin.h"

// The panel's size, and what tells its two knob sections apart. All positions are in the editor's pixels.

inline constexpr int panelWidth = 800;
// The editor is 350 high while the custom area is closed, and 350 + 176 = 526 from the start of
// its fade in to the end of its fade out.
inline constexpr int panelHeight = 350;
inline constexpr int customAreaHeight = 176;  // below the panel, while it is open

// A control's name is its component name, and its group its component id.
inline constexpr const char* globalGroup = "GROUP_GLOBAL";
inline constexpr const char* rhythmGroup = "GROUP_RHYTHM_FX";
inline constexpr const char* sceneGroup = "GROUP_SCENE_FX";
inline constexpr const char* releaseGroup = "GROUP_RELEASE_FX";
inline constexpr const char* customGroup = "GROUP_CUSTOM";

/// Each control lies above those before it.
void addToGroup(juce::Component& parent, const char* group, std::derived_from<juce::Component> auto&... controls) {
    (controls.setComponentID(group), ...);
    (parent.addAndMakeVisible(controls), ...);
}

// Pairs a component name with the skin of its kind, so that lamps, levels and gate buttons can
// share the form.
template <typename Skin>
struct Named {
    const char* name;
    Skin skin;
};

// One position is given for the four glow images and the disc together.
struct RingLayout {
    const char* name;
    juce::Point<int> position;
    Art topLeft, topRight, bottomLeft, bottomRight, disc;
};

// The two sliders have names here but no positions: KnobControl places them at fixed offsets from
// position. For the rhythm knob at (127, 97), the rot slider lands at (127 + 14, 97 + 47) = (141,
// 144).
struct KnobLayout {
    const char *name, *rotSliderName, *pushSliderName, *assistLineName;
    HostParam rot, push;
    juce::Point<int> position;
    Art face;
    // A span owns nothing, so it must point to an array that lives as long as the layout, as the
    // constants below do.
    std::span<const Art> arcs;  // the neutral one first
};

// Index i in padParams, padControls and pads must mean the same pad, number i + 1. FxSection finds
// a control or parameter in its family and uses that index in its own pads. The initialisers below
// name the fields, and C++ demands that they keep this order.
struct SectionLayout {
    const char* group;
    Family<HostParam, 10> padParams;
    Family<UnitControl, 10> padControls;
    RingLayout ring;
    std::array<Named<LampSkin>, 10> pads;
    KnobLayout knob;
    InternalParam levelParam;
    Named<LevelSkin> level;
    Named<GateSkin> levelPlus, levelMinus;
};

// The positions in these two arrays are the arc numbers in KnobControl's look table. Arc 1 is
// orange here and red for the scene, and only the scene has an arc 2, in blue.
inline constexpr std::array rhythmArcs{Art::knobArcGrey, Art::knobArcOrange};
inline constexpr std::array sceneArcs{Art::knobArcGrey, Art::knobArcRed, Art::knobArcBlue};

// clang-format off
inline constexpr SectionLayout rhythmLayout{
    .group = rhythmGroup,
    .padParams = rhythmPadParams,
    .padControls = rhythmPadControls,
    .ring = {"DispRhythmRing", {54, 26}, Art::rhythmGlowTopLeft, Art::rhythmGlowTopRight,
             Art::rhythmGlowBottomLeft, Art::rhythmGlowBottomRight, Art::rhythmDisc},
    .pads = {{
        {"BtnRoll",     {{ 91,  70}, Art::padRoll,     Art::padRollLit}},
        {"BtnTrans",    {{128,  48}, Art::padTrans,    Art::padTransLit}},
        {"BtnMtDelay",  {{178,  45}, Art::padAdd,      Art::padAddLit}},
        {"BtnRevDelay", {{222,  48}, Art::padRevDelay, Art::padRevDelayLit}},
        {"BtnOffset",   {{252,  70}, Art::padOffset,   Art::padOffsetLit}},
        {"BtnKick",     {{ 91, 216}, Art::padKick,     Art::padKickLit}},
        {"BtnSnare",    {{128, 241}, Art::padSnare,    Art::padSnareLit}},
        {"BtnClap",     {{178, 254}, Art::padClap,     Art::padClapLit}},
        {"BtnHihat",    {{222, 241}, Art::padHihat,    Art::padHihatLit}},
        {"BtnCymbal",   {{252, 217}, Art::padCymbal,   Art::padCymbalLit}},
    }},
    .knob = {"RtmKnob", "SldRytmKnobRot", "SldRytmKnobPush", "DispRhythmAssistLine",
             HostParam::RytmKnobRot, HostParam::RytmKnobPush, {127, 97}, Art::rhythmKnobFace, rhythmArcs},
    .levelParam = InternalParam::RytmCommInstVol,
    .level = {"SldCommOscVol", {{27, 197}, Art::instrumentLevelFrame, Art::instrumentLevelValue,
                                Art::levelTrackEmpty, Art::levelTrackFull, {6, 121}, {11, 12}}},
    .levelPlus = {"BtnCommOscVolPlus", {{58, 258}, Art::instrumentLevelPlus}},
    .levelMinus = {"BtnCommOscVolMinus", {{80, 290}, Art::instrumentLevelMinus}},
};

// FxSection recognises the scene by the address of this very object, so a copy of it would be
// treated as the rhythm half. The first five pads are those up to lastBuildUpPad, so moving a row
// across that border changes its group. The ring and the pads lie 389 pixels to the right of their
// rhythm counterparts (54 + 389 = 443, 91 + 389 = 480), but the knob only 387.
inline constexpr SectionLayout sceneLayout{
    .group = sceneGroup,
    .padParams = scenePadParams,
    .padControls = scenePadControls,
    .ring = {"DispSceneRing", {443, 26}, Art::sceneGlowTopLeft, Art::sceneGlowTopRight,
             Art::sceneGlowBottomLeft, Art::sceneGlowBottomRight, Art::sceneDisc},
    .pads = {{
        {"BtnMod",        {{480,  70}, Art::padMod,        Art::padModLit}},
        {"BtnScnEcho",    {{517,  48}, Art::padEcho,       Art::padEchoLit}},
        {"BtnNoise",      {{567,  45}, Art::padNoise,      Art::padNoiseLit}},
        {"BtnSpiralUp",   {{611,  48}, Art::padSpiralUp,   Art::padSpiralUpLit}},
        {"BtnReverbUp",   {{641,  70}, Art::padReverbUp,   Art::padReverbUpLit}},
        {"BtnHpf",        {{480, 217}, Art::padHpf,        Art::padHpfLit}},
        {"BtnLpf",        {{517, 241}, Art::padLpf,        Art::padLpfLit}},
        {"BtnPitch",      {{567, 254}, Art::padZip,        Art::padZipLit}},
        {"BtnSpiralDown", {{611, 241}, Art::padSpiralDown, Art::padSpiralDownLit}},
        {"BtnReverbDown", {{641, 216}, Art::padReverbDown, Art::padReverbDownLit}},
    }},
    .knob = {"BtnScnKnob", "SldScnKnobRot", "SldScnKnobPush", "DispSceneAssistLine",
             HostParam::ScnKnobRot, HostParam::ScnKnobPush, {514, 97}, Art::sceneKnobFace, sceneArcs},
    .levelParam = InternalParam::ScnNoiseVol,
    .level = {"SldNoiseVol", {{721, 42}, Art::noiseLevelFrame, Art::noiseLevelValue,
                              Art::levelTrackEmpty, Art::levelTrackFull, {5, 6}, {10, 28}}},
    .levelPlus = {"BtnNoiseVolPlus", {{687, 41}, Art::noiseLevelPlus}},
    .levelMinus = {"BtnNoiseVolMinus", {{716, 67}, Art::noiseLevelMinus}},
};
// clang-format on

/// In the order of their values.
inline constexpr std::array releaseFxNames{"BtnVinylBrake", "BtnRlsEcho", "BtnBackSpin"};

/// The scene pads up to this number build up, in red; the others break down, in blue.
inline constexpr int lastBuildUpPad = 5;
