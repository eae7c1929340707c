/*
 * Feeds rig.params with host, internal and transport changes and checks the three ways they come
 * out: as stored values, as the integer words that handOverControlBlock writes for the engine, and
 * as events for an editor. rig.automate plays the part of a change from the host. An EditorLog
 * gathers events from its construction on, so the tests open it after their set-up, and takeEvents
 * empties it.
 */
#include "tests/core/CoreRig.h"

#include <gmock/gmock.h>

namespace {

using enum HostParam;
using enum InternalParam;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Parameters, HostValuesAreRoundedAndBadOnesIgnored) {
    const struct {
        HostParam param;
        float normalised;
        int expected;
    } cases[] = {{InternalBpm, 0.0f, 4000},   {InternalBpm, 1.0f, 99999},   {AddFxBeat, 0.0f, 1},
                 {RytmKnobRot, 0.5f, 128},    {RytmRoll, 0.49f, 0},         {RytmRoll, 0.5f, 1},
                 {InternalBpm, 1.01f, 12000}, {InternalBpm, -0.01f, 12000}, {InternalBpm, NAN, 12000},
                 {AddFxBeat, INFINITY, 6},    {AddFxBeat, -1e30f, 6}};
    CoreRig rig;
    for (const auto& each : cases) {
        // One rig serves the whole table, so the default is set anew for each row. Without this,
        // the row for 1.01 would still read the tempo that an earlier row left behind.
        rig.automate(each.param, specOf(each.param).defaultValue);
        rig.params.setHostParameter(each.param, each.normalised);
        EXPECT_EQ(rig.params.getHostValue(each.param), each.expected) << each.normalised;
    }
}

// The host holds a tempo as a float from 0 to 1, where neighbouring hundredths of a BPM lie
// 1/95999 apart. A float's rounding error is far smaller than that, so rounding on the way back
// can restore the exact integer.
TEST(Parameters, EveryTempoSurvivesTheWayThroughTheHost) {
    CoreRig rig;
    // With Auto on, the current tempo would follow the host's tempo and not InternalBpm.
    rig.automate(Auto, 0);
    for (int tempo = minimumTempo; tempo <= maximumTempo; ++tempo) {
        rig.automate(InternalBpm, tempo);
        ASSERT_EQ(rig.params.getCurrentTempo(), tempo);
    }
}

// Beat periods are whole milliseconds: 6,000,000 / 4000 is 1500 and 6,000,000 / 99999 gives 60.
// AddFxBeat takes a share of the beat, which at the default tempo is 500 ms: 2 means an eighth,
// 62.5 cut to 62, and 5 means three quarters, 375. ScnKnobRot at 255 shortens that period to 1.
TEST(ControlWords, FollowTheirParameters) {
    const struct {
        // Applied in order, and the order counts: ScnMod on, ScnLpf on, ScnMod off leaves the word
        // of ScnLpf, because ScnLpf has already displaced ScnMod.
        std::vector<std::pair<HostParam, int>> host;
        // Applied after the host list. A setting reaches its word only while its owner is chosen:
        // with release effect 2 selected by default, RlsFx2Custom gives the beat index and
        // RlsFx1Custom is passed over.
        std::vector<std::pair<InternalParam, int>> internal;
        CommandWord word;
        int expected;
    } cases[] = {
        {{}, {}, cmdBeatPeriodMs, 500},
        {{{Auto, 0}, {InternalBpm, 99999}}, {}, cmdReleaseBeatMs, 60},
        {{{InternalBpm, 4000}, {Auto, 0}}, {}, cmdBeatPeriodMs, 1500},
        {{{SignalFlow, 0}}, {}, cmdSignalFlow, 1},
        {{{RytmKnobRot, 4}}, {}, cmdRhythmKnobZone, 0},
        {{{RytmKnobRot, 5}}, {}, cmdRhythmKnobZone, 1},
        {{{RytmKnobRot, 246}}, {}, cmdRhythmKnobZone, 3},
        {{{RytmKnobRot, 247}}, {}, cmdRhythmKnobZone, 4},
        {{}, {}, cmdAddFxPeriodMs, 500},
        {{{AddFxBeat, 2}}, {}, cmdAddFxPeriodMs, 62},
        {{{AddFxBeat, 5}}, {}, cmdAddFxPeriodMs, 375},
        {{{AddFxBeat, 1}}, {}, cmdAddFxPeriodMs, 125},
        {{{AddFxBeat, 1}, {ScnKnobRot, 255}}, {}, cmdAddFxPeriodMs, 1},
        {{{ScnNoise, 1}}, {{ScnNoiseCustom, 4}, {ScnEchoCustom, 2}}, cmdSceneType, 33},
        {{{ScnReverbDown, 1}}, {{ScnReverbDownCustom, 2}}, cmdSceneType, 20},
        {{{ScnMod, 1}, {ScnLpf, 1}, {ScnMod, 0}}, {}, cmdSceneType, 7},
        {{{ScnLpf, 1}, {ScnLpf, 0}}, {{ScnLpfCustom, 2}}, cmdSceneType, 0},
        {{}, {{ScnNoiseVol, -1}}, cmdNoiseLevel, 35},
        {{}, {{ScnNoiseVol, 16}}, cmdNoiseLevel, 200},
        {{}, {}, cmdReleaseType, 1},
        {{{RlsFxSelect, 1}}, {}, cmdReleaseType, 2},
        {{}, {{RlsFx2Custom, 5}, {RlsFx1Custom, 9}}, cmdReleaseBeatIndex, 5},
        {{{RlsFxSelect, 3}}, {{RlsFx3Custom, 9}}, cmdReleaseBeatIndex, 8},
        {{}, {}, cmdDrumCommonVolume, 127},
        {{}, {{RytmCommInstVol, -9}}, cmdDrumCommonVolume, 16},
        {{}, {{RytmClapCustom, 4}}, drumWord(cmdDrumType, clapVoice), 4},
        {{}, {{RytmHihatCustom, 4}}, drumWord(cmdDrumType, hihatVoice), 3},
        {{}, {{RytmCymbalVol, 3}}, drumWord(cmdDrumMixVolume, cymbalVoice), 243},
    };
    // Each row starts from a new rig, so whatever the row does not name is at its default.
    for (const auto& each : cases) {
        CoreRig rig;
        for (const auto& [param, value] : each.host)
            rig.automate(param, value);
        for (const auto& [param, value] : each.internal)
            rig.params.setInternalParameter(param, value, false);
        EXPECT_EQ(rig.word(each.word), each.expected) << "case " << &each - cases;
    }
}

/// The release words of successive frames: '-' off, 'R' on, 'E' on and ending.
std::string releaseWords(CoreRig& rig, int frames) {
    std::string words;
    // The body hands the block over first and the loop step then reads it, so each letter shows
    // the frame just made. An ending frame is written as 'E' whether or not the on word is set
    // too.
    for (EngineCommandBlock block{}; frames-- > 0; words += block[cmdReleaseEnd] ? 'E' : "-R"[block[cmdReleaseOn]])
        rig.params.handOverControlBlock(block);
    return words;
}

// Letting go sends the end word for one frame and holds the on word for six, as in "ERRRRR--".
TEST(ControlWords, TheReleaseEndsAfterSixFramesUnlessPressedAgain) {
    CoreRig rig;
    rig.automate(RlsOn, 1);
    EXPECT_EQ(releaseWords(rig, 2), "RR");
    rig.automate(RlsOn, 0);
    EXPECT_EQ(releaseWords(rig, 3), "ERR");
    rig.automate(RlsOn, 1);
    // Only three of the six closing frames have passed here. Eight more are watched so that a
    // countdown left running by the new press would show up as '-'.
    EXPECT_EQ(releaseWords(rig, 8), "RRRRRRRR");
    rig.automate(RlsOn, 0);
    EXPECT_EQ(releaseWords(rig, 8), "ERRRRR--");
}

TEST(ControlWords, StoppingParksEffectsThatSoundByThemselves) {
    for (const auto& [pad, whileStopped] :
         {std::pair{ScnNoise, 0}, {ScnSpiralUp, 0}, {ScnSpiralDown, 0}, {ScnEcho, 2}}) {
        CoreRig rig;
        // Gives the scene word two frames after the transport changed.
        const auto setPlaying = [&rig](bool playing) {
            rig.playing = playing;
            rig.runFrames(2);
            return rig.word(cmdSceneType);
        };
        const int code = scenePadParams.numberOf(pad);
        rig.automate(pad, 1);
        EXPECT_EQ(setPlaying(true), code);
        EXPECT_EQ(setPlaying(false), whileStopped);
        EXPECT_EQ(setPlaying(true), code);

        setPlaying(false);
        // Pushing the knob while stopped brings the parked effect back without a start of the
        // transport.
        rig.automate(ScnKnobPush, 1);
        EXPECT_EQ(rig.word(cmdSceneType), code);

        setPlaying(true);
        setPlaying(false);
        EditorLog editor(rig.params);
        // Switching the pad off while its effect is parked must clear what is kept for the restart
        // as well; otherwise the next start would bring the old code back.
        rig.automate(pad, 0);
        EXPECT_THAT(editor.takeEvents(), ElementsAre(hostEvent(pad, 0, NOTIFY_FX_SELECTION)));
        EXPECT_EQ(setPlaying(true), 0);
    }
}

// The second 7 for RytmKnobRot changes nothing and raises no event. A pad's event carries the
// number of the pad now on, not its own value: RytmAdd sends 3 when it goes on, and 6, the kick's
// number, when it goes off, since the kick is still on.
TEST(EditorEvents, AChangeIsToldOnceAndAPadNamesTheOneThatIsOn) {
    CoreRig rig;
    rig.automate(RytmKnobPush, 9);
    EditorLog editor(rig.params);
    for (const auto& [param, value] :
         {std::pair{RytmKnobRot, 7}, {RytmKnobRot, 7}, {RytmKick, 1}, {RytmAdd, 1}, {RytmAdd, 0}})
        rig.automate(param, value);
    EXPECT_THAT(editor.takeEvents(),
                ElementsAre(hostEvent(RytmKnobRot, 7), hostEvent(RytmKick, 6, NOTIFY_FX_SELECTION),
                            hostEvent(RytmAdd, 3, NOTIFY_FX_SELECTION), hostEvent(RytmAdd, 6, NOTIFY_FX_SELECTION)));
}

TEST(EditorEvents, TheLatestValuesArriveAfterTheMessageThreadHasStalled) {
    CoreRig rig;
    EditorLog editor(rig.params);
    // No messages are delivered during this loop, so it overfills the hand-off three times.
    // Successive values differ, so none is dropped as a repeat, and none equals the final 222.
    for (std::uint32_t i = 0; i < 3 * HandOff::capacity; ++i)
        rig.automate(ScnKnobRot, static_cast<int>(i % 100));
    rig.automate(ScnKnobRot, 222);
    rig.automate(AddFxBeat, 3);

    // Later events overwrite earlier ones for the same parameter, so the map ends with what an
    // editor would show. How many events arrive is left open.
    std::map<int, int> shown;
    for (const EditorEvent& event : editor.takeEvents())
        if (event.code == NOTIFY_HOST_PARAM)
            shown[event.index] = event.value;
    EXPECT_EQ(shown[static_cast<int>(ScnKnobRot)], 222);
    EXPECT_EQ(shown[static_cast<int>(AddFxBeat)], 3);
    EXPECT_THAT(editor.takeEvents(), IsEmpty());
}

TEST(EditorEvents, MetersRiseEveryNinetyOneFramesAndNeverFall) {
    CoreRig rig(testRate, frameSize);
    rig.runFrames(32);  // 31 blocks pass unprocessed, and one loads the samples
    EditorLog editor(rig.params);
    const auto meterEvents = [&](float level, int frames) {
        // Frames add up across calls: the first 90 and the next single one together complete the
        // first round of 91.
        rig.process(steady(level, frames * frameSize));
        std::vector<EditorEvent> events = editor.takeEvents();
        std::erase_if(events, [](const EditorEvent& event) { return event.code != NOTIFY_INTERNAL_PARAM; });
        return events;
    };
    EXPECT_THAT(meterEvents(0.5f, 90), IsEmpty());
    EXPECT_THAT(meterEvents(0.5f, 1),
                ElementsAre(internalEvent(InputPeakMeter, 10), internalEvent(OutputPeakMeter, 10)));
    EXPECT_THAT(meterEvents(0.25f, 91), IsEmpty());
    // A level of 0.5 shows as 10, yet 3.0 shows as 20 and not 60.
    EXPECT_THAT(meterEvents(3.0f, 91), Contains(internalEvent(InputPeakMeter, 20)));
}

}  // namespace
