#include "tests/core/UnitRig.h"

#include <random>

namespace {

using enum HostParam;
using enum InternalParam;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr EditorEvent canBeLinked{NOTIFY_LINK_STATE, -1, 1}, cannotBeLinked{NOTIFY_LINK_STATE, -1, 0};

struct Linking : testing::Test, UnitBench {
    /// Hellos, claims and keep-alives so far.
    std::vector<int> commands() const {
        return {unit.countCommand(CMD_HELLO), unit.countCommand(CMD_CLAIM), unit.countCommand(CMD_KEEP_ALIVE)};
    }
};

TEST_F(Linking, GreetsClaimsAndKeepsAliveUntilTheUserUnlinks) {
    Instance instance;
    EXPECT_EQ(instance.link(), 2);
    wait(3000);
    EXPECT_THAT(commands(), ElementsAre(1, 1, 30));
    EXPECT_EQ(unit.countCommand(CMD_INFO), 0);
    EXPECT_THAT(instance.editor.takeEvents(), ElementsAre(internalEvent(Link, 3)));

    instance.params.setLinkMode(LinkMode::available);
    wait(3000);
    EXPECT_THAT(commands(), ElementsAre(1, 1, 30));
    std::vector<EditorEvent> expected;
    for (int control = 2; control <= 43; ++control)
        expected.push_back({NOTIFY_HARDWARE_CONTROL, control, 0});
    expected.insert(expected.end(), {internalEvent(Disp7Seg, 0), internalEvent(Link, 1), canBeLinked});
    EXPECT_EQ(instance.editor.takeEvents(), expected);
}

TEST_F(Linking, GivesUpOnASilentUnitAfterASecond) {
    Instance first;
    wait(0);
    unit.setSilent(true);
    Instance second;
    wait(999);
    EXPECT_EQ(first.link(), 3);
    EXPECT_EQ(second.link(), 2);
    wait(5000);
    EXPECT_THAT(commands(), ElementsAre(1, 1 + 5, testing::Le(10)));
    for (Instance* instance : {&first, &second}) {
        EXPECT_EQ(instance->link(), 1);
        EXPECT_THAT(instance->takeEvents(NOTIFY_LINK_STATE), ElementsAre(cannotBeLinked));
    }

    Instance third;  // has to greet again, with all its tries
    wait(5000);
    EXPECT_THAT(commands(), ElementsAre(1 + 5, 1 + 5, testing::_));
    EXPECT_EQ(third.link(), 1);
}

TEST_F(Linking, AUnitThatComesBackIsGreetedAndOfferedButNotClaimed) {
    Instance instance;
    wait(0);
    unit.unplug();
    wait(1000);
    EXPECT_EQ(instance.link(), 1);
    EXPECT_FALSE(OrdalixHid::deviceReady);

    unit.plugIn();
    wait(1000);
    EXPECT_THAT(commands(), ElementsAre(2, 1, 0));
    EXPECT_THAT(instance.takeEvents(NOTIFY_LINK_STATE), ElementsAre(cannotBeLinked, canBeLinked));

    instance.params.setLinkMode(LinkMode::claim);
    wait(100);
    click(rollKey);
    EXPECT_THAT(commands(), ElementsAre(2, 2, 1));
    EXPECT_EQ(instance.valueOf(RytmRoll), 1);
}

TEST_F(Linking, AUnitThatIsNotReadyIsGreetedAgainByTheNextInstance) {
    unit.setReady(false);
    Instance first;
    wait(2000);
    EXPECT_THAT(commands(), ElementsAre(1, 1, 20));
    EXPECT_FALSE(OrdalixHid::deviceReady);

    first.editor.takeEvents();
    first.params.startHandshake();
    wait(2000);
    EXPECT_THAT(commands(), ElementsAre(2, 1, 40)) << "a hello reply changes nothing while linked";
    EXPECT_THAT(first.editor.takeEvents(), IsEmpty());

    Instance second;
    EXPECT_EQ(unit.countCommand(CMD_HELLO), 3);
}

TEST_F(Linking, AnEchoThatIsNoLongerWantedUnlinks) {
    Instance instance;
    wait(0);
    instance.params.setLinkMode(LinkMode::claim);
    instance.params.setLinkMode(LinkMode::available);
    wait(2000);
    EXPECT_EQ(instance.link(), 1);
    EXPECT_THAT(commands(), ElementsAre(1, 2, 0));
    EXPECT_THAT(instance.takeEvents(NOTIFY_LINK_STATE), ElementsAre(canBeLinked, cannotBeLinked));
}

TEST_F(Linking, OnlyTheLastInstanceToClaimActs) {
    Instance first, second;  // both are waiting when the hello is answered
    wait(0);
    click(flowKey);
    press(rollKey);
    EXPECT_EQ(first.link(), 1);
    EXPECT_EQ(second.link(), 3);
    EXPECT_THAT(first.deliver(), IsEmpty());
    EXPECT_EQ(second.valueOf(RytmRoll), 1);

    // The pad that is still down is not replayed.
    first.params.setLinkMode(LinkMode::claim);
    wait(1000);
    second.deliver();
    click(echoKey);
    EXPECT_EQ(second.link(), 1);
    EXPECT_THAT(first.deliver(), ElementsAre(std::pair(ScnEcho, 1)));
    EXPECT_THAT(second.deliver(), IsEmpty());
    EXPECT_THAT(commands(), ElementsAre(1, 2, 10));
}

TEST_F(Linking, WithoutTheCounterItTriesAgainEverySecondAndAHalf) {
    const auto aside = libraries.dataHome / "aside";
    std::filesystem::rename(libraries.counterLibrary, aside);
    Instance instance;
    wait(1500);
    std::filesystem::rename(aside, libraries.counterLibrary);
    wait(1499);
    EXPECT_EQ(instance.link(), 2);
    wait(1);
    EXPECT_EQ(instance.link(), 3);
    wait(3000);
    EXPECT_THAT(commands(), ElementsAre(1, 1, 30));
}

TEST_F(Linking, HardwareThatIsSwitchedOffCountsAsAbsentUntilItArrivesAgain) {
    Instance instance;
    wait(0);
    instance.params.setHardwareEnabled(false);
    click(rollKey);
    instance.params.setHardwareEnabled(true);
    wait(1000);
    EXPECT_EQ(instance.link(), 1);
    EXPECT_EQ(instance.valueOf(RytmRoll), 0);
    EXPECT_FALSE(instance.params.isUnitPresent());

    unit.unplug();
    unit.plugIn();
    wait(0);
    EXPECT_THAT(instance.takeEvents(NOTIFY_LINK_STATE), ElementsAre(cannotBeLinked, cannotBeLinked, canBeLinked));
}

TEST(LeavingTheLink, LetsGoOfEveryButtonThatIsHeld) {
    const std::pair<const char*, std::function<void(UnitRig&)>> ways[] = {
        {"unplugged", [](UnitRig& rig) { rig.unit.unplug(); }},
        {"device error", [](UnitRig& rig) { rig.unit.reportError(); }},
        {"link button", [](UnitRig& rig) { rig.params.setLinkMode(LinkMode::available); }},
        {"switched off", [](UnitRig& rig) { rig.params.setHardwareEnabled(false); }},
        {"claimed by another",
         [](UnitRig& rig) {
             const Instance other;
             rig.wait(0);
         }},
        {"restored from a project that was not linked",
         [](UnitRig& rig) {
             constexpr int linkAt = 144;  // bytes into the chunk
             constexpr float unlinked = 0.0f;
             juce::MemoryBlock chunk = rig.save();
             chunk.copyFrom(&unlinked, linkAt, sizeof unlinked);
             rig.restore(chunk);
             rig.runFrames(2);
             rig.letGo(plusKey);
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        UnitRig rig;
        for (const int control : {releaseKey, flowKey, plusKey, noiseUpKey, kickKey})
            rig.press(control);
        rig.wait(100);
        leave(rig);
        rig.wait(3000);

        EXPECT_NE(rig.link(), 3);
        EXPECT_EQ(rig.valueOf(RlsOn), 0);
        EXPECT_EQ(rig.valueOf(SignalFlow), 0);
        EXPECT_EQ(rig.valueOf(Nudge), 4 * 25);
        EXPECT_FALSE(rig.params.isTimerRunning(TIMER_NOISE_VOLUME_UP));
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
        EXPECT_THAT(rig.editor.takeEvents(), Contains(EditorEvent{NOTIFY_HARDWARE_CONTROL, kickKey, 0}));
    }
}

TEST(LeavingTheLink, AProjectThatWasSavedLinkedClaimsTheUnitAgainIfItIsThere) {
    UnitRig rig;
    const juce::MemoryBlock linked = rig.save();
    rig.restore(linked);
    EXPECT_EQ(rig.link(), 2);
    rig.wait(100);
    EXPECT_EQ(rig.link(), 3);

    rig.unit.unplug();
    rig.wait(0);
    rig.restore(linked);
    rig.wait(100);
    EXPECT_EQ(rig.link(), 1);
}

TEST(RandomReports, LeaveValuesInRangeGesturesBalancedAndNothingRepeating) {
    UnitRig rig;
    std::mt19937 random(6);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };

    HidReport controls{0x10};
    for (int step = 0; step < 6000; ++step) {
        if (below(10) > 0) {
            for (int moved = below(4); moved >= 0; --moved)
                controls[2 + below(62)] = below(3) == 0 ? below(256) : 0;
            rig.unit.sendReport(controls.data(), 64, false);
        } else {
            constexpr HidReport starts[] = {
                {0x10}, {0x18, 0, 0, 1, 4}, {0x18, 0, 0, 2, 1}, {0x18, 0, 0, 3, 32}, {0xF7}};
            HidReport noise;
            std::ranges::generate(noise, [&] { return below(256); });
            std::copy_n(starts[below(5)].begin(), below(7), noise.begin());
            rig.unit.sendReport(noise.data(), below(2) == 0 ? 64 : below(100) - 20, below(2));
        }
        rig.wait(below(60));
        rig.runFrames(2);
        if (!rig.params.isLinked())
            rig.params.setLinkMode(LinkMode::claim);
        rig.wait(0);

        for (const HostParam param : allHostParams)
            ASSERT_TRUE(specOf(param).contains(rig.valueOf(param))) << specOf(param).id << " at step " << step;
    }
    EXPECT_GT(rig.host.gesturesBegun, 1000);

    rig.letGo(rollKey);  // the unit's own controls, all at rest
    rig.wait(3000);
    EXPECT_THAT(rig.host.openGestures, IsEmpty());
    rig.editor.takeEvents();
    rig.wait(3000);
    EXPECT_THAT(rig.editor.takeEvents(), IsEmpty());
}

}  // namespace
