/*
 * Checks that the panel shows what the parameters, the unit and the pattern report, and that
 * showing it sends nothing back. A test changes state through the rig, lets the editor's events
 * arrive, moves the rig's clock by exact milliseconds and then reads lamps, digits, glows and
 * popups, or compares rendered images. Two helpers work as a pair: one sets nearly all the
 * parameters and the other holds the panel to those same values, so a change to one needs the
 * matching change in the other.
 */
#include "engine/pattern/PadLamp.h"
#include "tests/ui/EditorRig.h"

using enum HostParam;
using testing::IsEmpty;

namespace {

/// Takes nearly every parameter that the panel shows away from its default.
void changeEverything(CoreRig& rig) {
    // These values are repeated by hand in expectEverythingShown(): for example RytmKnobRot 11
    // must come back from both RtmKnob and SldRytmKnobRot.
    const HostLog::Changes changes{{Auto, 0},         {InternalBpm, 9876}, {SignalFlow, 0}, {RytmClap, 1},
                                   {RytmKnobRot, 11}, {RytmKnobPush, 22},  {ScnZip, 1},     {ScnKnobRot, 33},
                                   {ScnKnobPush, 44}, {AddFxBeat, 2},      {AddFxOn, 1},    {RlsFxSelect, 3}};
    for (const auto& [param, value] : changes)
        rig.automate(param, value);
    // The comparison relies on the enum's order: parameters before OverdubBeat are left alone. The
    // others go to their maximum, which is why the last button of each list, such as BtnSnare6 or
    // BtnRlsEcho8, is expected to be lit.
    for (const InternalParam param : allInternalParams)
        if (param >= InternalParam::OverdubBeat)
            rig.params.setInternalParameter(param, specOf(param).maximum, true);
}

void expectEverythingShown(EditorRig& rig) {
    EXPECT_FALSE(rig.isLit("BtnAuto"));
    // The tempo was set to 9876, which is 98.76 BPM. The panel cuts the fraction rather than
    // rounding to 99, and pads to three places.
    EXPECT_EQ(rig.digits(), " 98");
    EXPECT_EQ(rig.find<WidgetSignalFlow>("BtnSignalFlow").getFlowState(), 0);
    // Just two pads were switched on, by RytmClap and ScnZip, so all the others must be still.
    // This catches an effect that lights the wrong pad as well as one that lights none.
    for (const auto& names : {rhythmPadNames, scenePadNames})
        for (const std::string name : names)
            EXPECT_EQ(rig.lamp(name).isBlinking(), name == "BtnClap" || name == "BtnPitch") << name;
    EXPECT_TRUE(rig.lamp("BtnAddFxBeat").isBlinking());
    EXPECT_EQ(rig.glowOf("RtmKnob"), orangeGlow);
    EXPECT_EQ(rig.glowOf("BtnScnKnob"), blueGlow);

    const std::pair<const char*, double> sliders[] = {{"RtmKnob", 11},         {"SldRytmKnobRot", 11},
                                                      {"SldRytmKnobPush", 22}, {"BtnScnKnob", 33},
                                                      {"SldScnKnobRot", 33},   {"SldScnKnobPush", 44}};
    for (const auto& [name, value] : sliders)
        EXPECT_EQ(rig.find<juce::Slider>(name).getValue(), value) << name;
    for (const auto& [name, value] : {std::pair{"SldCommOscVol", 3}, {"SldNoiseVol", 16}, {"SldRytmHihatVol", 3}})
        EXPECT_EQ(rig.find<WidgetVolumeSlider>(name).getValue(), value) << name;
    // The first two follow host parameters, AddFxBeat 2 and RlsFxSelect 3; the others follow
    // internal ones at their maximum.
    for (const char* name :
         {"BtnAddFxBeat2", "BtnBackSpin", "BtnOverdubCustom2", "BtnSnare6", "BtnNoise4", "BtnRlsEcho8"})
        EXPECT_TRUE(rig.isLit(name)) << name;
    for (const char* name : {"BtnAddFxBeat6", "BtnRlsEcho", "BtnOverdubCustom1", "BtnSnare2"})
        EXPECT_FALSE(rig.isLit(name)) << name;

    // Time runs on before the host's log is read, so that a change sent back late, from a timer or
    // at a popup's end, is caught too.
    rig.advance(2000);
    EXPECT_THAT(rig.host.takeChanges(), IsEmpty());
    EXPECT_EQ(rig.host.gesturesBegun, 0);
}

}  // namespace

TEST(EditorDisplay, ShowsTheHostsChangesWithoutSendingThemBack) {
    EditorRig rig;
    changeEverything(rig);
    rig.settle();
    expectEverythingShown(rig);
}

// The changes are made with no editor there, so the new one has to read every value itself instead
// of being told of it. The state saved before it opened and after it closed must be equal byte for
// byte.
TEST(EditorDisplay, OpensWithEveryCurrentValueAndChangesNone) {
    EditorRig rig;
    rig.close();
    changeEverything(rig);
    const juce::MemoryBlock before = rig.save();
    rig.open();
    expectEverythingShown(rig);
    rig.close();
    EXPECT_EQ(rig.save(), before);
}

TEST(EditorDisplay, FollowsAProjectThatIsRestoredUnderIt) {
    EditorRig rig;
    const juce::MemoryBlock fresh = rig.save();
    // The project is made in a rig of its own, so the editor under test hears of the values only
    // through the restore.
    CoreRig other;
    changeEverything(other);
    other.params.setCustomAreaOpen(true);
    other.params.setCustomTab(CustomTab::release);

    rig.restore(other.save());
    rig.waitForCustomArea();
    expectEverythingShown(rig);
    EXPECT_EQ(rig.editor->getHeight(), 526);
    EXPECT_TRUE(rig.find("ReleaseBase").isVisible());

    rig.restore(fresh);
    rig.waitForCustomArea();
    EditorRig untouched;
    EXPECT_EQ(rig.editor->getHeight(), 350);
    // The comparison with an editor that never saw the other project finds any leftover of it,
    // even on a widget that no check names.
    EXPECT_TRUE(differingArea(render(*rig.editor), render(*untouched.editor)).isEmpty());
}

TEST(EditorDisplay, MirrorsTheUnitsButtons) {
    // The keys are the numbers of the unit's controls, cast to UnitControl below. Each must press
    // and release its twin on the panel.
    const std::map<int, const char*> twins{{2, "BtnAuto"},
                                           {3, "BtnTap"},
                                           {4, "BtnNudgeMinus"},
                                           {5, "BtnNudgePlus"},
                                           {6, "BtnCustomShift"},
                                           {7, "SignalFlowButton"},
                                           {8, "BtnRoll"},
                                           {17, "BtnCymbal"},
                                           {18, "BtnOverdub"},
                                           {19, "BtnExit"},
                                           {20, "BtnDelete"},
                                           {21, "BtnCommOscVolPlus"},
                                           {25, "BtnMod"},
                                           {34, "BtnReverbDown"},
                                           {22, "BtnCommOscVolMinus"},
                                           {35, "BtnAddFxBeat"},
                                           {36, "BtnAddFxUp"},
                                           {37, "BtnAddFxDown"},
                                           {38, "BtnNoiseVolPlus"},
                                           {39, "BtnNoiseVolMinus"},
                                           {42, "BtnRlsFxToggle"},
                                           {43, "BtnRlsFxOn"}};
    EditorRig rig;
    for (const auto& [control, name] : twins) {
        for (const bool pressed : {true, false}) {
            rig.moveOnUnit(static_cast<UnitControl>(control), pressed);
            EXPECT_EQ(rig.find<juce::Button>(name).isDown(), pressed) << name;
        }
    }

    // The buttons above have changed parameters as well. Their entries are dropped here, so that
    // the knob's push is the only change left to compare.
    rig.host.takeChanges();
    rig.moveOnUnit(UnitControl::sceneKnobPush, 77);
    EXPECT_EQ(rig.find<WidgetBigKnob>("BtnScnKnob").getPushValue(), 77);
    EXPECT_EQ(rig.host.takeChanges(), (HostLog::Changes{{ScnKnobPush, 77}}));
}

TEST(EditorDisplay, RoundsTheHostsTempoAndCutsItsOwn) {
    EditorRig rig;
    // While following the host the tempo is rounded, as 123.6 gives 124, but 999.7 would round to
    // four digits and stays at 999.
    for (const auto& [bpm, digits] : {std::pair{999.7, "999"}, {99.4, " 99"}, {123.6, "124"}}) {
        rig.params.followHostTempo(bpm);
        rig.settle();
        EXPECT_EQ(rig.digits(), digits);
    }
    // With Auto off the same 123.6 is the panel's own tempo, and is cut to 123.
    rig.set(Auto, 0);
    EXPECT_EQ(rig.digits(), "123");

    // The order counts: tap is held first, and then autoTempo shows the fraction, .6 of 123.6, for
    // as long as it is held.
    rig.moveOnUnit(UnitControl::tap, 1);
    rig.moveOnUnit(UnitControl::autoTempo, 1);
    EXPECT_EQ(rig.digits(), "  .6");
    rig.moveOnUnit(UnitControl::autoTempo, 0);
    EXPECT_EQ(rig.digits(), "123");
}

TEST(EditorDisplay, ARepeatedPopupBlanksBeforeItShowsAgain) {
    EditorRig rig;
    rig.click("BtnRlsEcho");
    rig.advance(500);
    rig.click("BtnRlsEcho");
    // The second click comes 500 ms into the first popup. Its text is due 80 ms later, at 79 + 1,
    // and stays for 1000 ms from then, so the first popup's time must not cut it short.
    for (const auto& [milliseconds, text] : {std::pair{79, ""}, {1, "1/2"}, {999, "1/2"}}) {
        rig.advance(milliseconds);
        EXPECT_EQ(rig.popup(), text);
    }
    rig.advance(1);
    EXPECT_EQ(rig.popup(), std::nullopt);

    // A text with no letters still gives the tempo back once its time is up.
    for (int round = 0; round < 2; ++round)
        dynamic_cast<EditorInterface&>(*rig.editor).postEvent({NOTIFY_DISPLAY_TEXT, 0, 0, DisplayText()});
    rig.settle();
    // This covers the 80 ms pause of a repeated popup and the full time of its text.
    rig.advance(80 + 1000);
    EXPECT_EQ(rig.popup(), std::nullopt);
}

TEST(EditorDisplay, LampsBlinkInStep) {
    EditorRig rig;
    rig.set(RytmRoll, 1);
    // The second lamp starts 100 ms after the first and restarts the common phase. Both are dark
    // until 250 ms after that and lit for the next 250; had BtnRoll kept its own start, it would
    // already be lit at the first check, 349 ms after it was switched on.
    rig.advance(100);
    rig.set(ScnEcho, 1);
    for (const auto& [milliseconds, lit] : {std::pair{249, false}, {1, true}, {249, true}, {1, false}}) {
        rig.advance(milliseconds);
        EXPECT_EQ(rig.lamp("BtnRoll").isLitPhase(), lit);
        EXPECT_EQ(rig.lamp("BtnScnEcho").isLitPhase(), lit);
    }
}

TEST(EditorDisplay, TheOverdubShowsThePatternsLampsAndItsBeat) {
    EditorRig rig;
    rig.set(Overdub, overdubRecord);
    // The opacity expected for each lamp state. A blinking lamp is at full opacity as well, so
    // only isBlinking() tells it from a full one.
    const std::pair<int, float> lamps[] = {
        {padLampFull, 1.0f}, {padLampHalf, 0.6f}, {padLampDim, 0.2f}, {padLampOff, 0.0f}, {padLampBlinking, 1.0f}};
    for (int pad = 0; pad < std::ssize(lamps); ++pad)
        rig.params.reportPadLamp(pad, lamps[pad].first);

    // The lamps were reported before this editor existed, so it must fetch them rather than wait
    // for the next report.
    rig.open();  // while the loop runs
    for (std::size_t pad = 0; pad < std::size(lamps); ++pad) {
        EXPECT_EQ(rig.lamp(rhythmPadNames[pad]).getLampOpacity(), lamps[pad].second);
        EXPECT_EQ(rig.lamp(rhythmPadNames[pad]).isBlinking(), lamps[pad].first == padLampBlinking);
        EXPECT_TRUE(rig.lamp(rhythmPadNames[pad]).isLampForced());
    }
    EXPECT_TRUE(rig.isLit("BtnExit"));
    EXPECT_EQ(rig.glowOf("RtmKnob"), orangeGlow);

    const auto overdubLamp = [&] {
        return std::pair(rig.lamp("BtnOverdub").getLampOpacity(), rig.find("DispOverdubBeat").isVisible());
    };
    // A flash lasts 100 ms: it is still there after 99 and gone after one more. A beat dims the
    // lamp to 0.5, while a bar leaves it at 1.0 and shows the beat display, so for the bar only
    // the display tells a flash from rest.
    for (const auto& [flash, shown] : {std::pair{flashOnBeat, std::pair{0.5f, false}}, {flashOnBar, {1.0f, true}}}) {
        rig.params.reportOverdubFlash(flash);
        rig.settle();
        rig.advance(99);
        EXPECT_EQ(overdubLamp(), shown);
        rig.advance(1);
        EXPECT_EQ(overdubLamp(), std::pair(1.0f, false));
    }

    // The delete bit is added to the recording state. The overdub's lamp drops to 0.2 while the
    // delete button blinks.
    rig.set(Overdub, overdubRecord | overdubDeleteBit);
    EXPECT_EQ(overdubLamp(), std::pair(0.2f, false));
    EXPECT_TRUE(rig.lamp("BtnDelete").isBlinking());

    rig.set(Overdub, overdubOff);  // with no audio running to set the lamps
    EXPECT_EQ(rig.lamp("BtnRevDelay").getLampOpacity(), 1.0f);
    EXPECT_EQ(rig.glowOf("RtmKnob"), greyGlow);
}

TEST(EditorDisplay, TheReleaseFadesThePanelOutAndItsEndBringsEverythingBack) {
    EditorRig rig;
    rig.set(RytmTrans, 1);
    rig.set(ScnMod, 1);
    const juce::Image before = render(*rig.editor);
    // One level is asked of the scene ring and of pads whether their effects are on (BtnTrans,
    // BtnMod) or not (BtnKick): the whole panel fades together. The tolerance allows for the
    // rounding of repeated float steps.
    const auto expectLevel = [&](float level) {
        EXPECT_NEAR(rig.find<WidgetRingSection>("DispSceneRing").getOpacity(), level, 1e-5f);
        for (const char* pad : {"BtnTrans", "BtnKick", "BtnMod"})
            EXPECT_NEAR(rig.lamp(pad).getLampOpacity(), level, 1e-5f) << pad;
    };

    rig.set(RlsOn, 1);
    // Each step of 33 ms takes 0.07 away. From 0.76, ten steps lead to 0.06, and the eleventh
    // would give -0.01 and must stop at 0.
    expectLevel(0.76f);
    EXPECT_EQ(rig.glowOf("BtnScnKnob"), greyGlow);
    EXPECT_FALSE(rig.isLit("BtnAddFxBeat6"));
    rig.advance(10 * 33);
    expectLevel(0.06f);
    // A lamp is reported in the middle of the fade, which must still reach 0 with its next step.
    rig.params.reportPadLamp(1, padLampBlinking);
    rig.advance(33);
    expectLevel(0.0f);

    // Together with the 11 steps of 33 ms this makes 500 ms, two blink phases of 250. The blinking
    // lamps are then in the phase of the first picture, without which the two could not be equal.
    rig.advance(500 - 11 * 33);  // a whole blink
    rig.set(RlsOn, 0);
    EXPECT_EQ(rig.glowOf("BtnScnKnob"), redGlow);
    EXPECT_TRUE(differingArea(render(*rig.editor), before).isEmpty());
}

TEST(EditorDisplay, APadThatIsKeptThroughTheReleaseIsTheOnlyOneLit) {
    EditorRig rig;
    rig.moveOnUnit(UnitControl::releaseOn, 1);
    rig.click("BtnSnare");
    // Clicked during the release, a pad is marked to be kept. One is taken from each side, so both
    // knobs keep their glow.
    rig.click("BtnHpf");
    // The second round replaces the editor while the release runs, and the new one must find the
    // same kept pads without having seen the clicks.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened);
        if (reopened)
            rig.open();
        // The fade takes 11 * 33 = 363 ms, so it is over by now.
        rig.advance(500);
        for (const auto& names : {rhythmPadNames, scenePadNames}) {
            for (const std::string name : names) {
                const bool kept = name == "BtnSnare" || name == "BtnHpf";
                EXPECT_EQ(rig.lamp(name).getLampOpacity(), kept ? 0.6f : 0.0f) << name;
                EXPECT_EQ(rig.lamp(name).isBlinking() && !rig.lamp(name).isLampForced(), kept) << name;
            }
        }
        EXPECT_EQ(rig.glowOf("RtmKnob"), orangeGlow);
        EXPECT_EQ(rig.glowOf("BtnScnKnob"), blueGlow);
        EXPECT_TRUE(rig.find<juce::Button>("BtnRlsFxOn").isDown());
    }

    // Another click gives the pad up. It was the only one kept on the rhythm side, so that knob
    // goes grey while the release is still on.
    rig.click("BtnSnare");
    EXPECT_EQ(rig.lamp("BtnSnare").getLampOpacity(), 0.0f);
    EXPECT_EQ(rig.glowOf("RtmKnob"), greyGlow);
    rig.moveOnUnit(UnitControl::releaseOn, 0);
    // The end of the release leaves the kept effect switched on, and its lamp goes from 0.6 back
    // to full.
    EXPECT_TRUE(rig.params.isOn(ScnHpf));
    EXPECT_EQ(rig.lamp("BtnHpf").getLampOpacity(), 1.0f);
}

// The meter has 20 steps, so a level of 0.5 is 10. A lower level does not pull it down at once: it
// still reads 20 right after the report, and takes the 10 only when it has had 3000 ms to fall.
TEST(EditorDisplay, AMeterThatHasFallenTakesALowerLevel) {
    EditorRig rig;
    const auto report = [&](float level) {
        rig.params.reportLevel(InternalParam::OutputPeakMeter, level);
        rig.settle();
        return rig.find<WidgetPeakMeter>("DispOutputPeakMeter").getLevel();
    };
    EXPECT_EQ(report(1.0f), 20);
    EXPECT_EQ(report(0.5f), 20);
    rig.advance(15 * 200);
    EXPECT_EQ(report(0.5f), 10);
    // The output's level must not leak into the input's meter.
    EXPECT_EQ(rig.find<WidgetPeakMeter>("DispInputPeakMeter").getLevel(), 0);
}

TEST(EditorDisplay, RepaintsOnlyWhatChanged) {
    EditorRig rig;
    RepaintLog log(*rig.editor);
    // What was painted, less the bounds of the named widgets, must be nothing. With several names
    // this proves that no paint fell outside them, not that each one was painted; an empty list
    // demands no paint at all.
    const auto expectRepainted = [&](std::initializer_list<const char*> names) {
        juce::RectangleList<int> painted = log.take();
        EXPECT_EQ(painted.isEmpty(), names.size() == 0);
        for (const char* name : names)
            painted.subtract(rig.find(name).getBounds());
        EXPECT_TRUE(painted.isEmpty()) << painted.getBounds().toString();
    };

    // Audio that runs without a change, and the time that passes with it, must cost no repaint.
    rig.playing = true;
    rig.runFrames(1000);
    rig.advance(1000);
    expectRepainted({});
    rig.set(ScnKnobRot, 100);
    expectRepainted({"BtnScnKnob"});
    rig.set(RytmRoll, 1);
    // Switching the effect on also changes the knob's glow, but half a blink later, after 250 ms,
    // only the lamp is drawn again.
    expectRepainted({"BtnRoll", "RtmKnob"});
    rig.advance(250);
    expectRepainted({"BtnRoll"});
}

// JUCE's own TooltipWindow gives no tip while the process is not in the foreground, where a
// plug-in's window may well be in use. The window here has to answer all the same.
TEST(EditorDisplay, GivesTooltipsWithoutHavingTheFocus) {
    EditorRig rig;
    auto& tips = rig.find<juce::TooltipWindow>("tooltip");
    EXPECT_EQ(tips.getTipFor(rig.find("BtnLink")), "Link");
    EXPECT_EQ(tips.getTipFor(rig.find("BtnSettings")), "Settings");
}

TEST(EditorDisplay, AnEventForNothingOnThePanelChangesNothing) {
    EditorRig rig;
    RepaintLog log(*rig.editor);
    // The events carry plain integers, while the ids come from different enums.
    const auto index = [](auto id) { return static_cast<int>(id); };
    // Many of these lie just outside a range, on both sides where there are two: AddFxBeat has the
    // choices 1 to 6, so 0 and 7 are strays, RlsFxSelect has 1 to 3, and a meter ends at 20.
    // Others pair a valid id with a value or key that does not belong to it.
    const EditorEvent strays[] = {
        {NOTIFY_HOST_PARAM, -1, 1},
        {NOTIFY_HOST_PARAM, 32, 1},
        {NOTIFY_HOST_PARAM, index(AddFxBeat), 0},
        {NOTIFY_HOST_PARAM, index(AddFxBeat), 7},
        {NOTIFY_HOST_PARAM, index(RlsFxSelect), 0},
        {NOTIFY_HOST_PARAM, index(RlsFxSelect), 4},
        {NOTIFY_FX_SELECTION, index(RytmRoll), -1},
        {NOTIFY_FX_SELECTION, index(ScnMod), 11},
        {NOTIFY_FX_SELECTION, index(Overdub), 3},
        {NOTIFY_FX_SELECTION, index(RlsOn), 3},
        {NOTIFY_INTERNAL_PARAM, 31, 1},
        {NOTIFY_INTERNAL_PARAM, -1, 1},
        {NOTIFY_INTERNAL_PARAM, index(InternalParam::InputPeakMeter), 21},
        {NOTIFY_HARDWARE_CONTROL, index(UnitControl::rhythmKnobRot), 1},
        {NOTIFY_HARDWARE_CONTROL, 44, 1},
        {NOTIFY_DISPLAY_TEXT, index(UnitControl::tap), padLampFull, rhythmLampKey},
        {NOTIFY_DISPLAY_TEXT, index(UnitControl::tap), 1, releaseSelectionKey},
        {static_cast<EditorEventCode>(0x20009007), 0, 1},
    };
    // The events go straight to the editor, past the parameters, whose own checks could otherwise
    // stop them first.
    for (const EditorEvent& event : strays)
        dynamic_cast<EditorInterface&>(*rig.editor).postEvent(event);
    rig.settle();

    EXPECT_TRUE(log.take().isEmpty());
    for (const auto& names : {rhythmPadNames, scenePadNames})
        for (const char* name : names)
            EXPECT_FALSE(rig.lamp(name).isBlinking()) << name;
    // The buttons lit by default must still be lit: a stray choice may not clear the old one on
    // finding no button for the new.
    EXPECT_TRUE(rig.isLit("BtnAddFxBeat6"));
    EXPECT_TRUE(rig.isLit("BtnRlsEcho"));
    EXPECT_EQ(rig.find<WidgetPeakMeter>("DispInputPeakMeter").getLevel(), 0);
    EXPECT_EQ(rig.glowOf("RtmKnob"), greyGlow);
    EXPECT_EQ(rig.glowOf("BtnScnKnob"), greyGlow);
}
