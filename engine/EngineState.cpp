/*
 * Runs the effect engine frame by frame. A reset clears the memory and sets up the chains; the
 * first frame after it copies in the sample data. From then on each frame passes from the command
 * block through the rhythm and scene chains, in either order, to the release effects and the
 * output stage.
 */
#include "engine/EngineState.h"

#include <cmath>
#include <cstring>
#include <utility>

void openAtOnce(EngineState& engine) {
    engine.opensAtOnce = true;
}

void startWithHost(EngineState& engine, double beats) {
    constexpr double halfBeat = 0.5;
    // Position 4.75 gives 0.25. Rounding down keeps the result from going negative before beat 0:
    // -0.2 gives 0.3.
    engine.hostStart = beats - std::floor(beats / halfBeat) * halfBeat;
}

namespace {

void loadSampleData(EngineState& engine) {
    engine.memory.sampleData = builtInSampleData();
    engine.samplesPending = false;
    settleDrumKit(engine.rhythm.drums, engine.commands);
}

bool isAnyChainBusy(const EngineState& engine) {
    return engine.rhythm.isBusy() || engine.scene.busy || engine.release.isBusy();
}

void runChains(EngineState& engine, Frame& frame) {
    const auto rhythm = [&] {
        runRhythmEffects(engine.rhythm, engine.commands, engine.flow, engine.memory.sampleData, frame);
    };
    const auto scene = [&] { runSceneEffects(engine.scene, engine.commands, engine.flow, frame); };

    // Goes by the order in effect, not the one requested in `commands`, which
    // `updateSignalFlowFade` receives.
    const bool rhythmFirst = engine.flow.applied == ChainOrder::rhythmFirst;
    rhythmFirst ? rhythm() : scene();
    fadeBetweenChains(engine.flow, frame);
    rhythmFirst ? scene() : rhythm();
    fadeAfterChains(engine.flow, frame);
}

}  // namespace

void resetEngine(EngineState& engine) {
    engine.commandBlock = {};
    engine.commands = {};
    engine.flow = {};
    engine.output = {};
    // Must come before the chains are initialised with this memory. It wipes the sample data too,
    // hence `samplesPending` below.
    std::memset(&engine.memory, 0, sizeof engine.memory);
    initRhythmMix(engine.rhythm, engine.memory);
    initSceneChain(engine.scene, engine.memory);
    initReleaseChain(engine.release, engine.memory);

    builtInSampleData();  // synthesised now, so that the audio thread has only to copy it
    engine.samplesPending = true;
    engine.opensAtOnce = false;
    engine.hostStart.reset();
}

bool runEngineFrame(EngineState& engine, const Frame& input, Frame& output) {
    // Comes before the early return, so one-frame commands in a frame that only loads data are
    // spent, while `hostStart` waits for the next.
    parseCommandBlock(engine.commandBlock, engine.commands);
    if (engine.samplesPending) {
        loadSampleData(engine);
        if (!engine.opensAtOnce)
            return false;
    }

    // Emptied as it is read, so one start restarts the effects once.
    if (const std::optional<double> start = std::exchange(engine.hostStart, std::nullopt)) {
        startRhythmEffectsWithHost(engine.rhythm, engine.commands, *start);
        restartAddFx(engine.scene.common);
    }

    Frame frame = input;
    measurePeak(engine.output.input, peakOf(frame));
    updateSignalFlowFade(engine.flow, engine.commands.chainOrder, isAnyChainBusy(engine), frame);
    runChains(engine, frame);
    runReleaseEffects(engine.release, engine.commands, engine.flow, frame);
    countSignalFlowFrame(engine.flow);
    runOutputStage(engine.output, frame);
    output = frame;
    return true;
}
