// What each file tells its host of the parameters' steps. Every value is an integer from the parameter's minimum to its
// maximum, and a host that knows their steps offers those and nothing in between.

#include "tests/host/HostRig.h"
#include "tools/host/HostedVst3Plugin.h"

#include <gtest/gtest.h>

namespace {

/// A button is a switch, one step; any other parameter has a step from each integer to the next, its maximum less its
/// minimum: InternalBpm runs from 4000 to 99999 (BPM × 100), the knobs from 0 to 255, Overdub from 0 to 6, AddFxBeat
/// from 1 to 6 and RlsFxSelect from 1 to 3. Last comes the bypass switch that JUCE gives a VST3 plug-in.
TEST(Vst3File, DeclaresTheStepsOfEveryParameter) {
    // clang-format off
    const std::vector<std::pair<std::string, int>> expected = {
        {"Auto", 1}, {"InternalBpm", 95999}, {"SignalFlow", 1},
        {"RytmRoll", 1}, {"RytmTrans", 1}, {"RytmAdd", 1}, {"RytmRevDelay", 1}, {"RytmOffset", 1},
        {"RytmKick", 1}, {"RytmSnare", 1}, {"RytmClap", 1}, {"RytmHihat", 1}, {"RytmCymbal", 1},
        {"RytmKnobRot", 255}, {"RytmKnobPush", 255}, {"Overdub", 6},
        {"ScnMod", 1}, {"ScnEcho", 1}, {"ScnNoise", 1}, {"ScnSpiralUp", 1}, {"ScnReverbUp", 1},
        {"ScnHpf", 1}, {"ScnLpf", 1}, {"ScnZip", 1}, {"ScnSpiralDown", 1}, {"ScnReverbDown", 1},
        {"ScnKnobRot", 255}, {"ScnKnobPush", 255}, {"AddFxBeat", 5}, {"AddFxOn", 1},
        {"RlsFxSelect", 2}, {"RlsOn", 1}, {"Bypass", 1}};
    // clang-format on
    const HostedVst3Plugin plugin(ORDALIX_VST3_BUNDLE);
    const std::vector<Vst3Parameter> parameters = plugin.parameters();
    ASSERT_EQ(parameters.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& [title, steps] = expected[index];
        EXPECT_EQ(parameters[index].title, title);
        EXPECT_EQ(parameters[index].stepCount, steps) << title;
        EXPECT_TRUE(parameters[index].automatable) << title;
    }
}

/// The VST 2.4 file tells its host of no steps, and takes a value between two steps as it always has: to the nearer
/// integer, half a step rounding up.
TEST(PluginFile, DescribesNoStepsAndRoundsAnyValueInBetween) {
    // The comments give the value before it is rounded.
    const struct {
        const char* name;
        float normalised;
        float stored;
        const char* text;
    } cases[] = {
        {"RytmRoll", 0.49f, 0.0f, "OFF"},
        {"RytmRoll", 0.5f, 1.0f, "ON"},
        {"Auto", 0.3f, 0.0f, "OFF"},
        {"SignalFlow", 0.6f, 1.0f, "100%"},
        {"SignalFlow", 0.4f, 0.0f, "0%"},
        {"RytmKnobRot", 0.31f, 79.0f / 255.0f, "30%"},                  // 79.05
        {"ScnKnobPush", 0.999f, 1.0f, "100%"},                          // 254.745
        {"Overdub", 0.3f, 2.0f / 6.0f, "33%"},                          // 1.8
        {"InternalBpm", 0.3f, (32800.0f - 4000.0f) / 95999.0f, "30%"},  // 32799.7
        {"AddFxBeat", 0.75f, 4.0f / 5.0f, "80%"},                       // 4.75
        {"RlsFxSelect", 0.2f, 0.0f, "0%"},                              // 1.4
        {"RlsFxSelect", 0.3f, 0.5f, "50%"},                             // 1.6
    };
    HostRig plugin;
    for (int index = 0; index < plugin.parameterCount(); ++index) {
        EXPECT_FALSE(plugin.describesParameter(index)) << plugin.parameterName(index);
        EXPECT_TRUE(plugin.parameterAutomatable(index)) << plugin.parameterName(index);
    }
    for (const auto& [name, normalised, stored, text] : cases) {
        SCOPED_TRACE(testing::Message() << name << " at " << normalised);
        plugin.setParameter(name, normalised);
        EXPECT_FLOAT_EQ(plugin.parameter(name), stored);
        EXPECT_EQ(plugin.parameterText(plugin.parameterIndex(name)), text);
    }
}

}  // namespace
