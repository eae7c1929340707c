#include "tests/core/CoreRig.h"

#include <gmock/gmock.h>

#include <future>

namespace {

using enum HostParam;
using Changes = HostLog::Changes;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(ChangeRoad, AChangeIsStoredAndToldWhenTheMessageLoopTurns) {
    CoreRig rig;
    rig.params.postParameterChange(ScnKnobRot, 10, true);
    rig.params.postParameterChange(ScnKnobRot, 20, true);
    rig.params.startGestureEndTimer(ScnKnobRot);
    EXPECT_EQ(rig.params.getHostValue(ScnKnobRot), 0);
    EXPECT_EQ(rig.params.getTimerInterval(TIMER_SCN_KNOB_ROT_GESTURE_END), 300);

    deliverMessages();
    EXPECT_EQ(rig.host.takeChanges(), (Changes{{ScnKnobRot, 10}, {ScnKnobRot, 20}}));
    EXPECT_EQ(rig.word(cmdSceneKnobRot), 20);
    EXPECT_EQ(rig.host.gesturesBegun, 1);

    rig.params.timerCallback(TIMER_SCN_KNOB_ROT_GESTURE_END);
    EXPECT_THAT(rig.host.openGestures, IsEmpty());
    EXPECT_FALSE(rig.params.isTimerRunning(TIMER_SCN_KNOB_ROT_GESTURE_END));
}

TEST(ChangeRoad, ImpliedChangesGoFirstAndTheirGesturesEndTogether) {
    const struct {
        Changes automated;
        std::function<void(ParamManager&)> prepare;
        HostLog::Change request;
        Changes expected;
    } cases[] = {
        {{}, {}, {InternalBpm, 13000}, {{Auto, 0}, {InternalBpm, 13000}}},
        {{{Auto, 0}}, {}, {InternalBpm, 3950}, {}},
        {{{ScnLpf, 1}}, {}, {ScnEcho, 1}, {{ScnLpf, 0}, {ScnEcho, 1}}},
        {{{ScnLpf, 1}}, {}, {ScnEcho, impliedChangesOnly}, {{ScnLpf, 0}}},
        {{},
         [](ParamManager& p) { p.postParameterChange(ScnMod, 1, true); },
         {ScnZip, 1},
         {{ScnMod, 1}, {ScnMod, 0}, {ScnZip, 1}}},
        {{{RytmRoll, 1}},
         [](ParamManager& p) { p.handlePadPress(UnitControl::firstInstrumentPad, true); },
         {RytmKick, impliedChangesOnly},
         {{RytmRoll, 0}, {RytmKick, 1}}},
        {{{RytmRoll, 1}},
         [](ParamManager& p) { p.handlePadPress(UnitControl::overdub, true); },
         {Overdub, impliedChangesOnly},
         {{RytmRoll, 0}, {Overdub, 1}}},
        {{{RytmAdd, 1}, {ScnHpf, 1}, {RlsOn, 1}},
         [](ParamManager& p) { p.clearPadStates(); },
         {RlsOn, 0},
         {{RytmAdd, 0}, {ScnHpf, 0}, {RlsOn, 1}, {RlsOn, 0}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        CoreRig rig;
        for (const auto& [param, value] : each.automated)
            rig.automate(param, value);
        if (each.prepare)
            each.prepare(rig.params);
        rig.params.postParameterChange(each.request.first, each.request.second, true);
        EXPECT_EQ(rig.deliver(), each.expected);
        for (const auto& change : each.expected)
            EXPECT_THAT(rig.host.openGestures, Contains(change.first));

        rig.params.endParameterGestures(each.request.first, true);
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
    }
}

TEST(ChangeRoad, AChangeStartsFromWhatThePanelShows) {
    CoreRig rig;
    EditorLog editor(rig.params);
    editor.shownValues = {{InternalBpm, 12800}};
    rig.params.postParameterChange(InternalBpm, 12900, true);
    EXPECT_EQ(rig.deliver(), (Changes{{Auto, 0}, {InternalBpm, 12800}, {InternalBpm, 12900}}));
}

TEST(ChangeRoad, OpenGesturesEndWithTheProcessor) {
    HostLog host;
    {
        PluginProcessor processor;
        processor.addListener(&host);
        processor.getParamManager().setReleaseOn(true);
        EXPECT_THAT(host.openGestures, ElementsAre(RlsOn));
    }
    EXPECT_THAT(host.openGestures, IsEmpty());
    deliverMessages();  // nothing is left to reach the processor that is gone
}

TEST(ChangeRoad, AnotherThreadWaitsForTheMessageThreadBeforeItDestroysTheProcessor) {
    using namespace std::chrono_literals;
    auto processor = std::make_unique<PluginProcessor>();
    const auto destroyed = std::async(std::launch::async, [&processor] { processor.reset(); });
    EXPECT_EQ(destroyed.wait_for(100ms), std::future_status::timeout);
    while (destroyed.wait_for(1ms) == std::future_status::timeout)
        deliverMessages();
}

TEST(TempoFollow, TakesEffectInItsBlockAndIsToldLater) {
    CoreRig rig;
    rig.bpm = 128.0;
    rig.runFrames(1);
    EXPECT_EQ(rig.word(cmdBeatPeriodMs), 468);
    EXPECT_EQ(rig.params.getHostValue(InternalBpm), 12800);
    EXPECT_EQ(rig.host.gesturesBegun, 0);

    EXPECT_EQ(rig.deliver(), (Changes{{InternalBpm, 12800}}));
    EXPECT_EQ(rig.params.getTimerInterval(TIMER_BPM_GESTURE_END), 1500);
    rig.params.timerCallback(TIMER_BPM_GESTURE_END);
    EXPECT_THAT(rig.host.openGestures, IsEmpty());

    rig.bpm = 128.004;
    rig.runFrames(1);
    EXPECT_THAT(rig.deliver(), IsEmpty());
}

TEST(TempoFollow, ReachesAProjectThatWasSavedAtThatTempo) {
    CoreRig saved, reopened;
    saved.bpm = reopened.bpm = 128.0;
    saved.runFrames(1);
    reopened.restore(saved.save());
    EditorLog editor(reopened.params);
    reopened.runFrames(1);
    for (const CommandWord word : {cmdBeatPeriodMs, cmdAddFxPeriodMs, cmdReleaseBeatMs})
        EXPECT_EQ(reopened.word(word), 468);
    EXPECT_THAT(editor.takeEvents(), Contains(hostEvent(InternalBpm, 12800)));
}

TEST(TempoFollow, GivesUpOutsideItsRangeAndFallsBackTo120) {
    const struct {
        std::optional<double> bpm;
        Changes expected;
    } cases[] = {{35.0, {{Auto, 0}, {InternalBpm, 4000}}},
                 {1e300, {{Auto, 0}, {InternalBpm, 99999}}},
                 {999.99, {{InternalBpm, 99999}}},
                 {std::nullopt, {{InternalBpm, 12000}}},
                 {NAN, {{InternalBpm, 12000}}},
                 {0.0, {{InternalBpm, 12000}}}};
    for (const auto& each : cases) {
        CoreRig rig;
        rig.bpm = 90.0;
        rig.runFrames(1);
        rig.deliver();
        rig.bpm = each.bpm;
        rig.runFrames(1);
        EXPECT_EQ(rig.deliver(), each.expected) << "case " << &each - cases;
    }
}

}  // namespace
