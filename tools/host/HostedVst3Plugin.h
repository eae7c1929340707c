#pragma once

#include "tools/host/HostedPlugin.h"

/// What the edit controller tells its host of one parameter.
struct Vst3Parameter {
    std::uint32_t id;
    std::string title;
    int stepCount;  // 0: continuous; 1: a switch; otherwise one fewer than the values
    bool automatable;
};

/// A value of a parameter that the processor gave out as it processed a block.
struct Vst3Output {
    std::uint32_t id;
    double value;  // normalised
};

/// One instance of the audio effect in a VST3 bundle, with as much of a host around it as tests need: its component and
/// edit controller connected to each other, stereo or mono buses, audio in blocks and the editor in a `HostWindow`. All
/// belongs to the thread that made the instance, which is also the thread of the host's run loop: `idle` serves what
/// the plug-in has registered there, for every instance in the process. Failures throw `std::runtime_error`; so does
/// the destructor when the plug-in has called the host's component handler from another thread or after it was taken
/// away.
class HostedVst3Plugin {
public:
    /// Takes the folder `<name>.vst3`. The instance is inactive until `start`.
    explicit HostedVst3Plugin(const std::filesystem::path& bundle);
    /// Throws when the plug-in fails to close down, or has made a stray call.
    ~HostedVst3Plugin() noexcept(false);

    HostedVst3Plugin(const HostedVst3Plugin&) = delete;
    HostedVst3Plugin& operator=(const HostedVst3Plugin&) = delete;

    /// Deactivates if need be, sets up the processing and activates.
    void start(const AudioSetup& = {});
    void suspend();
    const AudioSetup& setup() const { return audioSetup; }
    int latency() const;  // samples, as the plug-in answers when asked
    /// The flags of the restarts that the plug-in asked of the host since the last call, oldest first.
    std::vector<int> takeRestarts();
    /// The edits that the plug-in told the host of since the last call, oldest first, each with its parameter's id.
    std::vector<HostEvent> takeEdits();

    /// One block of at most the announced size, in place. In mono the right channel is left alone.
    void processBlock(std::span<float> left, std::span<float> right);
    /// Cuts the audio into blocks of the announced size; the last may be shorter.
    Audio process(Audio);
    /// The values that the processor gave out since the last call, the last of each parameter in each block.
    std::vector<Vst3Output> takeOutputs();

    /// Told to the plug-in with every block, which plays on from the first beat.
    double tempo = 120.0;  // BPM

    /// In the controller's order.
    std::vector<Vst3Parameter> parameters() const;

    void openEditor();
    void closeEditor();
    EditorSize editorSize() const;
    std::uintptr_t editorWindow() const { return window.value().handle(); }

    /// Gives the run loop one turn: the handlers of the descriptors that are ready, and the timers that are due.
    void idle();
    void idleFor(std::chrono::milliseconds);
    /// False when the time runs out first.
    bool idleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    struct Vst3;  // keeps the VST3 declarations out of this header

    SharedLibrary library;
    std::unique_ptr<Vst3> vst3;
    AudioSetup audioSetup;
    bool active = false;
    double samplesPlayed = 0.0;
    std::optional<HostWindow> window;
};
