#pragma once

#include "engine/ControlBlock.h"
#include "engine/SampleMemory.h"
#include "engine/SignalFlow.h"
#include "engine/output/OutputStage.h"
#include "engine/release/ReleaseChain.h"
#include "engine/rhythm/RhythmChain.h"
#include "engine/scene/SceneChain.h"

#include <optional>

/// The whole effect engine. It is large, and its rings point into it: allocate it once, reset it, and leave it in
/// place.
struct EngineState {
    EngineCommandBlock commandBlock;
    Commands commands;
    SignalFlow flow;

    RhythmChain rhythm;
    SceneChain scene;
    ReleaseChain release;
    OutputStage output;

    bool samplesPending;
    bool opensAtOnce;                 // the first frame after the reset is processed too, where nothing came before it
    std::optional<double> hostStart;  // beats past a half beat, where the host has started before the next frame
    SampleMemory memory;
};

/// Returns to silence and to every module's start values. Not for the audio thread: it clears all the memory.
void resetEngine(EngineState&);

/// For a path that nothing came before since the reset: its first frame is processed as well as loading the data.
void openAtOnce(EngineState&);

/// The host starts, or resumes the engine while it plays, at `beats` on its time line before the next frame. The
/// rhythm effect and the AddFx stage start there as they do after a reset, so that what came before is never heard.
void startWithHost(EngineState&, double beats);

/// Parses the command block and processes one frame. The first frame after a reset loads the sample data and, unless
/// the engine opens at once, does no more and leaves `output` as it is; the result tells whether `output` was written.
bool runEngineFrame(EngineState&, const Frame& input, Frame& output);
