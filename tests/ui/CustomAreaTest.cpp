/*
 * Drives a whole editor through a rig with simulated mouse clicks, moves on the unit and size
 * changes from a host, and checks how the panel's lower area opens, closes and sets its
 * parameters. The editor is 350 high when closed and 526 when open. A toggle starts a fade that
 * runs on the rig's clock, so a test either waits for its end or acts in the middle of it on
 * purpose. Each test builds a rig of its own and shares no state with the others.
 */
#include "tests/ui/EditorRig.h"

// The press alone must leave the size at 350. The release makes the editor 526 high at once, with
// the tab still at alpha 0, and the click chained after it falls into the fade and must do
// nothing.
TEST(CustomArea, OpensOnTheButtonsReleaseAndIgnoresItWhileFading) {
    EditorRig rig;
    SyntheticMouse mouse = rig.mouseOn("BtnCustomShift");
    mouse.press();
    EXPECT_EQ(rig.editor->getLocalBounds(), juce::Rectangle(800, 350));
    mouse.release().click();
    EXPECT_EQ(rig.editor->getLocalBounds(), juce::Rectangle(800, 526));
    EXPECT_EQ(rig.find("TabCustomArea").getAlpha(), 0.0f);
    rig.waitForCustomArea();
    EXPECT_EQ(rig.find("TabCustomArea").getAlpha(), 1.0f);

    // Closing keeps the full height until the fade has ended. Had the second click counted, the
    // area would not end up closed at 350.
    mouse.click().click();
    EXPECT_EQ(rig.editor->getHeight(), 526);
    rig.waitForCustomArea();
    EXPECT_EQ(rig.editor->getHeight(), 350);
    EXPECT_FALSE(rig.params.isCustomAreaOpen());
}

TEST(CustomArea, ANewEditorIsBuiltClosedAndThenFollowsWhatTheUnitChose) {
    EditorRig rig;
    rig.moveOnUnit(UnitControl::shift, 1);
    rig.moveOnUnit(UnitControl::firstScenePad, 1);
    EXPECT_TRUE(rig.isLit("BtnMod2"));
    for (const int shift : {0, 1, 0})
        rig.moveOnUnit(UnitControl::shift, shift);
    // The editor goes while the area is still opening, so the choice has to outlive it outside the
    // editor.
    rig.close();  // during the fade

    // The new editor has its closed height when it is handed over, and grows to 526 only once
    // messages are delivered. The page shown is the scene one, to match the scene pad pressed on
    // the unit.
    rig.editor.reset(rig.processor.createEditorIfNeeded());
    EXPECT_EQ(rig.editor->getHeight(), 350);
    deliverMessages();
    EXPECT_EQ(rig.editor->getHeight(), 526);
    EXPECT_TRUE(rig.find("SceneBase").isVisible());
    EXPECT_FALSE(rig.find("RhythmBase").isVisible());
}

TEST(CustomArea, SurvivesAHostThatRoundsOrRefusesTheHeight) {
    EditorRig rig;
    rig.editor->setScaleFactor(1.25f);
    // At a scale of 1.25 a height of 350 is 437.5 pixels, so a host that works in whole pixels may
    // give one row more. That row, y = 350, must be painted too.
    rig.editor->setSize(800, 351);
    EXPECT_TRUE(pixelOf(*rig.editor, 400, 350).isOpaque());
    rig.toggleCustomArea();
    EXPECT_EQ(rig.editor->getHeight(), 526);

    // The host forces the closed height on an open area, and below the open height on a closed
    // one. The point (170, 438) lies under the 350 line, so it may hit a pad only while the area
    // is really open.
    rig.editor->setSize(800, 350);
    rig.toggleCustomArea();
    rig.editor->setSize(800, 526);
    EXPECT_EQ(rig.editor->getComponentAt(170, 438), rig.editor.get()) << "a closed page takes clicks";
    rig.toggleCustomArea();
    EXPECT_EQ(rig.editor->getComponentAt(170, 438), &rig.find("BtnKick1"));
}

TEST(CustomArea, OpensInAHostThatPutsTheFirstSizeBack) {
    EditorRig rig;
    rig.click("BtnCustomShift");
    // This comes during the opening fade. The height is 526 again by the time the fade is over.
    rig.editor->setSize(800, 350);
    rig.waitForCustomArea();
    EXPECT_EQ(rig.editor->getHeight(), 526);
}

TEST(CustomArea, EveryChoiceSetsItsParameterAndNamesIt) {
    EditorRig rig;
    rig.toggleCustomArea();
    // Choices are numbered from 1 and values from the parameter's minimum, so the button ending in
    // 3 must give minimum + 2.
    const auto expectChoices = [&](const juce::String& name, InternalParam param, std::vector<std::string> texts) {
        for (int index = 0; index < std::ssize(texts); ++index) {
            const juce::String choice = name + juce::String(index + 1);
            SCOPED_TRACE(choice);
            rig.click(choice);
            EXPECT_EQ(rig.params.getInternalValue(param), specOf(param).minimum + index);
            EXPECT_TRUE(rig.isLit(choice));
            // The popup lasts 2000 ms: it must still be there after 1999, and the last millisecond
            // ends it before the next choice is clicked.
            rig.advance(1999);
            EXPECT_EQ(rig.popup(), texts[index]);
            rig.advance(1);
        }
        // Every list has at least two entries, so the first choice must have gone dark by now. The
        // lookup one past the last checks that no further button exists.
        EXPECT_FALSE(rig.isLit(name + "1"));
        EXPECT_EQ(findNamed(*rig.editor, name + juce::String(texts.size() + 1)), nullptr);
    };
    const auto types = [](int count) {
        const std::array all{"TYPE1", "TYPE2", "TYPE3", "TYPE4", "TYPE5", "TYPE6"};
        return std::vector<std::string>(all.begin(), all.begin() + count);
    };

    expectChoices("BtnOverdubCustom", InternalParam::OverdubBeat, {"4BEAT", "8BEAT"});
    for (std::size_t drum = 0; drum < 5; ++drum) {
        const juce::String name = rhythmPadNames[5 + drum];
        expectChoices(name, drumTypeParams[drum], types(6));
        // The slider's name comes from the pad's, as BtnHihat gives SldRytmHihatVol. A drag of 120
        // pixels down must end at -4, at 30 pixels a step.
        rig.mouseOn(name.replace("Btn", "SldRytm") + "Vol").press().drag(0, 4 * 30).release();
        EXPECT_EQ(rig.params.getInternalValue(drumVolumeParams[drum]), -4);
    }

    rig.click("SCENE FX");
    for (std::size_t effect = 0; effect < 10; ++effect)
        expectChoices(scenePadNames[effect], sceneTypeParams[effect], types(effect == 2 ? 4 : 2));

    rig.click("RELEASE FX");
    expectChoices("BtnVinylBrake", InternalParam::RlsFx1Custom,
                  {"1/4", "1/2", "3/4", "1/1", "2/1", "4/1", "8/1", "12/1", "16/1"});
    expectChoices("BtnRlsEcho", InternalParam::RlsFx2Custom, {"1/8", "1/4", "1/2", "3/4", "1/1", "2/1", "4/1", "8/1"});
    expectChoices("BtnBackSpin", InternalParam::RlsFx3Custom,
                  {"1/2", "3/4", "1/1", "2/1", "4/1", "8/1", "12/1", "16/1", "32/1"});
    EXPECT_EQ(rig.params.getCustomTab(), CustomTab::release);
    // None of these choices may reach the host as an automation gesture.
    EXPECT_EQ(rig.host.gesturesBegun, 0);
}
