#pragma once

#include "core/DryDelay.h"
#include "core/FrameCutter.h"
#include "core/HostRateAdapter.h"
#include "core/ParamManager.h"
#include "core/TransportFollower.h"
#include "engine/EngineState.h"
#include "engine/pattern/RhythmPatternEngine.h"

/// One instance of the plug-in. It takes the host's audio to 48 kHz, runs the engine on it frame by frame in step with
/// the host's transport, and takes it back.
class PluginProcessor final : public juce::AudioProcessor {
public:
    PluginProcessor();

    ParamManager& getParamManager() { return paramManager; }

    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;
    using AudioProcessor::processBlockBypassed;

    void getStateInformation(juce::MemoryBlock&) override;
    void setStateInformation(const void* data, int size) override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    const juce::String getName() const override { return JucePlugin_Name; }
    bool isBusesLayoutSupported(const BusesLayout&) const override;
    double getTailLengthSeconds() const override { return 30.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

private:
    HostChannels channelsOf(juce::AudioBuffer<float>&) const;
    template <typename Each>
    void forEachPiece(HostChannels, Each&&);
    template <typename RunFrame>
    void runFramePath(HostChannels piece, std::optional<int> blockLength, RunFrame&&);

    HostTransport readTransport() const;
    void syncToHostPosition(int engineSamples, int blockLength);
    void tellPlayingState(std::optional<bool> changedTo);
    int framesFromBeforeTheBlock() const;
    void followHost(const HostTransport&, int frameStart);
    void runFrame(const Frame& input, Frame& output);
    void updateRhythmState();
    void reportLevels();

    const std::unique_ptr<EngineState> engine = std::make_unique_for_overwrite<EngineState>();
    BeatClock beatClock;
    RhythmPatternEngine rhythmEngine;
    ParamManager paramManager{*this, beatClock, rhythmEngine.inputs};

    HostRateAdapter rateAdapter;
    FrameCutter frameCutter;
    std::vector<Stereo> engineOutput;
    DryDelay dryDelay;
    std::vector<float> bypassedLeft, bypassedRight;  // the input of a bypassed block, for the frame path

    double hostRate = 48000.0;  // Hz
    TransportFollower transportFollower;
    std::optional<int>
        framesFromBefore;       // of those from the one under way as the host started, that hold what came before
    int meterFrames = 0;        // since the last level report
    int preRollFramesLeft = 0;  // after a start, in which Roll waits for the input to sound
};
