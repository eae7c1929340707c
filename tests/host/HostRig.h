#pragma once

#include "tests/support/Signals.h"
#include "tools/host/HostedPlugin.h"

/// The built VST 2.4 file.
std::filesystem::path pluginFile();

/// The same signal on both channels.
inline Audio bothChannels(const Signal& signal) {
    return {signal, signal};
}

/// An instance of the built plug-in, started and past the frames that it passes through unprocessed. Its transport
/// plays at 120 BPM from the first beat.
class HostRig : public HostedPlugin {
public:
    explicit HostRig(const AudioSetup& setup = {}) : HostedPlugin(pluginFile()) {
        start(setup);
        process(bothChannels(silence(static_cast<int>(setup.sampleRate / 10))));
        transport->position = 0.0;
    }
};
