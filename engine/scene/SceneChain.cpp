/*
 * Runs one scene effect at a time between two gates and mixes its wet signal with the input.
 * handleChange only sets gate targets and flags; the effect then runs, and endFades moves the
 * gates on and drops the effect once its output has shut. To go from one effect to another, the
 * first fades out, the type falls back to none, and a later frame starts the second. SceneCommon
 * carries the signals, depth and flags between the steps, so the order in runSceneEffects matters:
 * AddFx reads and extends the wet frame before the mix.
 */
#include "engine/scene/SceneChain.h"

namespace {

/// What is left of an effect once it is switched off.
enum class Trail {
    none,
    inWet,
    separate,  // in the trail frame
};

struct SceneEffect {
    SceneType type;
    DepthCurve depthCurve;
    Trail trail;
    void (*run)(SceneChain&, const Commands&);
};

/// Hands an effect its own state and the common one.
template <auto runEffect, auto state>
void call(SceneChain& chain, const Commands& commands) {
    runEffect(chain.*state, chain.common, commands);
}

void runNoEffect(SceneChain& chain, const Commands&) {
    // AddFx still adds its echoes to the wet frame, so the last effect's signal must not remain in
    // it.
    chain.common.wet = {};
    chain.common.rampDry(1.0f);
}

constexpr SceneEffect noEffect{SceneType::none, DepthCurve::unchanged, Trail::none, runNoEffect};

// Rows with the same member share one state: hpf and lpf both run on the chain's filter. The order
// of the rows is free, as the lookup goes by code.
constexpr std::array<SceneEffect, 22> sceneEffects{{
    {SceneType::mod, DepthCurve::early, Trail::none, call<runSceneMod, &SceneChain::flanger>},
    {SceneType::modType2, DepthCurve::early, Trail::none, call<runSceneModType2, &SceneChain::phaser>},
    {SceneType::noise, DepthCurve::full, Trail::none, call<runSceneNoise, &SceneChain::noise>},
    {SceneType::noiseType2, DepthCurve::full, Trail::none, call<runSceneNoiseType2, &SceneChain::noise>},
    {SceneType::noiseType3, DepthCurve::full, Trail::inWet, call<runSceneSampleNoise, &SceneChain::sampleNoise>},
    {SceneType::noiseType4, DepthCurve::full, Trail::inWet, call<runSceneSampleNoise, &SceneChain::sampleNoise>},
    {SceneType::hpf, DepthCurve::early, Trail::none, call<runSceneHpf, &SceneChain::filter>},
    {SceneType::hpfType2, DepthCurve::early, Trail::none, call<runSceneHpfType2, &SceneChain::filter>},
    {SceneType::lpf, DepthCurve::early, Trail::none, call<runSceneLpf, &SceneChain::filter>},
    {SceneType::lpfType2, DepthCurve::early, Trail::none, call<runSceneLpfType2, &SceneChain::filter>},
    {SceneType::reverbUp, DepthCurve::full, Trail::inWet, call<runSceneReverb, &SceneChain::reverb>},
    {SceneType::reverbUpType2, DepthCurve::full, Trail::inWet, call<runSceneReverbType2, &SceneChain::reverbType2>},
    {SceneType::reverbDown, DepthCurve::full, Trail::inWet, call<runSceneReverb, &SceneChain::reverb>},
    {SceneType::reverbDownType2, DepthCurve::full, Trail::inWet, call<runSceneReverbType2, &SceneChain::reverbType2>},

    {SceneType::echo, DepthCurve::linear, Trail::separate, call<runSceneEcho, &SceneChain::echo>},
    {SceneType::echoType2, DepthCurve::reduced, Trail::separate, call<runSceneEcho, &SceneChain::echo>},
    {SceneType::spiralUp, DepthCurve::full, Trail::inWet, call<runSceneSpiral, &SceneChain::spiral>},
    {SceneType::spiralUpType2, DepthCurve::full, Trail::inWet, call<runSceneSpiralType2, &SceneChain::spiralType2>},
    {SceneType::spiralDown, DepthCurve::full, Trail::inWet, call<runSceneSpiral, &SceneChain::spiral>},
    {SceneType::spiralDownType2, DepthCurve::full, Trail::inWet, call<runSceneSpiralType2, &SceneChain::spiralType2>},
    {SceneType::zip, DepthCurve::early, Trail::none, call<runSceneZip, &SceneChain::zip>},
    {SceneType::zipType2, DepthCurve::early, Trail::none, call<runSceneZip, &SceneChain::zip>},
}};

/// The table by scene code. The gaps are no effect.
constexpr auto effectsByCode = [] {
    // noiseType4 has to be the highest code of the rows; a larger one would index past the table,
    // which fails in a constant expression.
    std::array<SceneEffect, static_cast<std::size_t>(SceneType::noiseType4) + 1> table;
    table.fill(noEffect);
    for (const SceneEffect& effect : sceneEffects)
        table[static_cast<std::size_t>(effect.type)] = effect;
    return table;
}();

const SceneEffect& effectOf(SceneType type) {
    const auto code = static_cast<std::size_t>(type);
    return code < effectsByCode.size() ? effectsByCode[code] : noEffect;
}

void recordInput(StereoRing& ring, const SignalFlow& flow, const Frame& frame) {
    if (!flow.isSwitching())
        return ring.push(frame);
    // The fade goes into a copy, because the frame itself still has to reach the effect and the
    // mix as it came in.
    Frame faded = frame;
    fadeRingInput(flow, faded);
    ring.push(faded);
}

void startEffect(SceneChain& chain, SceneType type) {
    SceneCommon& scene = chain.common;
    scene.typeActive = type;
    scene.startFlag = true;
    // typeLast outlives the switching off, so choosing the same effect again lets the AddFx echoes
    // ring on, while another one restarts that stage.
    scene.addFxRestart |= type != chain.typeLast;
    resetTempoLfo(scene.lfo);
    chain.typeLast = type;
    chain.outputGate = {.value = 1.0f, .target = 1.0f};
    chain.inputGate = {.value = 0.0f, .target = 1.0f};
}

void switchOff(SceneChain& chain, bool releaseEnd) {
    SceneCommon& scene = chain.common;
    // With a trail only the input closes and the effect keeps running on silence, so its tail
    // rings out; without one, or at the end of a release, the output closes.
    if (!releaseEnd && effectOf(scene.typeActive).trail != Trail::none) {
        scene.stopMode = StopMode::tail;
        chain.inputGate.target = 0.0f;
        chain.outputGate.target = 1.0f;
    } else {
        chain.outputGate.target = 0.0f;
        scene.addFxRestart |= releaseEnd;
    }
}

void handleChange(SceneChain& chain, SceneType requested, bool releaseEnd) {
    SceneCommon& scene = chain.common;
    scene.stopMode = StopMode::normal;

    if (requested == SceneType::none) {
        switchOff(chain, releaseEnd);
    } else if (scene.typeActive == SceneType::none) {
        startEffect(chain, requested);
    } else if (requested == scene.typeActive) {
        // Asked for again during its tail, the effect goes on from its present state, with its
        // input reopened.
        chain.inputGate.target = 1.0f;
        if (releaseEnd)
            chain.outputGate.target = 1.0f;
    } else {
        // The requested effect starts once this one has faded out.
        chain.outputGate.target = 0.0f;
        scene.addFxRestart = true;
    }

    chain.outputGate.aim(chain.outputGate.target);
    chain.inputGate.aim(chain.inputGate.target);
    chain.busy = true;
    scene.typeSeen = requested;
    if (scene.typeActive != SceneType::none) {
        scene.changeFlag = scene.dryRampMode = true;
        scene.dry.framesLeft = 0;
    }
}

void updateDepth(SceneCommon& scene, DepthCurve curve, int knob) {
    if (scene.addFxReset) {
        clearSceneDepth(scene.depth);
        scene.knobMoving = false;
    }
    computeSceneDepth(scene.depth, curve, knob);
}

void runGatedEffect(SceneChain& chain, const SceneEffect& effect, const Commands& commands, const Frame& frame) {
    SceneCommon& scene = chain.common;
    const bool hasTrailFrame = effect.trail == Trail::separate;

    scene.input = frame;
    if (!chain.inputGate.restsAt(1.0f))
        scale(scene.input, chain.inputGate.values());
    if (hasTrailFrame)
        scene.trail = {};

    effect.run(chain, commands);
    // Both flags last for one run of the effect: a change sets them earlier in the frame.
    scene.startFlag = scene.changeFlag = false;

    if (!chain.outputGate.restsAt(1.0f)) {
        const Block gain = chain.outputGate.values();
        scale(scene.wet, gain);
        if (hasTrailFrame)
            scale(scene.trail, gain);
    }
}

/// A gate within a step of either end has arrived, however often new changes have aimed it afresh.
void endFades(SceneChain& chain, SceneType requested) {
    chain.outputGate.endFrame();
    if (chain.outputGate.value < rampStep) {
        chain.outputGate = {};
        // Clearing typeSeen makes an effect that is still requested look new in a later frame, and
        // handleChange then starts it.
        chain.common.typeActive = chain.common.typeSeen = SceneType::none;
        chain.busy &= requested != SceneType::none;
    }

    chain.inputGate.endFrame();
    const bool inputClosed = chain.inputGate.value < rampStep;
    if (inputClosed || chain.inputGate.value > 1.0f - rampStep)
        chain.inputGate.jumpTo(chain.inputGate.target);
    // A shut input ends the change, even though a tail may still ring.
    chain.busy &= !inputClosed;
}

void mixInto(Frame& frame, const SceneCommon& scene, const SceneEffect& effect) {
    for (int i = 0; i < frameSize; ++i)
        frame[i] = scene.dryGain[i] * frame[i] + scene.wet[i];
    if (effect.trail == Trail::separate)
        add(frame, scene.trail);
}

}  // namespace

void initSceneChain(SceneChain& chain, SampleMemory& memory) {
    chain = {};
    // Pointers and spans into the memory are kept, so it has to outlive the chain.
    chain.sampleNoise.samples = &memory.sampleData;
    chain.common.inputRing = StereoRing(memory.sceneInputRing);
    chain.common.effectMemory = memory.sceneEchoRing;
    chain.common.varispeedMemory = memory.commonVarispeedLine;
    initAddFx(chain.addFx, memory);
}

void runSceneEffects(SceneChain& chain, const Commands& commands, const SignalFlow& flow, Frame& frame) {
    SceneCommon& scene = chain.common;
    // Ahead of the mix, so that the ring takes the input before any effect, also in frames where
    // none is active.
    recordInput(scene.inputRing, flow, frame);

    // The lookup turns codes without an effect into none, so they switch off whatever plays.
    const SceneType requested = effectOf(commands.sceneType).type;
    // A new type that arrives during a switch is not lost: typeSeen stays as it was, and the
    // difference is still there afterwards.
    if (!flow.isSwitching() && (requested != scene.typeSeen || commands.releaseEnd))
        handleChange(chain, requested, commands.releaseEnd);

    // Held for the whole frame: endFades may reset typeActive, but the mix must still treat the
    // frame by the effect that made it.
    const SceneEffect& effect = effectOf(scene.typeActive);
    updateDepth(scene, effect.depthCurve, commands.sceneKnobRot);
    if (effect.type == SceneType::none)
        runNoEffect(chain, commands);
    else
        runGatedEffect(chain, effect, commands, frame);
    endFades(chain, requested);

    runAddFx(chain.addFx, scene, commands);
    mixInto(frame, scene, effect);
}
