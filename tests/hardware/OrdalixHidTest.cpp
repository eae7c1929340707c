/*
 * Exercises the link to the unit against a simulated unit and a clock that the tests move by hand.
 * A command is written during the call that sends it, while reports and news of the device reach
 * the listeners once messages are delivered, so the tests deliver messages or advance the clock
 * before they look at what a listener noted. The tests cover retries, plugging, filtering of
 * reports, the order of listeners and the end of a link. The result codes seen are 500 for sent,
 * 501 for refused or failed, and 502 with no device or no listener.
 */
#include "tests/hardware/LinkUser.h"
#include "tests/support/JuceEnvironment.h"
#include "tests/support/LibraryFolder.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimulatedUnit.h"

#include <gmock/gmock.h>

#include <climits>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string instanceId = "0123456789abcdef0123456789ABCDEF";

// The ID follows the five header bytes and fills bytes 5 to 36; the fifth header byte of a claim,
// 32, is its length. The report is taken by value, so the caller's stays as it was.
HidReport withInstanceId(HidReport report) {
    std::ranges::copy(instanceId, report.begin() + 5);
    return report;
}

HidReport filledWith(std::uint8_t value) {
    HidReport report;
    report.fill(value);
    return report;
}

// The unit is plugged in before a test body makes its first link. The folder is declared before
// the unit, which is built from a path in it and is destroyed first.
struct SharedLink : testing::Test {
    SharedLink() { unit.plugIn(); }

    HidReport lastWritten() const {
        HidReport report;
        unit.getLastWritten(report.data());
        return report;
    }

    // Delivers the messages as well, so the listeners have heard the report, if it was passed on,
    // by the time this returns.
    void send(const HidReport& report, int length = 64, bool isAnswer = false) {
        unit.sendReport(report.data(), length, isAnswer);
        deliverMessages();
    }

    LibraryFolder libraries;
    SimulatedUnit unit{libraries.hidLibrary};
    ManualClock clock;
};

}  // namespace

TEST_F(SharedLink, SendsTheFourCommandsAndHandsOnTheirAnswers) {
    LinkUser user;
    // The written report is checked before any message is delivered, which shows that sending does
    // not wait for the message loop. The delivery then brings in the answer, so that no command is
    // still under way when the next one is sent.
    const auto expectSent = [&](SendResult result, const HidReport& report) {
        EXPECT_EQ(result, 500);
        EXPECT_EQ(lastWritten(), report);
        deliverMessages();
    };
    expectSent(user.link->sendInfoRequest(), {0x28, 0, 0, 1, 0});
    expectSent(user.link->sendHello(), {0x28, 0, 0, 2, 0});
    expectSent(user.link->sendClaim(instanceId), withInstanceId({0x28, 0, 0, 3, 32}));
    expectSent(user.link->sendKeepAlive(), {0x28, 0, 0, 4, 0});

    // Four commands but three reports: the keep-alive brings no answer.
    ASSERT_THAT(user.reports, ElementsAre(HidReport{0x18, 0, 0, 1, 4}, HidReport{0x18, 0, 0, 2, 1, 1},
                                          withInstanceId({0x18, 0, 0, 3, 32})));
    EXPECT_EQ(echoedInstanceId(user.reports.back()), instanceId);
}

TEST_F(SharedLink, TriesACommandFiveTimesAndGivesUpAfterASecond) {
    unit.setSilent(true);
    for (const LinkCommand command : {CMD_INFO, CMD_HELLO, CMD_CLAIM}) {
        LinkUser user;
        const auto sendCommand = [&] {
            return command == CMD_INFO    ? user.link->sendInfoRequest()
                   : command == CMD_HELLO ? user.link->sendHello()
                                          : user.link->sendClaim(instanceId);
        };
        sendCommand();
        EXPECT_EQ(sendCommand(), 501) << "one is under way";
        // The tries go out at 0, 200, 400, 600 and 800 ms. Each check 1 ms before the next step
        // finds no extra try, and the failure is reported at 1000 ms, not at 999.
        for (int sent = 1; sent <= 5; ++sent) {
            clock.advance(199);
            EXPECT_EQ(unit.countCommand(command), sent);
            EXPECT_THAT(user.connections, IsEmpty());
            clock.advance(1);
        }
        EXPECT_THAT(user.connections, ElementsAre(false));
        clock.advance(5000);
        EXPECT_EQ(unit.countCommand(command), 5);
        // Giving up tells the listener of a lost connection, yet the device itself still counts as
        // present.
        EXPECT_TRUE(OrdalixHid::hidConnected);
    }
    // The last try of the claim still carries the whole ID.
    EXPECT_EQ(lastWritten(), withInstanceId({0x28, 0, 0, 3, 32}));
}

TEST_F(SharedLink, WithTheUnitAbsentRefusesEverySendButStillRunsOutOfTries) {
    unit.unplug();
    LinkUser user;
    // The hello is answered with 502 but starts its tries all the same, which is why the second
    // one gets 501 and the failure comes after the usual second.
    EXPECT_EQ(user.link->sendHello(), 502);
    EXPECT_EQ(user.link->sendKeepAlive(), 502);
    EXPECT_EQ(user.link->sendHello(), 501) << "one is under way";
    clock.advance(999);
    EXPECT_THAT(user.connections, IsEmpty());
    clock.advance(1);
    EXPECT_THAT(user.connections, ElementsAre(false));
    EXPECT_EQ(unit.countCommand(CMD_HELLO), 0);
    EXPECT_EQ(unit.countCommand(CMD_KEEP_ALIVE), 0);
}

TEST_F(SharedLink, RefusesAnIdOfTheWrongLength) {
    LinkUser user;
    // The first character takes two bytes in UTF-8, so this has 32 characters but 2 + 31 = 33
    // bytes: the length has to be counted in bytes.
    const auto thirtyThreeBytes = juce::String::fromUTF8(("\xC3\xA9" + instanceId.substr(1)).c_str());
    for (const auto& id : {juce::String(instanceId.substr(1)), thirtyThreeBytes, juce::String()})
        EXPECT_EQ(user.link->sendClaim(id), 501);
    // Long enough for all five tries, had a refused claim started them.
    clock.advance(2000);
    EXPECT_EQ(unit.countCommand(CMD_CLAIM), 0);
    EXPECT_THAT(user.connections, IsEmpty());
}

TEST_F(SharedLink, FollowsTheUnitOutAndInAgainAndIgnoresOtherDevices) {
    LinkUser user;
    user.link->startTimer(OrdalixHid::TIMER_KEEP_ALIVE, OrdalixHid::keepAlivePeriodMs);
    send({0x18}, 64, true);
    unit.stirOtherDevice();
    clock.advance(300);
    EXPECT_THAT(user.connections, IsEmpty());
    EXPECT_EQ(user.reports.size(), 1u);

    unit.unplug();
    // The write fails at once with 501, but the link learns that the unit has gone only from a
    // message; after that it answers 502.
    EXPECT_EQ(user.link->sendKeepAlive(), 501) << "the news is still on its way";
    unit.stirOtherDevice();
    clock.advance(300);
    EXPECT_THAT(user.connections, ElementsAre(false));
    EXPECT_EQ(user.link->sendKeepAlive(), 502);
    // Three keep-alives in the first 300 ms and none during the absence. The timer runs on, so the
    // 200 ms after the return add two more without a new start.
    EXPECT_EQ(unit.countCommand(CMD_KEEP_ALIVE), 3);

    unit.plugIn();
    clock.advance(200);
    EXPECT_THAT(user.connections, ElementsAre(false, true));
    EXPECT_EQ(unit.countCommand(CMD_KEEP_ALIVE), 5);
}

TEST_F(SharedLink, DropsRepeatedInputButNotRepeatedAnswers) {
    LinkUser user;
    // An empty report is dropped as a repeat, since nothing but zeros counts as seen at first.
    send({});
    send({0x10, 0, 1});
    send({0x10, 0, 1});
    // The same bytes with another length are not a repeat. Padded with zeros, the report looks
    // equal to the earlier one, hence the two equal entries expected.
    send({0x10, 0, 1}, 3);
    send({0x18}, 64, true);
    send({0x18}, 64, true);
    EXPECT_THAT(user.reports,
                ElementsAre(HidReport{0x10, 0, 1}, HidReport{0x10, 0, 1}, HidReport{0x18}, HidReport{0x18}));

    // What the unit showed on its arrival counts as seen.
    unit.unplug();
    // Changed while the unit is away, so the link meets this state on arrival; setting the same
    // value again must add no report.
    unit.setControl(23, 77);
    unit.plugIn();
    deliverMessages();
    unit.setControl(23, 77);
    deliverMessages();
    EXPECT_EQ(user.reports.size(), 4u);
}

TEST_F(SharedLink, BoundsTheLengthsOfReportsAndPadsShortOnesWithZeros) {
    LinkUser user;
    for (const bool isAnswer : {false, true}) {
        user.reports.clear();
        send(filledWith(7), 64, isAnswer);
        for (const int length : {0, -1, 65, INT_MIN, INT_MAX})
            send(filledWith(8), length, isAnswer);
        // The sevens came before, so bytes left over from an earlier report would show behind the
        // three nines.
        send(filledWith(9), 3, isAnswer);
        EXPECT_THAT(user.reports, ElementsAre(filledWith(7), HidReport{9, 9, 9}));
    }
}

TEST_F(SharedLink, BoundsTheNumberOfDevices) {
    for (const bool isPluggedIn : {true, false}) {
        // A negative count is taken as no devices, even with the unit plugged in. A count far too
        // high must still find the unit when it is there, and find none when it is not.
        for (const int surplus : {-1000, 0, 1'000'000}) {
            unit.miscountDevices(surplus);
            const LinkUser user;
            EXPECT_EQ(OrdalixHid::hidConnected, isPluggedIn && surplus >= 0) << surplus;
        }
        unit.unplug();
    }
}

TEST_F(SharedLink, CallsTheNewestListenerFirstAndLetsItRemoveOthers) {
    // Registered by its base class like any other listener, it removes itself and its victim from
    // within the callback, while the link is still going through its listeners.
    struct Remover : LinkUser {
        void reportReceived(const HidReport&) override {
            link->removeReceiveListener(this);
            link->removeReceiveListener(victim);
        }
        LinkUser* victim = nullptr;
    };
    LinkUser first, second;
    Remover third;
    third.victim = &second;
    // Neither a second registration nor a null one has an effect: the report arrives once, and one
    // removal below is enough to leave the link without listeners.
    first.link->addReceiveListener(&first);
    first.link->addReceiveListener(nullptr);
    send({0x10});
    EXPECT_EQ(first.reports.size(), 1u);
    EXPECT_THAT(second.reports, IsEmpty());

    EXPECT_EQ(first.link->sendKeepAlive(), 500);
    first.link->removeReceiveListener(&first);
    EXPECT_EQ(first.link->sendKeepAlive(), 502) << "nobody listens";
}

TEST_F(SharedLink, ANewLinkInheritsNothing) {
    {
        LinkUser user;
        OrdalixHid::deviceReady = true;
        // The answer is left undelivered, so that releasing the link has to discard it along with
        // the pending tries.
        user.link->sendHello();  // its answer is still on its way when the window goes
    }
    EXPECT_FALSE(unit.isLibraryOpen());
    LinkUser user;
    // Time enough for all the tries of the old hello, yet the count stays at the one sent before.
    clock.advance(2000);
    EXPECT_TRUE(OrdalixHid::hidConnected);
    EXPECT_FALSE(OrdalixHid::deviceReady);
    EXPECT_THAT(user.reports, IsEmpty());
    EXPECT_EQ(unit.countCommand(CMD_HELLO), 1);
}

TEST_F(SharedLink, SurvivesConcurrentPostsWhileLinksComeAndGo) {
    struct Listener : LinkUser {
        void reportReceived(const HidReport& report) override {
            EXPECT_TRUE(juce::MessageManager::existsAndIsCurrentThread());
            LinkUser::reportReceived(report);
        }
    };
    // Changes the control about every millisecond from a thread of its own, with a new value each
    // time so that no report is dropped as a repeat. It is stopped and joined at the end of the
    // test body, before the fixture destroys the unit.
    const std::jthread player([this](const std::stop_token& stop) {
        for (int position = 0; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(1)))
            unit.setControl(23, ++position % 256);
    });
    for (int round = 0; round < 50; ++round) {
        Listener user;
        // Waits for at least one report before the link goes, so each round tears it down while
        // more are being posted. The dispatch blocks until a message comes, which the player's
        // posts ensure.
        while (user.reports.empty())
            juce::dispatchNextMessageOnSystemQueue(true);
        EXPECT_EQ(classifyReport(user.reports.front()), InputReport::snapshot);
    }
}
