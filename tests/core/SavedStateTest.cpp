/*
 * Saves and restores the plug-in's state as a binary chunk and checks its exact bytes, its
 * behaviour when damaged, and what a restore tells the host and the engine. A chunk is a total
 * length followed by the sections host, intr and sett, each with a tag, a byte count and its data.
 * Most damaged chunks here are made by patching or cutting the one from busyChunk, where values
 * are away from their defaults, so a value that was not restored can be told from one that was.
 */
#include "tests/core/CoreRig.h"

namespace {

using enum HostParam;
using enum InternalParam;

// Where things lie in a chunk, in bytes.
constexpr int hostTagAt = 4, hostValuesAt = 12, internalTagAt = 136, internalValuesAt = 144, settingsTagAt = 256;
// The sections follow each other without gaps: 31 host floats take 124 bytes from 12 to 136, 28
// internal ones take 112 from 144 to 256, and ten bytes of settings after an 8-byte header end at
// 274.
constexpr int nudgeAt = internalValuesAt + 4, kickTypeAt = internalValuesAt + 4 * 4, tabAt = 265, chunkSize = 274;

template <typename Value>
juce::MemoryBlock patched(juce::MemoryBlock chunk, int offset, Value value) {
    // As many bytes are overwritten as the value's type has: one for 'H', four for an int or a
    // float. The chunk is a copy, so the caller's stays intact.
    chunk.copyFrom(&value, offset, sizeof value);
    return chunk;
}

juce::MemoryBlock cutTo(juce::MemoryBlock chunk, int size) {
    chunk.setSize(size);
    // The leading total is made to match the new size, so the chunk is not turned down for its
    // total and the restore gets as far as the cut.
    return patched(chunk, 0, size - 4);
}

/// Every parameter and setting away from its default.
juce::MemoryBlock busyChunk() {
    CoreRig rig;
    const auto awayFromDefault = [](const ParamSpec& spec) {
        // The maximum, unless that is the default already, as it is for Auto.
        return spec.defaultValue == spec.maximum ? spec.minimum : spec.maximum;
    };
    for (const HostParam param : allHostParams)
        rig.automate(param, awayFromDefault(specOf(param)));
    for (const InternalParam param : allInternalParams)
        rig.params.setInternalParameter(param, awayFromDefault(specOf(param)), false);
    // Replaces what the loop above gave Link.
    rig.params.setInternalParameter(Link, linkUnlinked, false);
    rig.params.nudgeClock(-399, false);
    rig.params.setCustomAreaOpen(true);
    rig.params.setCustomTab(CustomTab::release);
    rig.params.setHardwareEnabled(false);
    rig.params.setBodyColour(7);
    return rig.save();
}

TEST(SavedState, TheBytesOfANewInstanceAreFixed) {
    juce::MemoryOutputStream expected;
    const auto section = [&expected](const char* tag, std::vector<float> values) {
        expected << tag;
        expected.writeInt(4 * static_cast<int>(values.size()));
        for (const float value : values)
            expected.writeFloat(value);
    };
    // Values are stored as their place in the range: level 0 between -9 and 3 is 9/12. In the same
    // way tempo 12000 is 8000/95999 and kick type 2 of 1 to 6 is 0.2.
    constexpr float drumVolume = 9.0f / 12;
    expected.writeInt(270);
    section(
        "host",
        {1, 8000.0f / 95999, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0.5f});
    section("intr", {0.5f,       0.5f,       0,          drumVolume, 0.2f,      0.2f,  0.2f,     0,    0, drumVolume,
                     drumVolume, drumVolume, drumVolume, drumVolume, 8.0f / 24, 0,     0,        0,    0, 0,
                     0,          0,          0,          0,          0,         0.25f, 2.0f / 7, 0.25f});
    // The length is passed because the text holds zero bytes: four for the tag, four for the count
    // and ten of data.
    expected.write("sett\x0a\0\0\0"
                   "\0"
                   "\0\0\0\0"
                   "\1"
                   "\1\0\0\0",
                   18);

    ASSERT_EQ(expected.getDataSize(), chunkSize);
    EXPECT_EQ(CoreRig().save(), expected.getMemoryBlock());
}

TEST(SavedState, EverythingComesBackAndTwiceEqualsOnce) {
    const juce::MemoryBlock chunk = busyChunk();
    CoreRig rig;
    // The second round restores over a state that is already restored, so anything added up
    // instead of set, such as the nudge, would show.
    for (int time = 0; time < 2; ++time) {
        rig.restore(chunk);
        EXPECT_EQ(rig.save(), chunk);
        EXPECT_EQ(rig.params.getNudgeDisplayValue(), -99);
        // busyChunk had the release held down, but it comes back let go.
        EXPECT_EQ(rig.params.getHostValue(RlsOn), 0);
    }
}

TEST(SavedState, ABadSectionEndsTheRestoreAndABadValueIsSkipped) {
    const juce::MemoryBlock good = busyChunk();
    const struct {
        const char* what;
        juce::MemoryBlock chunk;
        int tempo, kickType, nudge;
        CustomTab tab;
    } cases[] = {
        {"sound", good, 99999, 6, -99, CustomTab::release},
        {"three bytes", juce::MemoryBlock(3, true), 12000, 2, 0, CustomTab::rhythm},
        {"wrong total", patched(good, 0, 269), 12000, 2, 0, CustomTab::rhythm},
        {"wrong first tag", patched(good, hostTagAt, 'H'), 12000, 2, 0, CustomTab::rhythm},
        {"wrong count", patched(good, hostTagAt + 4, 128), 12000, 2, 0, CustomTab::rhythm},
        {"cut in the first section", cutTo(good, internalTagAt - 1), 12000, 2, 0, CustomTab::rhythm},
        {"wrong second tag", patched(good, internalTagAt, 'I'), 99999, 2, 0, CustomTab::rhythm},
        {"cut in the second section", cutTo(good, settingsTagAt - 1), 99999, 2, 0, CustomTab::rhythm},
        {"wrong settings length", patched(good, settingsTagAt + 4, 11), 99999, 6, -99, CustomTab::rhythm},
        {"cut in the settings", cutTo(good, chunkSize - 1), 99999, 6, -99, CustomTab::rhythm},
        {"tempo not a number", patched(good, hostValuesAt + 4, NAN), 12000, 6, -99, CustomTab::release},
        {"type too high", patched(good, kickTypeAt, 1.5f), 99999, 2, -99, CustomTab::release},
        {"type too low", patched(good, kickTypeAt, -0.2f), 99999, 2, -99, CustomTab::release},
        {"nudge beyond a beat", patched(good, nudgeAt, 3e38f), 99999, 6, 0, CustomTab::release},
        {"no such page", patched(good, tabAt, 3), 99999, 6, -99, CustomTab::rhythm},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        CoreRig rig;
        rig.restore(each.chunk);
        EXPECT_EQ(rig.params.getHostValue(InternalBpm), each.tempo);
        EXPECT_EQ(rig.params.getInternalValue(RytmKickCustom), each.kickType);
        EXPECT_EQ(rig.params.getNudgeDisplayValue(), each.nudge);
        EXPECT_EQ(rig.params.getCustomTab(), each.tab);
    }
}

// Neither a restore nor a meter level marks the project as modified, although both change internal
// state.
TEST(SavedState, TheHostLearnsOfANewSettingButNotOfARestoredOne) {
    CoreRig rig;
    rig.restore(busyChunk());
    rig.params.reportLevel(InputPeakMeter, 1.0f);
    rig.deliver();
    EXPECT_FALSE(rig.host.projectModified);

    rig.params.setInternalParameter(RytmKickCustom, 1, true);
    rig.deliver();
    EXPECT_TRUE(rig.host.projectModified);
}

TEST(SavedState, ARestoredPerformanceWaitsForTheTransport) {
    CoreRig saved;
    saved.automate(ScnMod, 1);
    saved.params.setInternalParameter(ScnModCustom, 2, false);
    saved.automate(RytmKick, 1);
    saved.automate(RytmKnobRot, 255);

    CoreRig rig;
    rig.automate(ScnLpf, 1);
    rig.restore(saved.save());
    // The input is silent, so sound could only come from the restored drum pad. The word 0 also
    // shows that the ScnLpf set before the restore is gone.
    EXPECT_EQ(peak(rig.process(silence(milliseconds(1000)))), 0.0f);
    EXPECT_EQ(rig.word(cmdSceneType), 0);

    rig.playing = true;
    EXPECT_GT(peak(rig.process(silence(milliseconds(1000)))), 0.1f);
    EXPECT_EQ(rig.word(cmdSceneType), static_cast<int>(SceneType::modType2));
}

TEST(SavedState, ABypassedBlockEndsTheRestoreToo) {
    CoreRig rig;
    rig.restore(rig.save());
    // The block has two channels and no samples, so the call itself is enough to end the restore.
    juce::AudioBuffer<float> block(2, 0);
    juce::MidiBuffer midi;
    rig.processor.processBlockBypassed(block, midi);

    rig.params.postParameterChange(InternalBpm, 13000, true);
    // Setting a tempo by hand turns Auto off first, and the host hears both changes in this order.
    EXPECT_EQ(rig.deliver(), (HostLog::Changes{{Auto, 0}, {InternalBpm, 13000}}));
}

}  // namespace
