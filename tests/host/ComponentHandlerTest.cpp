// What the VST3 file asks of its host's component handler, in a host that gives no run loop: the host's destructor
// fails on any call from a thread other than the host's, or after the handler has been taken away.

#include "tests/host/HostRig.h"
#include "tools/host/HostedVst3Plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

// IComponentHandler's restart flag, as a number: the host reads the same declarations as the plug-in, so their name
// would agree with any wrong number.
constexpr int latencyChanged = 1 << 3;

bool tellsOfANewDelay(int restartFlags) {
    return (restartFlags & latencyChanged) != 0;
}

/// A host learns the delay by asking after each activation, and is told of each new one as it activates, on its own
/// thread: 32 samples at 48 kHz, 56 at 44.1 kHz, 107 at 96 kHz.
TEST(Vst3File, TellsItsHostOfEachNewDelayOnTheHostsOwnThreadAndOnlyWhileItHoldsTheHandler) {
    const auto session = [] {
        HostedVst3Plugin plugin(ORDALIX_VST3_BUNDLE);
        for (const auto& [rate, delay] : {std::pair{48000.0, 32}, {44100.0, 56}, {96000.0, 107}, {48000.0, 32}}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz");
            plugin.start({.sampleRate = rate});
            EXPECT_EQ(plugin.latency(), delay);
            EXPECT_THAT(plugin.takeRestarts(), testing::Contains(testing::Truly(tellsOfANewDelay)));
            plugin.process(bothChannels(silence(static_cast<int>(rate / 10))));
        }

        // Activated again at the same rate, the delay stays, and the host need not restart anything for it.
        plugin.start({.sampleRate = 48000.0});
        EXPECT_THAT(plugin.takeRestarts(), testing::Each(testing::Not(testing::Truly(tellsOfANewDelay))));
    };
    EXPECT_NO_THROW(session());  // the host's destructor throws on a stray call
}

/// Loaded, activated once and let go at once: what the activation set going must not reach the handler afterwards.
TEST(Vst3File, CallsNoHandlerOnceItsHostHasLetGo) {
    for (const double rate : {48000.0, 44100.0, 96000.0}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        EXPECT_NO_THROW(HostedVst3Plugin(ORDALIX_VST3_BUNDLE).start({.sampleRate = rate}));
    }
}

/// Following the host's tempo, with no run loop to tell it of the edit on its own thread, the plug-in gives the new
/// value out as it processes: 128 BPM, as InternalBpm stores it (BPM × 100, from 4000 to 99999).
TEST(Vst3File, GivesTheFollowedTempoOutAsItProcesses) {
    const auto session = [] {
        HostedVst3Plugin plugin(ORDALIX_VST3_BUNDLE);
        std::uint32_t tempo = 0;
        for (const Vst3Parameter& parameter : plugin.parameters())
            if (parameter.title == "InternalBpm")
                tempo = parameter.id;
        plugin.start();
        plugin.tempo = 128.0;

        std::optional<double> given;
        EXPECT_TRUE(plugin.idleUntil([&] {
            plugin.process(bothChannels(silence(64)));
            for (const auto& [id, value] : plugin.takeOutputs())
                if (id == tempo)
                    given = value;
            return given.has_value();
        }));
        EXPECT_FLOAT_EQ(static_cast<float>(given.value_or(0.0)), (12800.0f - 4000.0f) / 95999.0f);
    };
    EXPECT_NO_THROW(session());
}

}  // namespace
