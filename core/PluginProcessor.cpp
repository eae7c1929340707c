#include "core/PluginProcessor.h"

#include "core/HostParameter.h"

namespace {

constexpr int framesPerLevelReport = 91;  // about 60 ms

/// Some hosts pre-roll: they say that they play from up to a block before where they start, so that the delay of their
/// tracks has built up by then, but give a track its audio only from where its own delay begins. Until then its input
/// is digital silence. Roll does not record that as what came after the start, for up to the longest of blocks.
constexpr int longestPreRoll = 8192;  // samples at the host's rate

/// The longest pre-roll in the engine's frames, at a rate in Hz that the plug-in converts.
int framesOfLongestPreRoll(double hostRate) {
    return static_cast<int>(std::ceil(longestPreRoll * engineRate / hostRate / frameSize));
}

bool isSilent(const Frame& frame) {
    return frame == Frame{};
}

void passUnprocessed(const Frame& input, Frame& output) {
    output = input;
}

}  // namespace

PluginProcessor::PluginProcessor()
    : AudioProcessor(BusesProperties()
                         .withInput("Input", juce::AudioChannelSet::stereo())
                         .withOutput("Output", juce::AudioChannelSet::stereo())) {
    for (const HostParam param : allHostParams)
        addParameter(new HostParameter(paramManager, param));
    resetEngine(*engine);
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layout) const {
    const juce::AudioChannelSet channels = layout.getMainOutputChannelSet();
    return layout.getMainInputChannelSet() == channels &&
           (channels == juce::AudioChannelSet::mono() || channels == juce::AudioChannelSet::stereo());
}

void PluginProcessor::prepareToPlay(double sampleRate, int blockSize) {
    suspendProcessing(true);  // some hosts prepare again without having stopped
    rateAdapter.prepare(sampleRate, blockSize);
    hostRate = sampleRate;
    engineOutput.resize(rateAdapter.maxEngineSamples());
    bypassedLeft.resize(rateAdapter.maxHostSamples());
    bypassedRight.resize(rateAdapter.maxHostSamples());

    // Audio that cannot be converted passes unchanged.
    const int delay = rateAdapter.isReady() ? juce::roundToInt(rateAdapter.delayAround(FrameCutter::delay)) : 0;
    dryDelay.prepare(delay);
    setLatencySamples(delay);

    meterFrames = 0;
    transportFollower.restart();
    suspendProcessing(false);
}

void PluginProcessor::releaseResources() {
    suspendProcessing(true);
    frameCutter = {};
    resetEngine(*engine);
    transportFollower.restart();
}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) {
    if (isSuspended() || buffer.getNumChannels() == 0)
        return;
    if (!rateAdapter.isReady())
        return paramManager.endRestoring();

    const juce::ScopedNoDenormals noDenormals;
    const HostChannels block = channelsOf(buffer);
    dryDelay.takeIn(block);
    forEachPiece(block, [this, &block](const HostChannels& piece, bool first) {
        const std::optional<int> blockLength = first ? std::optional(block.size()) : std::nullopt;
        runFramePath(piece, blockLength, [this](const Frame& in, Frame& out) { runFrame(in, out); });
    });
}

/// Bypassed, the audio comes as late as when it is processed, so that the host's delay compensation holds and switching
/// keeps the time. The frame path goes on taking the input, unprocessed, so that it has the audio of the moment when
/// processing resumes. The restore ends here too, or whatever the performer sets on an instance that was loaded
/// bypassed would count as part of it.
void PluginProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) {
    paramManager.endRestoring();
    if (isSuspended() || buffer.getNumChannels() == 0 || !rateAdapter.isReady())
        return;

    // A start while bypassed is a start all the same.
    tellPlayingState(transportFollower.followBypassed(readTransport().playing));

    const juce::ScopedNoDenormals noDenormals;
    forEachPiece(channelsOf(buffer), [this](const HostChannels& piece, bool) {
        const HostChannels input{std::span(bypassedLeft).first(piece.left.size()),
                                 std::span(bypassedRight).first(piece.right.size())};
        std::ranges::copy(piece.left, input.left.begin());
        std::ranges::copy(piece.right, input.right.begin());
        dryDelay.delay(piece);
        runFramePath(input, std::nullopt, passUnprocessed);
    });
}

HostChannels PluginProcessor::channelsOf(juce::AudioBuffer<float>& buffer) const {
    const bool mono = getTotalNumInputChannels() < 2 || buffer.getNumChannels() < 2;
    const auto length = static_cast<std::size_t>(buffer.getNumSamples());
    return {{buffer.getWritePointer(0), length}, {buffer.getWritePointer(mono ? 0 : 1), length}};
}

/// The buffers hold a block of the length that the host announced; a longer one is taken in pieces. `each(piece,
/// isFirst)` runs at least once, for an empty block too.
template <typename Each>
void PluginProcessor::forEachPiece(HostChannels block, Each&& each) {
    int done = 0;
    do {
        const HostChannels piece = block.slice(done, std::min(block.size() - done, rateAdapter.maxHostSamples()));
        each(piece, done == 0);
        done += piece.size();
    } while (done < block.size());
}

/// Takes a piece to the engine's rate and back. The first piece of a processed block follows the host: it is given the
/// length of the whole block.
template <typename RunFrame>
void PluginProcessor::runFramePath(HostChannels piece, std::optional<int> blockLength, RunFrame&& runFrame) {
    const std::span<const Stereo> input = rateAdapter.convertInputTo48k(piece);
    if (blockLength)
        syncToHostPosition(static_cast<int>(input.size()), *blockLength);

    const std::span<Stereo> output = std::span(engineOutput).first(input.size());
    frameCutter.processFrames(input, output, runFrame);
    rateAdapter.convertOutputToHostRate(output, piece);
}

HostTransport PluginProcessor::readTransport() const {
    HostTransport transport;
    const juce::AudioPlayHead* const playHead = getPlayHead();
    const auto info = playHead != nullptr ? playHead->getPosition() : juce::nullopt;
    if (!info)
        return transport;

    transport.playing = info->getIsPlaying();
    if (const auto position = info->getPpqPosition(); position && std::isfinite(*position))
        transport.position = *position;
    if (const auto bpm = info->getBpm(); bpm && std::isfinite(*bpm) && *bpm > 0.0)
        transport.tempo = *bpm;
    if (const auto samples = info->getTimeInSamples())
        transport.samples = *samples;
    transport.position = exactPosition(transport, hostRate);
    return transport;
}

void PluginProcessor::syncToHostPosition(int engineSamples, int blockLength) {
    const HostTransport transport = readTransport();
    paramManager.followHostTempo(transport.bpm());
    paramManager.endRestoring();
    tellPlayingState(transportFollower.follow(transport, blockLength, hostRate));
    if (!transport.playing)
        return framesFromBefore.reset();

    // The host's time line begins here, so nothing before it is heard and the frames can be processed at once.
    if (frameCutter.isUnused()) {
        frameCutter.openWithSilence();
        openAtOnce(*engine);
    }
    // Where the host starts, the frames under way may hold some of what came before.
    if (transportFollower.isStarting() && !framesFromBefore)
        framesFromBefore = framesFromBeforeTheBlock();
    // The clock moves a frame at a time. Synced several times between two frames, as tiny blocks would have it, it
    // would take the host's lead for a jump and skip its ticks.
    if (frameCutter.completesProcessedFrame(static_cast<std::size_t>(engineSamples)))
        followHost(transport, frameCutter.nextProcessedFrame());
}

void PluginProcessor::tellPlayingState(std::optional<bool> changedTo) {
    if (changedTo == true)
        paramManager.transportStarted();
    else if (changedTo == false)
        paramManager.transportStopped();
}

/// Of the frames from the one under way on, those that the input converter's filter, at other rates, fills in part from
/// before this block's first sample.
int PluginProcessor::framesFromBeforeTheBlock() const {
    int frames = 0;
    for (int start = frameCutter.nextProcessedFrame(); rateAdapter.firstHostInputOf(start) < 0; start += frameSize)
        ++frames;
    return frames;
}

/// The clock is set for the next frame that the engine runs, `frameStart` samples at 48 kHz into this block.
void PluginProcessor::followHost(const HostTransport& transport, int frameStart) {
    const bool follows = paramManager.isOn(HostParam::Auto) && transport.position;
    const double position =
        transport.position.value_or(0.0) + beatsIn(rateAdapter.hostOffsetOf(frameStart), transport.bpm(), hostRate);
    const TransportMove move = transportFollower.takeMove();
    if (follows && move == TransportMove::started)
        startWithHost(*engine, position);
    if (follows && move >= TransportMove::relocated)
        beatClock.jumpTo(position);
    else if (follows && move == TransportMove::retimed)
        beatClock.followTempoChange(position);
    else
        beatClock.syncToHost(follows, position);
    if (move == TransportMove::started)
        preRollFramesLeft = framesOfLongestPreRoll(hostRate);
    rhythmEngine.followTransport(move, follows, std::exchange(framesFromBefore, std::nullopt).value_or(0));
}

void PluginProcessor::runFrame(const Frame& input, Frame& output) {
    if (preRollFramesLeft > 0 && isSilent(input)) {
        --preRollFramesLeft;
        rhythmEngine.holdRollRestart();
    } else {
        preRollFramesLeft = 0;
    }
    updateRhythmState();
    paramManager.handOverControlBlock(engine->commandBlock);
    if (runEngineFrame(*engine, input, output))
        reportLevels();
}

void PluginProcessor::updateRhythmState() {
    const double bpm = paramManager.getCurrentBpm();
    beatClock.advanceFrame(bpm);
    rhythmEngine.runFrame(beatClock, bpm, paramManager.getHostValue(HostParam::RytmKnobRot),
                          paramManager.getHostValue(HostParam::RytmKnobPush));
    rhythmEngine.writeCommands(paramManager.getControlBlock());

    for (int pad = 0; pad < rhythmPadCount; ++pad)
        paramManager.reportPadLamp(pad, static_cast<int>(rhythmEngine.lamp(pad)));
    if (beatClock.pulse(BeatDivision::beat))
        paramManager.reportOverdubFlash(beatClock.pulse(BeatDivision::fourBeats) ? flashOnBar : flashOnBeat);
}

void PluginProcessor::reportLevels() {
    if (++meterFrames < framesPerLevelReport)
        return;
    meterFrames = 0;
    paramManager.reportLevel(InternalParam::InputPeakMeter, std::exchange(engine->output.input.level, 0.0f));
    paramManager.reportLevel(InternalParam::OutputPeakMeter, std::exchange(engine->output.output.level, 0.0f));
}

void PluginProcessor::getStateInformation(juce::MemoryBlock& block) {
    paramManager.writeState(block);
}

void PluginProcessor::setStateInformation(const void* data, int size) {
    if (data != nullptr && size > 0)
        paramManager.readState({static_cast<const std::byte*>(data), static_cast<std::size_t>(size)});
}
