#pragma once

#include "tools/host/Audio.h"
#include "tools/host/HostWindow.h"
#include "tools/host/SharedLibrary.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using Chunk = std::vector<std::uint8_t>;

struct PluginIdentity {
    std::string name, vendor;
    int uniqueId, version, vstVersion;
    int inputs, outputs;
    bool hasEditor, receivesMidi;
};

struct AudioSetup {
    double sampleRate = 48000.0;
    int blockSize = 64;
    int channels = 2;
};

/// What the host says about its time line. An empty value is withheld from the plug-in.
struct Transport {
    std::optional<double> tempo = 120.0;   // BPM
    std::optional<double> position = 0.0;  // beats; moves on with every block while playing
    bool playing = true;
    /// On the time line, in samples; moves on with every block while playing. Empty: where the position lies at the
    /// tempo, as if it had held from the top.
    std::optional<double> samples;
};

/// Something that the plug-in asked the host to record.
struct HostEvent {
    enum Kind { beginGesture, automate, endGesture };

    Kind kind;
    int parameter;
    float value = 0.0f;

    bool operator==(const HostEvent&) const = default;
};

struct EditorSize {
    int width, height;

    bool operator==(const EditorSize&) const = default;
};

/// One instance of a VST 2.4 plug-in, with as much of a host around it as tests and benchmarks need. As in a real host,
/// one thread may process audio while others work parameters and chunks; the editor and `idle` belong to the thread
/// that made the instance. Failures throw `std::runtime_error`.
class HostedPlugin {
public:
    /// The instance is suspended until `start`.
    explicit HostedPlugin(const std::filesystem::path& file);
    ~HostedPlugin();

    PluginIdentity identity() const;

    /// Suspends if need be, announces the setup and resumes.
    void start(const AudioSetup& = {});
    void suspend();
    void resume();
    void setBypassed(bool);
    int tailLength() const;  // samples
    int latency() const;     // samples, as the plug-in last said
    const AudioSetup& setup() const { return audioSetup; }

    /// One block of any length, in place and without allocating. In mono the right channel is left alone.
    void processBlock(std::span<float> left, std::span<float> right);
    /// Cuts the audio into blocks of the announced size; the last may be shorter.
    Audio process(Audio);

    int parameterCount() const;
    int parameterIndex(std::string_view name) const;
    std::string parameterName(int index) const;
    std::string parameterText(int index) const;
    bool parameterAutomatable(int index) const;
    /// Whether the plug-in fills in a host's record of the parameter's range and steps.
    bool describesParameter(int index) const;
    float parameter(int index) const;
    float parameter(std::string_view name) const { return parameter(parameterIndex(name)); }
    void setParameter(int index, float normalised);
    void setParameter(std::string_view name, float normalised) { setParameter(parameterIndex(name), normalised); }

    Chunk chunk() const;
    void setChunk(std::span<const std::uint8_t>);

    /// The events since the last call, oldest first.
    std::vector<HostEvent> takeEvents();
    /// The opcodes of the plug-in's calls to the host since the last call, each once, in the order first heard. The
    /// calls that a plug-in makes while it is being made count as its own.
    std::vector<int> takeHostCalls();

    void openEditor();
    void closeEditor();
    EditorSize editorSize() const;
    std::uintptr_t editorWindow() const { return window->handle(); }

    /// Gives the plug-in's timers, messages and editor one turn. On Linux they run by themselves while no editor is
    /// open.
    void idle();
    void idleFor(std::chrono::milliseconds);
    /// False when the time runs out first.
    bool idleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

    /// Belongs to the thread that processes audio. Empty: the host has no time line at all.
    std::optional<Transport> transport = Transport{};

private:
    struct Vst;  // keeps the VST declarations out of this header

    std::intptr_t dispatch(int opcode, int index = 0, std::intptr_t value = 0, void* data = nullptr,
                           float option = 0.0f) const;
    std::string askForText(int opcode, int index = 0) const;
    bool arrangeSpeakers(int channels);
    void advanceTransport(int samples);
    void record(const HostEvent&);
    void hear(int opcode);

    SharedLibrary library;
    std::unique_ptr<Vst> vst;
    std::vector<std::string> parameterNames;
    AudioSetup audioSetup;
    bool running = false;
    std::optional<HostWindow> window;

    std::mutex eventLock;  // for both records below
    std::vector<HostEvent> events;
    std::vector<int> hostCalls;
};
