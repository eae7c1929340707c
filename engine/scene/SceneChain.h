#pragma once

#include "engine/SampleMemory.h"
#include "engine/SignalFlow.h"
#include "engine/scene/AddFx.h"
#include "engine/scene/SceneCommon.h"
#include "engine/scene/SceneEcho.h"
#include "engine/scene/SceneFilter.h"
#include "engine/scene/SceneMod.h"
#include "engine/scene/SceneNoise.h"
#include "engine/scene/SceneReverb.h"
#include "engine/scene/SceneReverbType2.h"
#include "engine/scene/SceneSampleNoise.h"
#include "engine/scene/SceneSpiral.h"
#include "engine/scene/SceneSpiralType2.h"
#include "engine/scene/SceneZip.h"

/// Runs one scene effect at a time. An effect starts with its output open and its input fading in; it makes way by
/// fading its output, and one that has a tail is switched off by closing its input alone.
struct SceneChain {
    SceneCommon common;

    SceneFlanger flanger;
    ScenePhaser phaser;
    SceneNoise noise;
    SceneSampleNoise sampleNoise;
    SceneFilter filter;
    SceneReverb reverb;
    SceneReverbType2 reverbType2;
    SceneEcho echo;
    SceneSpiral spiral;
    SceneSpiralType2 spiralType2;
    SceneZip zip;
    AddFx addFx;

    Ramp inputGate{1.0f};
    Ramp outputGate;
    SceneType typeLast = SceneType::none;  // the effect that ran most recently
    bool busy = false;                     // a change of the chain order would be heard
};

void initSceneChain(SceneChain&, SampleMemory&);

void runSceneEffects(SceneChain&, const Commands&, const SignalFlow&, Frame&);
