#pragma once

#include "hardware/Report.h"
#include "tests/host/HostRig.h"
#include "tests/support/SimulatedUnit.h"

#include <gmock/gmock.h>

/// Waits until the plug-in has greeted and claimed the unit for the `nth` time and keeps it alive. Then presses and
/// releases the Roll pad, which the host must see as one whole gesture.
inline void expectToPlayUnit(HostedPlugin& plugin, const SimulatedUnit& unit, int nth = 1) {
    const int keepAlives = unit.countCommand(CMD_KEEP_ALIVE);
    ASSERT_TRUE(plugin.idleUntil([&] { return unit.countCommand(CMD_KEEP_ALIVE) > keepAlives; }));
    EXPECT_GE(unit.countCommand(CMD_HELLO), nth);
    EXPECT_GE(unit.countCommand(CMD_CLAIM), nth);

    constexpr int rollPad = 8;
    const int roll = plugin.parameterIndex("RytmRoll");
    std::vector<HostEvent> events;
    const auto hostHears = [&](HostEvent::Kind kind) {
        return plugin.idleUntil([&] {
            std::ranges::copy(plugin.takeEvents(), std::back_inserter(events));
            return !events.empty() && events.back().kind == kind;
        });
    };
    unit.setControl(rollPad, 1);
    ASSERT_TRUE(hostHears(HostEvent::automate));
    unit.setControl(rollPad, 0);
    ASSERT_TRUE(hostHears(HostEvent::endGesture));

    // The release repeats the latched value.
    const HostEvent on{HostEvent::automate, roll, 1.0f};
    EXPECT_THAT(events, testing::ElementsAre(HostEvent{HostEvent::beginGesture, roll}, on, on,
                                             HostEvent{HostEvent::endGesture, roll}));
    EXPECT_EQ(plugin.parameter(roll), 1.0f);
}

/// To the system and to the instance counter a copy is another plug-in file, with static data of its own.
inline std::filesystem::path copyOfPlugin(const std::filesystem::path& copy) {
    std::filesystem::copy_file(pluginFile(), copy);
    return copy;
}
