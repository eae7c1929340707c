/*
 * Strains the editor's lifetime: one test opens and closes it while other threads process audio
 * and automate parameters, the other runs the standalone program under a script and reads the
 * state it saved. In both, the final state is checked only once nothing else is running.
 */
#include "tests/support/LibraryFolder.h"
#include "tests/support/TimeLimits.h"
#include "tests/ui/EditorRig.h"

#include <random>
#include <thread>

TEST(EditorLife, OpensAndClosesConcurrentlyWithAudioAndAutomation) {
    EditorRig rig;
    EditorRig neighbour;  // shares the look-and-feel and the images
    rig.playing = true;
    std::atomic<int> blocks = 0;

    std::jthread audio([&](std::stop_token stop) {
        for (const Signal block(64, 0.5f); !stop.stop_requested(); ++blocks)
            rig.process(block);
    });
    std::jthread automation([&](std::stop_token stop) {
        for (std::minstd_rand random; !stop.stop_requested();
             std::this_thread::sleep_for(std::chrono::microseconds(200)))
            rig.params.setHostParameter(allHostParams[random() % allHostParams.size()],
                                        std::uniform_real_distribution<float>()(random));
    });

    for (int round = 0; round < 20; ++round) {
        rig.open();
        rig.params.setCustomAreaOpen(round % 2 == 0);
        // The target is captured once, before the wait, so every round sees more than 20 further
        // blocks while its editor is open.
        ASSERT_TRUE(rig.waitUntil([&, until = blocks + 20] { return blocks > until; }));
        rig.advance(100);
        render(*rig.editor);
        rig.params.drainHandOff();  // so that events are still queued when it closes
        (round % 3 == 0 ? neighbour : rig).open();
    }
    // Assigning an empty jthread asks the old one to stop and joins it. Without this the
    // parameters could change between the two sides of the comparisons below.
    automation = {};
    audio = {};

    rig.settle();
    EXPECT_EQ(rig.find<juce::Slider>("RtmKnob").getValue(), rig.params.getHostValue(HostParam::RytmKnobRot));
    EXPECT_EQ(rig.isLit("BtnAuto"), rig.params.isOn(HostParam::Auto));
    // Automated values must not be sent back to the host as if the user had made them.
    EXPECT_THAT(rig.host.takeChanges(), testing::IsEmpty());
}

/// The program saves its state as it quits, which tells what the pointer achieved.
TEST(EditorLife, TheStandaloneWindowFollowsARealPointer) {
    const LibraryFolder scratch;
    // Must be set before the program starts, so that it writes its settings into the scratch
    // folder.
    const ScopedVariable home("HOME", scratch.dataHome);
    constexpr int limit = 300;  // seconds; the script waits up to two minutes for any one thing
    ASSERT_EQ(
        std::system(withTimeLimit(limit, "'" ORDALIX_STANDALONE_SCRIPT "' '" ORDALIX_STANDALONE_FILE "'").c_str()), 0);

    const juce::PropertiesFile settings(juce::File((scratch.dataHome / ".config/Ordalix Plug-in.settings").string()),
                                        {});
    juce::MemoryBlock chunk;
    ASSERT_TRUE(chunk.fromBase64Encoding(settings.getValue("filterState")));
    CoreRig saved;
    saved.restore(chunk);

    EXPECT_TRUE(saved.params.isOn(HostParam::ScnEcho));
    EXPECT_EQ(saved.params.getHostValue(HostParam::RytmKnobRot), 100);
    EXPECT_EQ(saved.params.getHostValue(HostParam::RytmKnobPush), 30);
    EXPECT_TRUE(saved.params.isCustomAreaOpen());
    EXPECT_EQ(saved.params.getCustomTab(), CustomTab::scene);
    EXPECT_EQ(saved.params.getInternalValue(InternalParam::ScnNoiseCustom), 4);
}
