#include "core/UnitControl.h"
#include "tests/host/HeapWatch.h"
#include "tests/host/RandomPerformance.h"
#include "tests/support/LibraryFolder.h"
#include "tests/support/SimulatedUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

int fromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : otherwise;
}

/// Does one thing again and again on a thread of its own, until it is destroyed.
std::jthread repeatedly(std::function<void()> action) {
    return std::jthread([action = std::move(action)](std::stop_token stop) {
        while (!stop.stop_requested()) {
            action();
            std::this_thread::sleep_for(200us);
        }
    });
}

TEST(Steadiness, TheHeapWatchSeesIntoThePlugIn) {
    HostRig plugin;
    const HeapWatch heap;
    plugin.start({.sampleRate = 44100.0});  // builds the converters
    EXPECT_GT(heap.calls(), 0);
}

// ORDALIX_SOAK_SECONDS and ORDALIX_SOAK_SEED make it a longer or another performance.
TEST(Steadiness, ARandomPerformanceStaysFiniteAndOffTheHeap) {
    const int duration = fromEnvironment("ORDALIX_SOAK_SECONDS", 240);
    HostRig plugin;
    plugin.openEditor();  // so that the audio thread has events to hand off
    RandomPerformance performance(plugin, fromEnvironment("ORDALIX_SOAK_SEED", 1));

    double audible = 0.0, nextIdle = 0.0;
    for (double seconds = 0.0; seconds < duration;) {
        {
            const HeapWatch heap;
            const auto [left, right] = performance.playBlock();
            ASSERT_EQ(heap.calls(), 0) << "at " << seconds << " s";
            ASSERT_TRUE(isFinite(left) && isFinite(right)) << "at " << seconds << " s";

            const double length = static_cast<double>(left.size()) / plugin.setup().sampleRate;
            seconds += length;
            audible += !left.empty() && peak(left) > 0.001f ? length : 0.0;
        }
        performance.interrupt();
        if (seconds > nextIdle) {
            plugin.idle();
            plugin.takeEvents();
            nextIdle = seconds + 1.0;
        }
    }
    EXPECT_GT(audible, 0.5 * duration);
}

/// Half a minute of one fixed performance. `betweenBlocks` runs now and then.
Signal perform(HostedPlugin& plugin, const std::function<void()>& betweenBlocks) {
    RandomPerformance performance(plugin, 7);
    Signal output;
    for (int block = 0; std::ssize(output) < milliseconds(30'000); ++block) {
        const SignalView left = performance.playBlock()[0];
        output.insert(output.end(), left.begin(), left.end());
        if (block % 4000 == 3999)
            performance.saveOrRestore();
        if (block % 100 == 0)
            betweenBlocks();
    }
    return output;
}

TEST(Steadiness, TheSoundDependsNeitherOnTheMessageThreadNorOnOtherInstances) {
    const Signal heldStill = [] {
        HostRig plugin;
        plugin.openEditor();  // messages now wait for the host's idle calls, and none comes
        return perform(plugin, [] {});
    }();
    EXPECT_GT(rms(heldStill), 0.05);

    {
        HostRig plugin;
        plugin.openEditor();
        EXPECT_EQ(largestDifference(perform(plugin, [&] { plugin.idleFor(5ms); }), heldStill), 0.0f);
        EXPECT_FALSE(plugin.takeEvents().empty());
    }

    HostRig plugin, neighbour;
    RandomPerformance otherPerformance(neighbour, 8);
    const std::jthread otherAudio = repeatedly([&] { otherPerformance.playBlock(); });
    EXPECT_EQ(largestDifference(perform(plugin, [] { std::this_thread::sleep_for(5ms); }), heldStill), 0.0f);
}

TEST(Steadiness, AudioAutomationStateUnitAndEditorRunConcurrently) {
    const LibraryFolder libraries;
    const SimulatedUnit unit(libraries.hidLibrary);
    unit.plugIn();

    HostRig plugin;
    constexpr int keepAlive = 4;
    ASSERT_TRUE(plugin.idleUntil([&] { return unit.countCommand(keepAlive) > 0; }));

    RandomPerformance audio(plugin, 1), automation(plugin, 2);
    std::minstd_rand hands;
    std::atomic<bool> finite = true;
    std::atomic<int> blocks = 0;

    // Cut short of its settings, the chunk restores every parameter but leaves the unit linked.
    Chunk parameters = plugin.chunk();
    parameters.resize(256);
    parameters[0] = 252;
    parameters[1] = 0;

    // A host's idle call lasts until the editor has nothing left to paint, which under a sanitizer would be never. So
    // the threads rest when a round overruns. The order is relaxed, since any other could hide a race.
    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::time_point> roundEnd = Clock::time_point::max();
    const auto inEveryRound = [&](auto action) {
        return repeatedly([&roundEnd, action] {
            if (Clock::now() < roundEnd.load(std::memory_order_relaxed))
                action();
        });
    };

    const std::jthread threads[] = {
        inEveryRound([&] {
            finite = finite && isFinite(audio.playBlock()[0]);
            ++blocks;
        }),
        inEveryRound([&] { automation.automate(); }),
        inEveryRound([&] {
            plugin.setChunk(blocks < 3000 ? parameters : plugin.chunk());
            plugin.chunk();
            std::this_thread::sleep_for(10ms);
        }),
        inEveryRound([&] {
            unit.setControl(static_cast<int>(allUnitControls[hands() % allUnitControls.size()]),
                            hands() % 2 * hands() % 256);
            std::this_thread::sleep_for(2ms);
        }),
    };
    for (int round = 0; round < 8 || blocks < 4000; ++round) {
        plugin.openEditor();
        roundEnd.store(Clock::now() + 1s, std::memory_order_relaxed);
        plugin.idleFor(150ms);
        plugin.closeEditor();
        plugin.idleFor(50ms);
    }

    EXPECT_TRUE(finite);
    EXPECT_TRUE(std::ranges::any_of(plugin.takeEvents(), [](const HostEvent& event) {
        return event.kind == HostEvent::automate && event.parameter > static_cast<int>(HostParam::InternalBpm);
    })) << "the unit was never heard";
}

}  // namespace
