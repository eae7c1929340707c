/*
 * Presses, turns and releases each control of a simulated unit and compares what the host, the
 * editor and the internal parameters get from it. The first half is a table: controlCases says
 * what a control does alone and with SHIFT, and expectOutcome plays one entry on a fresh rig. The
 * rest tests what depends on earlier input, such as latching pads, overdub modes, choices made
 * during a release and knobs that must meet a value. The unit sends reports of control bytes;
 * setControl changes a byte for the next report, while press and letGo send one.
 */
#include "tests/core/UnitRig.h"

namespace {

using enum HostParam;
using enum InternalParam;
using Changes = HostLog::Changes;
using Texts = std::vector<EditorEvent>;
using testing::ElementsAre;
using testing::IsEmpty;

/// What one press and release does to a fresh instance.
struct Outcome {
    // The exact changes in order, repeats included.
    Changes hostHears{};
    std::map<InternalParam, int> internals{};  // those that changed
    // Empty if the display is to show nothing.
    std::string_view text{};
    std::optional<CustomTab> page{};
};

// An outcome left out of the table is the empty one, so it demands that nothing happens. That is
// how the table states that, for instance, AUTO with SHIFT does nothing.
struct ControlCase {
    Outcome alone{};
    Outcome shifted{};
};

/// What moves a knob is any byte, and so is what presses a button.
constexpr int pressedByte = 3;

std::map<int, ControlCase> controlCases() {
    const Outcome rhythmTurn{{{RytmKnobRot, pressedByte}}},
        rhythmPushed{{{RytmKnobPush, pressedByte}, {RytmKnobPush, 0}}};
    const Outcome sceneTurn{{{ScnKnobRot, pressedByte}}}, scenePushed{{{ScnKnobPush, pressedByte}, {ScnKnobPush, 0}}};
    // EXIT and DELETE tell the host the unchanged value 0 twice, for the press and for the
    // release.
    const Changes overdubStaysOff{{Overdub, 0}, {Overdub, 0}};
    std::map<int, ControlCase> cases{
        {autoKey, {{{{Auto, 0}}}}},
        {tapKey, {{{{Auto, 0}, {InternalBpm, 12000}, {Auto, 0}}}}},
        {minusKey, {{{}, {{Nudge, -25}}}}},
        {plusKey, {{{}, {{Nudge, 25}}}}},
        {shiftKey, {}},
        {flowKey, {{{{SignalFlow, 0}}}}},
        {overdubKey,
         {{{{Overdub, 1}, {Overdub, 1}}, {}, "4BEAT"}, {{}, {{OverdubBeat, 1}}, "8BEAT", CustomTab::rhythm}}},
        {exitKey, {{overdubStaysOff}}},
        {deleteKey, {{overdubStaysOff}}},
        {volumeUpKey, {{{}, {{RytmCommInstVol, 1}}}}},
        {volumeDownKey, {{{}, {{RytmCommInstVol, -1}}}}},
        {rhythmKnob, {rhythmTurn, rhythmTurn}},
        {rhythmPush, {rhythmPushed, rhythmPushed}},
        {addFxKey, {{{{AddFxOn, 1}}}}},
        {beatDownKey, {{{{AddFxBeat, 5}}}}},
        {beatUpKey, {}},  // starts at its end
        {noiseUpKey, {{{}, {{ScnNoiseVol, 1}}}}},
        {noiseDownKey, {{{}, {{ScnNoiseVol, -1}}}}},
        {sceneKnob, {sceneTurn, sceneTurn}},
        {scenePush, {scenePushed, scenePushed}},
        {selectKey, {{{{RlsFxSelect, 3}}, {}, "1/1"}}},
        {releaseKey,
         {{{{RlsOn, 0}, {RlsOn, 1}, {RlsOn, 1}, {RlsOn, 0}}, {}, "1/2"},
          {{}, {{RlsFx2Custom, 4}}, "3/4", CustomTab::release}}},
    };

    // The index is the type number, which starts at 1.
    constexpr std::string_view typeTexts[] = {"", "TYPE1", "TYPE2", "TYPE3"};
    for (int control = 8; control <= 17; ++control) {
        const auto pad = static_cast<HostParam>(control - 5);
        // The pad latches, so both the press and the release report it as on.
        cases[control].alone.hostHears = {{pad, 1}, {pad, 1}};
        // The drums up to the clap start with type 2 and the later ones with type 1. For the kick
        // this gives "TYPE2" alone, and with SHIFT the new type 3 and "TYPE3".
        if (const int type = control <= clapKey ? 2 : 1; control >= kickKey) {
            cases[control].alone.text = typeTexts[type];
            cases[control].shifted = {
                {}, {{static_cast<InternalParam>(control - 6), type + 1}}, typeTexts[type + 1], CustomTab::rhythm};
        }
    }
    // The scene pads start with type 1, and SHIFT takes them to type 2. Here the host hears of the
    // pad once, not twice.
    for (int control = 25; control <= 34; ++control)
        cases[control] = {{{{static_cast<HostParam>(control - 9), 1}}, {}, "TYPE1"},
                          {{}, {{static_cast<InternalParam>(control - 7), 2}}, "TYPE2", CustomTab::scene}};
    return cases;
}

void expectOutcome(int control, bool shifted, const Outcome& expected) {
    SCOPED_TRACE("control " + std::to_string(control) + (shifted ? " with SHIFT" : ""));
    UnitRig rig;
    rig.move(shiftKey, shifted ? pressedByte : 0);
    // Drops the events of SHIFT itself, so that what is collected below belongs to the control.
    rig.editor.takeEvents();
    rig.move(control, pressedByte);
    // Long enough for one nudge step, which takes 25 ms, and too short for a volume button to
    // repeat.
    rig.wait(25);
    // A rotation has no release: its byte is a position.
    const bool turns = control == rhythmKnob || control == sceneKnob;
    if (!turns)
        rig.letGo(control);

    Texts marks, texts;
    for (const EditorEvent& event : rig.editor.takeEvents())
        if (event.code == NOTIFY_HARDWARE_CONTROL || event.code == NOTIFY_DISPLAY_TEXT)
            (event.code == NOTIFY_DISPLAY_TEXT ? texts : marks).push_back(event);
    // The editor is told 1 and 0 for down and up, not the byte of the press. A turn gives just the
    // first of the two marks.
    Texts expectedMarks{{NOTIFY_HARDWARE_CONTROL, control, 1}, {NOTIFY_HARDWARE_CONTROL, control, 0}};
    expectedMarks.resize(turns ? 1 : 2);
    EXPECT_EQ(marks, expectedMarks);
    EXPECT_EQ(texts, expected.text.empty() ? Texts{} : Texts{textEvent(control, shifted, expected.text)});
    EXPECT_EQ(rig.editor.page, expected.page);

    // A button's gesture ends with its release; those of the knobs and the tempo end after a rest.
    const bool isKnob = turns || control == rhythmPush || control == scenePush;
    if (const int restMs = isKnob ? 300 : control == tapKey && !shifted ? 1500 : 0; restMs > 0) {
        // With the 25 ms waited above, a turn is now 299 ms old, so its gesture is still open. The
        // next wait takes both turns and releases past the limit.
        rig.wait(restMs - 26);
        EXPECT_THAT(rig.host.openGestures, testing::Not(IsEmpty()));
        rig.wait(26);
    }
    EXPECT_THAT(rig.host.openGestures, IsEmpty());

    rig.letGo(shiftKey);
    // Time for anything late, so that a change which should not come at all would still be caught.
    rig.wait(2000);
    EXPECT_EQ(rig.deliver(), expected.hostHears);
    // SHIFT toggles the custom area when it is let go unused. Knobs do not count as using it, so a
    // turn or a push under SHIFT toggles the area too.
    EXPECT_EQ(rig.editor.customAreaOpen.has_value(), control == shiftKey || (shifted && isKnob));
    std::map<InternalParam, int> internals;
    for (const InternalParam param : allInternalParams)
        if (param != Link && rig.valueOf(param) != specOf(param).defaultValue)
            internals[param] = rig.valueOf(param);
    EXPECT_EQ(internals, expected.internals);
}

TEST(EveryControl, DoesItsOwnJobAloneAndWithShift) {
    const auto cases = controlCases();
    // at throws for a control that the table lacks, so none of the range can be left out
    // unnoticed.
    for (int control = 2; control <= 43; ++control) {
        expectOutcome(control, false, cases.at(control).alone);
        if (control != shiftKey)
            expectOutcome(control, true, cases.at(control).shifted);
    }
    // Numbers without a function still mark themselves in the editor but change nothing.
    for (const int spare : {44, 63})
        expectOutcome(spare, false, {});
}

struct UnitControls : testing::Test, UnitRig {
    // SHIFT goes down first and up last, since the order decides whether it counts.
    void shiftClick(int control) {
        press(shiftKey);
        click(control);
        letGo(shiftKey);
    }

    Texts takeTexts() { return takeEvents(NOTIFY_DISPLAY_TEXT); }
};

TEST(FirstSnapshot, ActsOnButtonsAndPushesButOnlyLearnsTheRotations) {
    UnitBench bench;
    Instance instance;
    bench.wait(0);
    // The four bytes go out together in the first report. A position of 2 may be where the knob
    // has long been standing, so it must not overwrite the value, while a key or a push that is
    // down is acted on.
    for (const int control : {flowKey, rhythmKnob, rhythmPush, sceneKnob})
        bench.unit.setControl(control, 2);
    bench.wait(0);
    EXPECT_EQ(instance.deliver(), (Changes{{SignalFlow, 0}, {RytmKnobPush, 2}}));

    // Going from 2 to 200 is no new press, since any byte but 0 means down.
    bench.move(flowKey, 200);
    EXPECT_THAT(instance.deliver(), IsEmpty()) << "it was down already";
}

TEST_F(UnitControls, ChoicesWrapRoundButTheAddFxBeatStops) {
    // Gives the value after each press. The calls below build on each other: the select key must
    // reach release effect 1 before the release key steps RlsFx1Custom.
    const auto cycle = [&](int control, bool shifted, auto param, int presses) {
        std::vector<int> values;
        for (int i = 0; i < presses; ++i) {
            shifted ? shiftClick(control) : click(control);
            values.push_back(valueOf(param));
        }
        return values;
    };
    // The kick has six types and starts at 2, so after 6 it goes on with 1.
    EXPECT_THAT(cycle(kickKey, true, RytmKickCustom, 6), ElementsAre(3, 4, 5, 6, 1, 2));
    EXPECT_THAT(cycle(noiseKey, true, ScnNoiseCustom, 4), ElementsAre(2, 3, 4, 1));
    EXPECT_THAT(cycle(overdubKey, true, OverdubBeat, 2), ElementsAre(1, 0));
    EXPECT_THAT(cycle(releaseKey, true, RlsFx2Custom, 6), ElementsAre(4, 5, 6, 7, 8, 1));
    EXPECT_THAT(cycle(selectKey, false, RlsFxSelect, 2), ElementsAre(3, 1));
    EXPECT_THAT(cycle(releaseKey, true, RlsFx1Custom, 7), ElementsAre(4, 5, 6, 7, 8, 9, 1));
    EXPECT_THAT(cycle(beatDownKey, false, AddFxBeat, 6), ElementsAre(5, 4, 3, 2, 1, 1));
    EXPECT_THAT(cycle(beatUpKey, false, AddFxBeat, 6), ElementsAre(2, 3, 4, 5, 6, 6));
    EXPECT_THAT(cycle(autoKey, false, Auto, 2), ElementsAre(0, 1));
}

TEST_F(UnitControls, ShiftTogglesTheCustomAreaUnlessTheReleaseOrTheEditorIsBusy) {
    click(shiftKey);
    EXPECT_EQ(editor.customAreaOpen, true);

    press(releaseKey);
    press(shiftKey);
    letGo(releaseKey);
    // The custom area stays open, because SHIFT was pressed while the release was held.
    letGo(shiftKey);
    EXPECT_EQ(valueOf(RlsOn), 0) << "SHIFT came second, so the release is let go as usual";
    editor.isBusy = true;
    click(shiftKey);
    // A click while the editor is busy is dropped, not kept for later.
    EXPECT_EQ(editor.customAreaOpen, true);

    editor.isBusy = false;
    click(shiftKey);
    EXPECT_EQ(editor.customAreaOpen, false);
}

TEST_F(UnitControls, PadsLatchAndExcludeTheOthersOfTheirSection) {
    // The kick replaces the roll and the echo replaces the modulation, while the two sections
    // leave each other alone.
    for (const int pad : {rollKey, modKey, kickKey, echoKey})
        click(pad);
    EXPECT_THAT(padsOn(), ElementsAre(RytmKick, ScnEcho));
    click(kickKey);
    click(echoKey);
    EXPECT_THAT(padsOn(), IsEmpty());

    // In one report: two pads go down together, and then a finger moves on to the next.
    unit.setControl(modKey, 1);
    // Sends the byte set above along with its own, so both pads go down in one report, and the
    // echo wins.
    press(echoKey);
    EXPECT_THAT(padsOn(), ElementsAre(ScnEcho));
    // These two releases travel in the same report as the press of the noise pad.
    unit.setControl(modKey, 0);
    unit.setControl(echoKey, 0);
    click(noiseKey);
    EXPECT_THAT(padsOn(), ElementsAre(ScnNoise));
    EXPECT_THAT(host.openGestures, IsEmpty());
}

TEST_F(UnitControls, WhileOverdubbingPadsAreMomentaryAndOnlyEffectsExcludeEachOther) {
    click(addKey);
    click(overdubKey);
    // Starting the overdub clears the pad latched before it.
    EXPECT_THAT(padsOn(), IsEmpty());
    for (const int pad : {kickKey, rollKey, snareKey, transKey})
        press(pad);
    // The roll gives way to the later effect, but the drums sound on together beside it.
    EXPECT_THAT(padsOn(), ElementsAre(RytmTrans, RytmKick, RytmSnare));
    letGo(kickKey);
    letGo(transKey);
    EXPECT_THAT(padsOn(), ElementsAre(RytmSnare));
}

TEST_F(UnitControls, OverdubAlternatesItsModesAndDeleteFreezesThem) {
    // Each press of OVERDUB swaps modes 1 and 2. DELETE adds 4 while held, so 2 becomes 6, and
    // presses of OVERDUB or EXIT during that time leave the mode alone. Letting go of DELETE gives
    // 2 back, and a later EXIT gives 0.
    const struct {
        int control, byte, overdub;
    } steps[] = {{overdubKey, 1, 1}, {overdubKey, 0, 1}, {overdubKey, 1, 2}, {overdubKey, 0, 2},
                 {deleteKey, 1, 6},  {overdubKey, 1, 6}, {overdubKey, 0, 6}, {exitKey, 1, 6},
                 {exitKey, 0, 6},    {deleteKey, 0, 2},  {overdubKey, 1, 1}, {overdubKey, 0, 1},
                 {deleteKey, 1, 5},  {kickKey, 1, 5},    {deleteKey, 0, 1},  {exitKey, 1, 0}};
    for (const auto& step : steps) {
        move(step.control, step.byte);
        EXPECT_EQ(valueOf(Overdub), step.overdub) << "step " << &step - steps;
    }
    // Four presses of OVERDUB are in the table, one of them under DELETE, so three texts remain.
    EXPECT_EQ(takeTexts(), Texts(3, textEvent(overdubKey, 0, "4BEAT"))) << "nothing pops up while DELETE is held";
    EXPECT_EQ(editor.overdubLampStops, 3);
}

TEST(ReleaseSelection, OnlyWhatWasChosenDuringTheReleasePlaysOnAfterIt) {
    const auto chosen = [](int control, int value) { return textEvent(control, value, "RLS_URA"); };
    const auto type = [](int control, std::string_view text) { return textEvent(control, 0, text); };
    const EditorEvent loopLength = type(overdubKey, "4BEAT");
    const struct {
        // The clicks before the release set what is playing; those during it choose what is to
        // play on.
        std::vector<int> before, during;
        Texts texts;
        // Expected once the release key is up. With nothing chosen the list is empty even if pads
        // were on before; a pad clicked twice is chosen and withdrawn again; and of two effects in
        // one section the later stays.
        std::vector<HostParam> padsAfter;
        int overdubAfter = 0;
    } cases[] = {
        {{rollKey, echoKey}, {}, {}, {}},
        {{overdubKey}, {}, {}, {}},
        {{kickKey, echoKey}, {kickKey}, {chosen(kickKey, 0), type(kickKey, "TYPE2"), chosen(kickKey, 1)}, {RytmKick}},
        {{}, {rollKey, transKey}, {chosen(rollKey, 1), chosen(transKey, 1)}, {RytmTrans}},
        {{}, {rollKey, rollKey}, {chosen(rollKey, 1), chosen(rollKey, 0)}, {}},
        {{rollKey, echoKey}, {echoKey}, {chosen(echoKey, 0), chosen(echoKey, 1), type(echoKey, "TYPE1")}, {ScnEcho}},
        {{},
         {modKey, echoKey},
         {chosen(modKey, 1), type(modKey, "TYPE1"), chosen(echoKey, 1), type(echoKey, "TYPE1")},
         {ScnEcho}},
        {{}, {modKey, modKey}, {chosen(modKey, 1), type(modKey, "TYPE1"), chosen(modKey, 0)}, {}},
        {{}, {overdubKey}, {chosen(overdubKey, 1), loopLength}, {}, 1},
        {{overdubKey, overdubKey}, {overdubKey}, {chosen(overdubKey, 1), loopLength}, {}, 2},
        {{}, {overdubKey, overdubKey}, {chosen(overdubKey, 1), loopLength, chosen(overdubKey, 0), loopLength}, {}},
        {{}, {overdubKey, exitKey}, {chosen(overdubKey, 1), loopLength}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE("case " + std::to_string(&each - cases));
        UnitRig rig;
        for (const int control : each.before)
            rig.click(control);
        rig.press(releaseKey);
        // Drops the texts of the set-up and of the release key itself.
        rig.editor.takeEvents();
        for (const int control : each.during)
            rig.click(control);
        rig.letGo(releaseKey);
        EXPECT_EQ(rig.takeEvents(NOTIFY_DISPLAY_TEXT), each.texts);
        EXPECT_EQ(rig.padsOn(), each.padsAfter);
        EXPECT_EQ(rig.valueOf(Overdub), each.overdubAfter);
        EXPECT_THAT(rig.host.openGestures, IsEmpty());

        // The second release has no choice made during it, so it must end what the first one left
        // playing.
        rig.click(releaseKey);
        EXPECT_THAT(rig.padsOn(), IsEmpty()) << "a choice lasts for one release";
    }
}

TEST_F(UnitControls, SteppingTheReleaseBeatEndsNothingWhicheverKeyIsLetGoFirst) {
    click(rollKey);
    click(echoKey);
    click(overdubKey);
    click(kickKey);
    // Empties the list of changes, so that the check at the end sees just those of the release
    // key.
    deliver();
    // The beat belongs to the release effect selected at the moment, so its parameter is looked up
    // and not named.
    const InternalParam beat = releaseBeatParams.byNumber(valueOf(RlsFxSelect));
    const int beatBefore = valueOf(beat);
    for (const int firstLetGo : {shiftKey, releaseKey}) {
        press(shiftKey);
        press(releaseKey);
        // With SHIFT up first, the release key goes up on its own. It must not count as a normal
        // release then, which would end the echo and the overdub.
        letGo(firstLetGo);
        letGo(firstLetGo == shiftKey ? releaseKey : shiftKey);
        wait(100);
    }
    EXPECT_EQ(valueOf(beat), beatBefore + 2);
    EXPECT_THAT(padsOn(), ElementsAre(ScnEcho));
    EXPECT_EQ(valueOf(Overdub), 1);
    EXPECT_THAT(deliver(), IsEmpty());
    EXPECT_THAT(host.openGestures, IsEmpty());
}

TEST_F(UnitControls, ARotationTakesOverOnlyWhenItMeetsTheValue) {
    for (const auto& [knob, param] : {std::pair(rhythmKnob, RytmKnobRot), std::pair(sceneKnob, ScnKnobRot)}) {
        // A value set on screen leaves the knob standing somewhere else, so the knob has to meet
        // the value again.
        const auto setOnScreen = [&](int value) {
            params.handleEditorControl(EditorControl::slider, param, value);
            deliverMessages();
        };
        const auto turnThrough = [&](std::vector<int> positions) {
            // The positions are replaced by the values they lead to.
            for (int& each : positions) {
                move(knob, each);
                each = valueOf(param);
            }
            return positions;
        };
        setOnScreen(100);
        // Position 95 is five away from 100 and does nothing; 96 is four away and takes over. From
        // then on the value follows directly, even in a jump to 250. From above, 104 is near
        // enough and 105 is not.
        EXPECT_THAT(turnThrough({10, 20, 95, 96, 250}), ElementsAre(100, 100, 100, 96, 250));
        setOnScreen(100);
        EXPECT_THAT(turnThrough({105, 104}), ElementsAre(100, 104));
        setOnScreen(50);
        // The knob stood at 104, and 50 lies between that and 0.
        EXPECT_THAT(turnThrough({0}), ElementsAre(0)) << "a fast turn passes it between two reports";

        automate(param, 200);
        params.resetPickUp();
        // After the reset, position 1 is too far from 200 to take over.
        EXPECT_THAT(turnThrough({1}), ElementsAre(200));
    }

    automate(ScnKnobPush, 200);
    params.resetPickUp();
    move(scenePush, 10);
    // The pressure on a knob needs no meeting: it goes from 200 to 10 at once.
    EXPECT_EQ(valueOf(ScnKnobPush), 10);
}

}  // namespace
