/*
 * Runs a feedback delay behind the scene effect: the wet signal is filtered, levelled and gated on
 * its way into a line, and the delayed echoes are bent, fed back and added to the wet frame. The
 * scene flags drive the restart: addFxRestart closes the output gate, its closing raises
 * addFxReset, and a later frame rebuilds the stage. A line that has been quiet over its whole
 * length is left alone.
 */
#include "engine/scene/AddFx.h"

namespace {

using Envelope = AddFx::Envelope;

constexpr int stillFramesBeforeDecay = 30;

/// -200 dB. A line that holds nothing louder is not worth running.
constexpr float inaudibleLevel = 1e-10f;

enum class Route { none, plain, highpass, enveloped };

/// How a scene effect feeds the stage.
struct FeedClass {
    Route route = Route::none;
    float makeup = 1.0f;
    float floor = 0.0f;
    float decay = 0.0f;  // of the envelope, as a share of the rate at which it rises
};

constexpr FeedClass feedClassOf(SceneType type) {
    switch (type) {
    case SceneType::echoType2:
        return {Route::plain};
    case SceneType::mod:
    case SceneType::modType2:
    case SceneType::echo:
    case SceneType::hpf:
    case SceneType::hpfType2:
    case SceneType::lpf:
    case SceneType::lpfType2:
    case SceneType::zip:
    case SceneType::zipType2:
        return {Route::highpass};
    case SceneType::noise:
    case SceneType::noiseType2:
    case SceneType::noiseType3:
    case SceneType::noiseType4:
        // A still knob lets noise sink to 0.7 and not to silence. The fall from 1.0 takes 0.3 /
        // 0.005 = 60 times as long as a rise from 0 to 1.
        return {Route::enveloped, 1.0f, 0.7f, 0.005f};
    case SceneType::spiralUp:
        return {Route::enveloped, 1.313724f, 0.0f, 0.005f};
    case SceneType::spiralUpType2:
        return {Route::enveloped, 1.413724f, 0.0f, 0.005f};
    case SceneType::spiralDown:
    case SceneType::spiralDownType2:
        return {Route::enveloped, 1.113724f, 0.0f, 0.01f};
    case SceneType::reverbUp:
        return {Route::enveloped, 1.313724f, 0.0f, 0.0025f};
    case SceneType::reverbDown:
        return {Route::enveloped, 1.043724f, 0.0f, 0.0025f};
    case SceneType::reverbUpType2:
    case SceneType::reverbDownType2:
        return {Route::enveloped, 1.2f, 0.0f, 0.005f};
    case SceneType::none:
        break;
    }
    return {};
}

void attach(AddFx& addFx, std::span<float> lineMemory, std::span<float> shifterMemory) {
    // The spans come in by value, so this reset does not empty them when the stage hands over its
    // own.
    addFx = {};
    addFx.lineMemory = lineMemory;
    addFx.shifterMemory = shifterMemory;
    addFx.line = StereoRing(lineMemory);
    startPitchShifter(addFx.shifter, shifterMemory);
}

Block runEnvelope(Envelope& envelope, const FeedClass& feed, bool knobMoving) {
    if (envelope.makeup.target != feed.makeup || envelope.floor.target != feed.floor) {
        envelope.makeup.aim(feed.makeup);
        envelope.floor.aim(feed.floor);
    }
    if (knobMoving) {
        envelope.idleFrames = 0;
        envelope.step = rampStep;
    }
    // After the knob's last move the count is 1; it grows over thirty still frames, and the 31st
    // starts the decay.
    if (envelope.idleFrames > stillFramesBeforeDecay)
        envelope.step = -rampStep * feed.decay;
    else
        ++envelope.idleFrames;

    // Until the knob first moves the step is 0, and the level just follows the floor: it stays at
    // 0, or rises to 0.7 with the floor for noise.
    const float limitAhead = envelope.step > 0.0f ? feed.makeup : feed.floor;
    if (envelope.level == limitAhead && !envelope.makeup.isRunning())
        return constantBlock(envelope.level);

    const Block makeup = envelope.makeup.run(), floor = envelope.floor.run();
    Block levels;
    float level = envelope.level;
    for (int i = 0; i < frameSize; ++i)
        levels[i] = level = std::max(std::min(level + envelope.step, makeup[i]), floor[i]);
    envelope.level = level;
    return levels;
}

/// False when nothing enters the line in this frame; `input` is not written then.
bool takeInput(AddFx& addFx, const SceneCommon& scene, const Commands& commands, Frame& input) {
    const FeedClass feed = feedClassOf(scene.typeActive);
    const bool opening = commands.addFxOn && scene.isSelected(commands);
    // A closing gate still passes input until it has shut, so that the input fades instead of
    // breaking off.
    const bool fed = feed.route != Route::none && (opening || !addFx.inGate.isClosed());

    if (fed) {
        input = scene.wet;
        if (feed.route != Route::plain)
            biquadBlock(sceneHighpassCoefs, addFx.highpass, input);
    }
    // The envelope follows the knob even with nothing fed, so its level is up to date when the
    // gate opens.
    if (feed.route == Route::enveloped) {
        const Block level = runEnvelope(addFx.envelope, feed, scene.knobMoving);
        if (fed)
            scale(input, level);
    }
    const Block gate = addFx.inGate.run(Gate::stepTowards(opening));
    if (fed)
        scale(input, gate);

    // Clears the filter's memory once the gate has shut, so that the next opening does not begin
    // with remains of old input.
    if (addFx.inGate.settle() || feed.route == Route::none || feed.route == Route::plain)
        addFx.highpass = {};
    return fed;
}

/// Closed for a beat after a restart; another delay is taken over once it has closed.
Block runTimeGate(AddFx& addFx, const Commands& commands) {
    // Once the beat has passed this stays false. At 500 ms and 48 samples per ms, it takes 24000
    // samples.
    addFx.waiting = addFx.waiting && addFx.fill < commands.beatPeriodMs * samplesPerMs;
    const bool open = !addFx.waiting && addFx.delayMs == commands.addFxPeriodMs;
    return addFx.timeGate.run(Gate::stepTowards(open));
}

/// What the line holds from before the restart is never heard, however long the delay becomes.
Frame readEchoes(const AddFx& addFx, const Block& timeGate) {
    const int delay = addFx.delayMs * samplesPerMs;
    if (addFx.fill < delay)
        return {};
    Frame echoes = addFx.line.readDelayed(delay);
    scale(echoes, timeGate);
    return echoes;
}

// The frame is a copy: the feedback gain applies to what goes back into the line, not to the
// echoes that are heard.
void feedLine(AddFx& addFx, Frame feed, const Frame* input) {
    if (input != nullptr)
        add(feed, *input);
    scale(feed, runFeedback(addFx.push));
    addFx.line.push(feed);

    const int length = addFx.line.length();
    const bool quiet = input == nullptr && addFx.push.push == 0 && peakOf(feed) < inaudibleLevel;
    addFx.fill = std::min(addFx.fill + frameSize, length);
    addFx.quietFor = quiet ? std::min(addFx.quietFor + frameSize, length) : 0;
}

void addEchoes(AddFx& addFx, SceneCommon& scene, Frame echoes) {
    if (scene.addFxRestart || !addFx.outGate.isOpen()) {
        scale(echoes, addFx.outGate.run(Gate::stepTowards(!scene.addFxRestart)));
        // True once the gate has shut, so that runAddFx clears the line in silence, at the start
        // of a later frame.
        scene.addFxReset = addFx.outGate.settle();
    }
    addScaled(scene.wet, echoes, scene.depth.values);
}

}  // namespace

void initAddFx(AddFx& addFx, SampleMemory& memory) {
    attach(addFx, memory.addFxRing, memory.addFxVarispeedLine);
}

void runAddFx(AddFx& addFx, SceneCommon& scene, const Commands& commands) {
    if (scene.addFxReset) {
        // Once it has faded out for a restart, the stage stays out until AddFx is on.
        if (scene.addFxRestart && !commands.addFxOn)
            return;
        attach(addFx, addFx.lineMemory, addFx.shifterMemory);
        scene.addFxReset = scene.addFxRestart = false;
    }

    Frame input;
    const bool fed = takeInput(addFx, scene, commands, input);
    const bool behindEcho = scene.typeActive == SceneType::echo || scene.typeActive == SceneType::echoType2;
    followPush(addFx.push, behindEcho ? commands.sceneKnobPush : 0);
    // Run even when the line is empty, since a new delay is taken over only when this gate shuts.
    const Block timeGate = runTimeGate(addFx, commands);

    // An empty line with everything around it at rest is the same after any number of frames.
    const bool empty = addFx.quietFor == addFx.line.length();
    // A restart has to run even with an empty line: only addEchoes moves the output gate whose
    // closing completes it.
    if (!empty || fed || addFx.push.push != 0 || scene.addFxRestart) {
        Frame echoes = readEchoes(addFx, timeGate);
        bendRepeats(addFx.push, addFx.shifter, echoes);
        feedLine(addFx, echoes, fed ? &input : nullptr);
        addEchoes(addFx, scene, echoes);
    }
    if (addFx.timeGate.settle())
        addFx.delayMs = commands.addFxPeriodMs;
}
