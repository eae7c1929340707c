#pragma once

#include "core/PluginProcessor.h"
#include "tests/support/JuceEnvironment.h"
#include "tests/support/Signals.h"

#include <map>
#include <set>

/// What a host hears from the plug-in.
class HostLog final : public juce::AudioProcessorListener {
public:
    using Change = std::pair<HostParam, int>;
    using Changes = std::vector<Change>;

    Changes takeChanges() { return std::exchange(changes, {}); }

    std::set<HostParam> openGestures;
    int gesturesBegun = 0;
    bool projectModified = false;
    int changesOutsideGestures = 0;

private:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float normalised) override {
        const HostParam param = allHostParams.at(index);
        changesOutsideGestures += !openGestures.contains(param);
        changes.emplace_back(param, std::lround(specOf(param).scale(normalised)));
    }

    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override {
        EXPECT_TRUE(openGestures.insert(allHostParams.at(index)).second) << "gesture " << index << " begun twice";
        ++gesturesBegun;
    }

    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override {
        EXPECT_EQ(openGestures.erase(allHostParams.at(index)), 1u) << "gesture " << index << " was not open";
    }

    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override {
        projectModified |= details.nonParameterStateChanged;
    }

    Changes changes;
};

/// An editor that only takes notes. It is registered for as long as it lives.
class EditorLog final : public EditorInterface {
public:
    explicit EditorLog(ParamManager& manager) : params(manager) { params.setEditor(this); }
    ~EditorLog() { params.setEditor(nullptr); }

    std::vector<EditorEvent> takeEvents() {
        params.drainHandOff();
        return std::exchange(events, {});
    }

    std::map<HostParam, int> shownValues;
    std::optional<bool> customAreaOpen;
    std::optional<CustomTab> page;
    bool isBusy = false;
    int overdubLampStops = 0;

private:
    void postEvent(const EditorEvent& event) override { events.push_back(event); }

    std::optional<int> getShownHostValue(HostParam param) const override {
        return shownValues.contains(param) ? std::optional(shownValues.at(param)) : std::nullopt;
    }

    void animateCustomArea(bool open) override { customAreaOpen = open; }
    bool acceptsCustomAreaToggle() const override { return !isBusy; }
    void customAreaTabChanged(CustomTab tab) override { page = tab; }
    void updateSkinAndRepaint(bool) override {}
    void stopOverdubLampTimer() override { ++overdubLampStops; }

    ParamManager& params;
    std::vector<EditorEvent> events;
};

inline EditorEvent hostEvent(HostParam param, int value, EditorEventCode code = NOTIFY_HOST_PARAM) {
    return {code, static_cast<int>(param), value};
}

inline EditorEvent internalEvent(InternalParam param, int value) {
    return {NOTIFY_INTERNAL_PARAM, static_cast<int>(param), value};
}

inline void PrintTo(HostParam param, std::ostream* out) {
    *out << specOf(param).id;
}

inline void PrintTo(const EditorEvent& event, std::ostream* out) {
    *out << "{code " << event.code - NOTIFY_HOST_PARAM + 1 << ", index " << event.index << ", value " << event.value
         << ", \"" << event.text.view() << "\"}";
}

/// A processor in a host of its own, stopped at beat 0 and 120 BPM. The message loop never turns by itself: a test
/// calls `deliver` and `timerCallback`.
class CoreRig : private juce::AudioPlayHead {
public:
    explicit CoreRig(double rate = testRate, int samplesPerBlock = 64) : sampleRate(rate), blockSize(samplesPerBlock) {
        processor.addListener(&host);
        processor.setPlayHead(this);
        processor.prepareToPlay(sampleRate, blockSize);
    }

    /// As the host's automation does.
    void automate(HostParam param, int value) { params.setHostParameter(param, specOf(param).normalise(value)); }

    /// Turns the message loop, and gives what the host has heard since the last turn.
    HostLog::Changes deliver() {
        params.deliverPostedChanges();
        return host.takeChanges();
    }

    int word(CommandWord which) { return params.getControlBlock().get(which); }

    /// Feeds both channels block by block, and returns the left.
    Signal process(Signal left) {
        Signal right = left;
        for (int start = 0; start < std::ssize(left); start += blockSize)
            processBlock(&left[start], &right[start], std::min<int>(blockSize, std::ssize(left) - start));
        return left;
    }

    void processBlock(float* left, float* right, int length) {
        float* channels[] = {left, right};
        juce::AudioBuffer<float> buffer(channels, processor.getTotalNumInputChannels(), length);
        processor.processBlock(buffer, midi);
        if (playing && position)
            *position += length / sampleRate * bpm.value_or(120.0) / 60.0;
    }

    void runFrames(int count) { process(silence(count * frameSize)); }

    juce::MemoryBlock save() {
        juce::MemoryBlock chunk;
        processor.getStateInformation(chunk);
        return chunk;
    }

    void restore(const juce::MemoryBlock& chunk) {
        processor.setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    }

    const double sampleRate;
    int blockSize;
    bool playing = false;
    std::optional<double> bpm = 120.0, position = 0.0;

    HostLog host;
    PluginProcessor processor;
    ParamManager& params = processor.getParamManager();

private:
    juce::Optional<PositionInfo> getPosition() const override {
        PositionInfo info;
        info.setIsPlaying(playing);
        if (bpm)
            info.setBpm(*bpm);
        if (position)
            info.setPpqPosition(*position);
        return info;
    }

    juce::MidiBuffer midi;
};
