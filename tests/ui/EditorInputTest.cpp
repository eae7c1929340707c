/*
 * Plays a user's hand on the editor with a synthetic mouse and checks what the host hears, which
 * gestures stay open and what the panel shows. The host's log holds what the panel posted, not the
 * values that rig.set automated beforehand. Changes travel by messages, so these have to arrive
 * before a test reads the log; click sees to that itself. Timers run only on advance, which lets a
 * delay be checked to the millisecond, while fades need waitUntil and real time.
 */
#include "tests/support/LibraryFolder.h"
#include "tests/support/SimulatedUnit.h"
#include "tests/ui/EditorRig.h"

using enum HostParam;
using Changes = HostLog::Changes;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One click and its outcome: the state automated first, the changes expected in exactly this
// order, and the popup's text. Without a text the popup must be hidden.
struct Click {
    std::string control;
    Changes before;
    Changes heard;
    std::optional<std::string> popup = {};
};

// Every row runs in a fresh rig, so before names whatever departs from the defaults. With RytmRoll
// on, a click on BtnKick turns RytmRoll off and then posts RytmKick 1 twice; with Overdub at 1 or
// 5 the pad is momentary and posts 1, then 0.
std::vector<Click> clickTable() {
    std::vector<Click> table{
        {"BtnAuto", {}, {{Auto, 0}}},
        {"BtnAuto", {{Auto, 0}}, {{Auto, 1}}},
        {"BtnTap", {}, {{Auto, 0}, {InternalBpm, 12000}, {Auto, 0}}},
        {"SignalFlowButton", {}, {{SignalFlow, 0}}},
        {"BtnOverdub", {}, {{Overdub, 1}, {Overdub, 1}}, "4BEAT"},
        {"BtnOverdub", {{Overdub, 1}}, {{Overdub, 2}, {Overdub, 2}}, "4BEAT"},
        {"BtnOverdub", {{Overdub, 5}}, {{Overdub, 5}, {Overdub, 5}}},
        {"BtnExit", {{Overdub, 2}}, {{Overdub, 0}, {Overdub, 0}}},
        {"BtnDelete", {}, {}},
        {"BtnDelete", {{Overdub, 1}}, {{Overdub, 5}}},
        {"BtnDelete", {{Overdub, 5}}, {{Overdub, 1}}},
        {"BtnKick", {{RytmKick, 1}}, {{RytmKick, 0}, {RytmKick, 0}}},
        {"BtnKick", {{RytmRoll, 1}}, {{RytmRoll, 0}, {RytmKick, 1}, {RytmKick, 1}}, "TYPE2"},
        {"BtnKick", {{Overdub, 1}}, {{RytmKick, 1}, {RytmKick, 0}}, "TYPE2"},
        {"BtnKick", {{Overdub, 5}}, {{RytmKick, 1}, {RytmKick, 0}}},
        {"BtnLpf", {{ScnLpf, 1}}, {{ScnLpf, 0}}},
        {"BtnLpf", {{ScnMod, 1}}, {{ScnMod, 0}, {ScnLpf, 1}}, "TYPE1"},
        {"BtnAddFxBeat", {}, {{AddFxOn, 1}}},
        {"BtnAddFxUp", {}, {{AddFxBeat, 5}}},
        {"BtnAddFxDown", {{AddFxBeat, 2}}, {{AddFxBeat, 3}}},
        {"BtnAddFxBeat6", {}, {}},
        {"BtnAddFxBeat6", {{AddFxBeat, 1}}, {{AddFxBeat, 6}}},
        {"BtnVinylBrake", {}, {{RlsFxSelect, 1}}, "3/4"},
        {"BtnRlsEcho", {}, {}, "1/2"},
        {"BtnBackSpin", {}, {{RlsFxSelect, 3}}, "1/1"},
        {"BtnRlsFxToggle", {}, {{RlsFxSelect, 3}}, "1/1"},
        {"BtnRlsFxToggle", {{RlsFxSelect, 3}}, {{RlsFxSelect, 1}}, "3/4"},
        {"BtnRlsFxOn", {}, {{RlsOn, 0}, {RlsOn, 1}, {RlsOn, 1}, {RlsOn, 0}}, "1/2"},
        {"BtnRlsFxOn",
         {{RytmRoll, 1}, {ScnZip, 1}},
         {{RlsOn, 0}, {RlsOn, 1}, {RytmRoll, 0}, {ScnZip, 0}, {RlsOn, 1}, {RlsOn, 0}},
         "1/2"},
    };
    // Beat 6 is the default, so a click on it posts nothing; it has its own rows above.
    for (int beat = 1; beat <= 5; ++beat)
        table.push_back({"BtnAddFxBeat" + std::to_string(beat), {}, {{AddFxBeat, beat}}});

    // A rhythm pad posts its state on the press and again on the release.
    const std::array<std::optional<std::string>, 10> types{
        {{}, {}, {}, {}, {}, "TYPE2", "TYPE2", "TYPE2", "TYPE1", "TYPE1"}};
    // The index ties name, parameter and popup together, so the arrays must keep one order: pad 0
    // is BtnRoll without a popup, pad 5 is BtnKick with TYPE2.
    for (std::size_t pad = 0; pad < types.size(); ++pad) {
        table.push_back({rhythmPadNames[pad], {}, {{rhythmPadParams[pad], 1}, {rhythmPadParams[pad], 1}}, types[pad]});
        table.push_back({scenePadNames[pad], {}, {{scenePadParams[pad], 1}}, "TYPE1"});
    }
    return table;
}

// The widgets and parameters of one knob. Vertical movement drives rot, horizontal movement drives
// push.
struct Knob {
    const char *name, *rotSlider, *pushSlider, *assistLine;
    HostParam rot, push;
};

constexpr Knob knobs[] = {
    {"RtmKnob", "SldRytmKnobRot", "SldRytmKnobPush", "DispRhythmAssistLine", RytmKnobRot, RytmKnobPush},
    {"BtnScnKnob", "SldScnKnobRot", "SldScnKnobPush", "DispSceneAssistLine", ScnKnobRot, ScnKnobPush},
};

}  // namespace

TEST(EditorInput, AClickOnEachButtonGivesTheHostItsChange) {
    for (const auto& [control, before, heard, popup] : clickTable()) {
        SCOPED_TRACE(control + " after " + testing::PrintToString(before));
        EditorRig rig;
        for (const auto& [param, value] : before)
            rig.set(param, value);
        rig.click(control);
        EXPECT_EQ(rig.host.takeChanges(), heard);
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
        EXPECT_EQ(rig.popup(), popup);
    }
}

TEST(EditorInput, AutoStaysOffAtATempoThatItCouldNotFollow) {
    EditorRig rig;
    // Auto is on in a fresh rig, where a click would post its switching off. Only from off does an
    // empty log show a refusal.
    rig.set(Auto, 0);
    rig.params.followHostTempo(1200.0);
    rig.click("BtnAuto");
    EXPECT_THAT(rig.host.takeChanges(), IsEmpty());
}

TEST(EditorInput, AKnobDragMovesBothAxesInOneGestureEach) {
    for (const Knob& knob : knobs) {
        SCOPED_TRACE(knob.name);
        EditorRig rig;
        SyntheticMouse mouse = rig.mouseOn(knob.name);
        mouse.press();
        EXPECT_THAT(rig.host.openGestures, ElementsAre(knob.rot, knob.push));
        EXPECT_TRUE(rig.waitUntil([&] { return rig.find(knob.assistLine).getAlpha() == 1.0f; }));

        // The last step is still on its way when the button comes up.
        mouse.drag(30, -100).drag(0, -200).drag(0, 55).release();
        // The value is clamped at each step: rot goes to 100, then 300 is cut to 255, then 255 -
        // 55 = 200. Clamping only at the end would give 245. push reaches 30 in the first step and
        // is not posted again while it stays there.
        EXPECT_EQ(rig.deliver(), (Changes{{knob.push, 30}, {knob.rot, 100}, {knob.rot, 255}, {knob.rot, 200}}));
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
        EXPECT_EQ(rig.host.gesturesBegun, 2);
        EXPECT_EQ(rig.find<WidgetBigKnob>(knob.name).getValue(), 200.0);
        EXPECT_EQ(rig.find<juce::Slider>(knob.pushSlider).getValue(), 30.0);
        EXPECT_TRUE(rig.waitUntil([&] { return rig.find(knob.assistLine).getAlpha() == 0.0f; }));
    }
}

// With shift held a pixel is worth a tenth of a step, so 50 pixels give 5. The fractions must be
// kept between moves, or the knob would never leave 0.
TEST(EditorInput, ASlowFineDragAddsUp) {
    EditorRig rig;
    SyntheticMouse mouse = rig.mouseOn("RtmKnob");
    mouse.holding(shiftKey).press();
    for (int pixel = 0; pixel < 50; ++pixel) {
        mouse.drag(1, -1);
        // Settling after each pixel lets the host's whole number come back to the panel, which
        // must not wipe out the fraction.
        rig.settle();
    }
    EXPECT_EQ(rig.params.getHostValue(RytmKnobRot), 5);
    EXPECT_EQ(rig.params.getHostValue(RytmKnobPush), 5);
}

TEST(EditorInput, AHeldKnobShowsTheHostsValueOnlyOnceItIsLetGo) {
    EditorRig rig;
    SyntheticMouse mouse = rig.mouseOn("BtnScnKnob");
    mouse.press().drag(0, -40);
    rig.settle();
    rig.set(ScnKnobRot, 99);
    EXPECT_EQ(rig.find<juce::Slider>("BtnScnKnob").getValue(), 40.0);
    mouse.release();
    // Nothing is settled in between: the release itself must bring the knob to the host's value.
    EXPECT_EQ(rig.find<juce::Slider>("BtnScnKnob").getValue(), 99.0);
}

TEST(EditorInput, ASliderDragPostsItsAxisAndMovesTheKnob) {
    for (const Knob& knob : knobs) {
        EditorRig rig;
        rig.mouseOn(knob.rotSlider).press().drag(0, -100).release();
        rig.mouseOn(knob.pushSlider).press().drag(100, 0).release();
        // Only the end values are fixed; the drags may post others on the way, in whatever order.
        EXPECT_THAT(rig.deliver(), testing::IsSupersetOf(Changes{{knob.rot, 255}, {knob.push, 255}}));
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
        EXPECT_EQ(rig.find<WidgetBigKnob>(knob.name).getValue(), 255.0);
        EXPECT_EQ(rig.find<WidgetBigKnob>(knob.name).getPushValue(), 255);
    }
}

TEST(EditorInput, AMoveWithoutAReleaseEndsItsGestureAfterARest) {
    const auto wheel = [](SyntheticMouse& mouse) { mouse.wheel(1.0f); };
    const auto reset = [](SyntheticMouse& mouse) { mouse.doubleClick(); };
    const struct {
        const char* control;
        void (*move)(SyntheticMouse&);
        Changes heard;
        int restMs;
    } cases[] = {
        {"RtmKnob", wheel, {{RytmKnobRot, 59}}, 300},
        {"RtmKnob", reset, {{RytmKnobRot, 0}, {RytmKnobPush, 0}}, 300},
        {"SldScnKnobPush", wheel, {{ScnKnobPush, 9}}, 300},
        {"DispBpm7Seg", wheel, {{InternalBpm, 9150}}, 1500},
        {"DispBpm7Seg", reset, {{InternalBpm, 12000}}, 1500},
    };
    for (const auto& [control, move, heard, restMs] : cases) {
        SCOPED_TRACE(control);
        EditorRig rig;
        // Auto must be off, or moving the tempo would post Auto 0 as well. The tempo and
        // RytmKnobRot start away from their reset values, so that a reset has something to change.
        for (const auto& [param, value] : Changes{{Auto, 0}, {InternalBpm, 9050}, {RytmKnobRot, 50}})
            rig.set(param, value);
        SyntheticMouse mouse = rig.mouseOn(control);
        move(mouse);
        // One millisecond short of the rest, each changed parameter must still have its gesture
        // open.
        rig.advance(restMs - 1);
        EXPECT_EQ(rig.host.takeChanges(), heard);
        EXPECT_EQ(rig.host.openGestures.size(), heard.size());
        rig.advance(1);
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
    }
}

TEST(EditorInput, DraggingTheTempoLeavesAutoAndEndsBothGestures) {
    EditorRig rig;
    rig.mouseOn("DispBpm7Seg").doubleClick();
    EXPECT_THAT(rig.deliver(), IsEmpty());

    rig.mouseOn("DispBpm7Seg").press().drag(0, -30).release();
    rig.settle();
    // 30 pixels up add 3 BPM to the initial 120, in hundredths 12000 to 12300.
    EXPECT_EQ(rig.host.takeChanges(), (Changes{{Auto, 0}, {InternalBpm, 12300}}));
    EXPECT_THAT(rig.host.openGestures, IsEmpty());
    EXPECT_EQ(rig.digits(), "123");

    rig.set(InternalBpm, 99999);
    rig.mouseOn("DispBpm7Seg").wheel(1.0f);
    EXPECT_THAT(rig.deliver(), IsEmpty());
}

TEST(EditorInput, TheNudgeHasTheDisplayUntilASecondAfterItsReleaseOrATap) {
    EditorRig rig;
    rig.set(Auto, 0);
    const auto nudge = [&](const char* button, int milliseconds) {
        SyntheticMouse mouse = rig.mouseOn(button);
        mouse.press();
        rig.advance(milliseconds);
        mouse.release();
    };

    nudge("BtnNudgeMinus", 1000);
    rig.advance(999);
    EXPECT_EQ(rig.digits(), "-10");
    rig.advance(1);
    EXPECT_EQ(rig.digits(), "120");

    // Holding counts one per 100 ms, and the count goes on from where it stood although the
    // display has returned to the tempo: -10 + 5 = -5. Reopening passes no time, so the nudge must
    // still show.
    nudge("BtnNudgePlus", 500);
    rig.open();
    EXPECT_EQ(rig.digits(), " -5");
    rig.click("BtnTap");
    EXPECT_EQ(rig.digits(), "120");
    EXPECT_EQ(rig.params.getNudgeDisplayValue(), 0);
}

TEST(EditorInput, ALevelFollowsItsButtonsAndItsNumber) {
    const struct {
        const char *slider, *plus, *minus;
        InternalParam param;
    } levels[] = {{"SldCommOscVol", "BtnCommOscVolPlus", "BtnCommOscVolMinus", InternalParam::RytmCommInstVol},
                  {"SldNoiseVol", "BtnNoiseVolPlus", "BtnNoiseVolMinus", InternalParam::ScnNoiseVol}};
    EditorRig rig;
    rig.params.setInternalParameter(InternalParam::Link, linkLinked, false);  // only then do the buttons repeat
    for (const auto& [slider, plus, minus, param] : levels) {
        for (const char* button : {plus, minus, minus})
            rig.click(button);
        // A repeat that outlived its click would move the level on from -1 during this second.
        rig.advance(1000);
        EXPECT_EQ(rig.params.getInternalValue(param), -1);
        EXPECT_EQ(rig.find<WidgetVolumeSlider>(slider).getValue(), -1);

        rig.mouseOn(slider).press().drag(0, -3000).release();
        EXPECT_EQ(rig.params.getInternalValue(param), specOf(param).maximum);
    }
    // Levels are internal parameters, so moving them must not begin a gesture at the host.
    EXPECT_EQ(rig.host.gesturesBegun, 0);
}

TEST(EditorInput, ClosingTheEditorLetsGoOfWhateverIsHeld) {
    for (const char* control : {"BtnRlsFxOn", "BtnKick", "BtnMod", "BtnAuto", "BtnVinylBrake", "BtnNudgePlus",
                                "BtnNoiseVolPlus", "BtnCustomShift", "RtmKnob", "SldScnKnobRot", "DispBpm7Seg"}) {
        SCOPED_TRACE(control);
        EditorRig rig;
        rig.set(Overdub, overdubRecord);  // makes the rhythm pads momentary
        rig.params.setInternalParameter(InternalParam::Link, linkLinked, false);
        rig.mouseOn(control).press().drag(0, -20);
        rig.settle();

        // The button is still down here. The two seconds that follow would expose a repeat or a
        // gesture that went on without the editor.
        rig.close();
        rig.advance(2000);
        EXPECT_THAT(rig.host.openGestures, IsEmpty());
        EXPECT_FALSE(rig.params.isOn(RlsOn));
        EXPECT_FALSE(rig.params.isOn(RytmKick));
        EXPECT_FALSE(rig.params.isCustomAreaOpen());
        EXPECT_EQ(rig.params.getNudgeDisplayValue(), 0);
        EXPECT_LE(rig.params.getInternalValue(InternalParam::ScnNoiseVol), 1);
    }
}

TEST(EditorInput, TheLinkTabFollowsTheUnitAndTheSettings) {
    const LibraryFolder libraries;
    SimulatedUnit unit(libraries.hidLibrary);
    EditorRig rig;
    rig.params.attachHardware(false);
    const auto expectTab = [&](bool enabled, bool lit) {
        rig.advance(100);
        EXPECT_EQ(std::pair(rig.find("BtnLink").isEnabled(), rig.isLit("BtnLink")), std::pair(enabled, lit));
        EXPECT_EQ(rig.params.isLinked(), lit);
    };
    // BtnSettings covers the tab down to y 53, and with it the middle where mouseOn would aim; y
    // 76 is in the free part. The editor is looked up at each click because open replaces it.
    const auto clickTab = [&] { SyntheticMouse(*rig.editor, {785, 76}).click(); };

    expectTab(false, false);
    unit.plugIn();
    expectTab(true, false);
    clickTab();
    expectTab(true, true);
    rig.open();
    expectTab(true, true);
    clickTab();
    expectTab(true, false);
    rig.open();
    clickTab();

    // Taken after the last open, since open destroys the former editor and leaves references into
    // it dangling.
    auto& settings = rig.find<WidgetSettingsWindow>("WindowSettings");
    rig.click("BtnSettings");
    rig.click("OK");
    EXPECT_FALSE(settings.isVisible());
    expectTab(true, true);

    rig.click("BtnSettings");
    settings.hardwareOffButton.setToggleState(true, juce::dontSendNotification);
    rig.click("OK");
    // The unit is still plugged in; the setting alone must disable the tab and drop the link.
    expectTab(false, false);
    EXPECT_FALSE(rig.params.isHardwareEnabled());
    EXPECT_EQ(rig.params.getBodyColour(), 1);
}
