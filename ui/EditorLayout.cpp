// Which controls there are, whom they report to, and which lies above which: each above those added before it.

#include "ui/PluginEditor.h"

#include "ui/widgets/PanelFont.h"

namespace {

constexpr int addFxBeatRadioGroup = 184;
constexpr int releaseFxRadioGroup = 196;

constexpr juce::uint32 popupTextColour = 0xffdd0000;
constexpr float popupFontHeight = 20.0f;
constexpr juce::uint32 customAreaColour = 0xff101010;

}  // namespace

// Where two controls overlap, the one added later is on top and gets the click, so moving a call
// can change what a click reaches as well as what is seen.
void PluginEditor::layOutWidgets() {
    addCentreColumn();
    addSettingsWindow();
    addSection(rhythm, UnitControl::volumeUp, UnitControl::volumeDown);
    addOverdubControls();
    addSection(scene, UnitControl::noiseUp, UnitControl::noiseDown);
    addAddFxControls();
    addReleaseControls();
    addCustomArea();
}

void PluginEditor::addCentreColumn() {
    // customPopup has to follow dispBpm7Seg: skinDisplays gives both the same bounds, and the
    // popup hides the tempo while it is visible.
    addToGroup(*this, globalGroup, dispInputPeakMeter, dispOutputPeakMeter, dispBpm7Seg, customPopup, btnSignalFlow);
    dispInputPeakMeter.addListener(this);
    dispOutputPeakMeter.addListener(this);
    dispBpm7Seg.addListener(this);
    blinking.blinkers.push_back(&dispBpm7Seg);
    connect(btnSignalFlow.flowButton, UnitControl::signalFlow);

    customPopup.setVisible(false);
    customPopup.setJustificationType(juce::Justification::centred);
    customPopup.setColour(juce::Label::textColourId, juce::Colour(popupTextColour));
    customPopup.setColour(juce::Label::backgroundColourId, juce::Colours::black);
    customPopup.setFont(panelFont(popupFontHeight));
    customPopup.setMinimumHorizontalScale(1.0f);

    addButton(globalGroup, btnAuto, UnitControl::autoTempo);
    addButton(globalGroup, btnTap, UnitControl::tap);
    addButton(globalGroup, btnNudgeMinus, UnitControl::minus);
    addButton(globalGroup, btnNudgePlus, UnitControl::plus);
}

void PluginEditor::addSettingsWindow() {
    addToGroup(*this, globalGroup, btnLink, btnSettings, windowSettings);
    btnLink.setTooltip("Link");
    btnLink.onClick = [this] { toggleLink(); };
    btnSettings.setTooltip("Settings");
    btnSettings.onClick = [this] { openSettings(); };

    windowSettings.setName("WindowSettings");
    windowSettings.setVisible(false);
    windowSettings.okButton.onClick = [this] { applySettings(); };
    windowSettings.cancelButton.onClick = [this] { windowSettings.setVisible(false); };
    // Picking a colour redraws the panel at once, before OK; the choice reaches paramManager only
    // in applySettings.
    windowSettings.bodyColourBox.onChange = [this] { updateSkinAndRepaint(false); };
}

void PluginEditor::addSection(FxSection& section, UnitControl levelUp, UnitControl levelDown) {
    section.addTo(*this);
    for (const UnitControl control : section.layout.padControls) {
        connect(section.padOf(control), control);
        // blinkers and twins keep the address of the pad. The FxSection constructor makes the
        // pads, and they must not move once they are entered here.
        blinking.blinkers.push_back(&section.padOf(control));
    }
    connect(section.levelPlus, levelUp);
    connect(section.levelMinus, levelDown);
}

void PluginEditor::addOverdubControls() {
    dispOverdubBeat.setName("DispOverdubBeat");
    // Added before btnOverdub, so the halo lies behind the button and only its rim shows.
    addToGroup(*this, rhythmGroup, dispOverdubBeat);
    dispOverdubBeat.setVisible(false);

    addButton(rhythmGroup, btnOverdub, UnitControl::overdub);
    addButton(rhythmGroup, btnExit, UnitControl::exit);
    addButton(rhythmGroup, btnDelete, UnitControl::deletePattern);
    btnOverdub.setLampForced(true);
    blinking.blinkers.push_back(&btnDelete);
}

void PluginEditor::addAddFxControls() {
    // Each button takes its value from its place in the list, so the names must count from 1 as
    // well: the third is BtnAddFxBeat3 with the value 3. The upper limit comes from the parameter,
    // and applySkins needs a button for each of its six rows.
    for (int beat = 1; beat <= specOf(HostParam::AddFxBeat).maximum; ++beat)
        addChoice(sceneGroup, addFxBeatButtons, "BtnAddFxBeat" + juce::String(beat), addFxBeatRadioGroup);

    // The list of beats runs downwards, so the button that points up lowers the value.
    addButton(sceneGroup, btnAddFxUp, UnitControl::addFxBeatDown);
    addButton(sceneGroup, btnAddFxDown, UnitControl::addFxBeatUp);
    addButton(sceneGroup, btnAddFxBeat, UnitControl::addFxOn);
    btnAddFxBeat.enableLampOverlay();
    blinking.blinkers.push_back(&btnAddFxBeat);
}

void PluginEditor::addReleaseControls() {
    addButton(releaseGroup, btnRlsFxToggle, UnitControl::releaseSelect);
    for (const char* name : releaseFxNames)
        addChoice(releaseGroup, releaseFxButtons, name, releaseFxRadioGroup);
    addButton(releaseGroup, btnRlsFxOn, UnitControl::releaseOn);
}

void PluginEditor::addCustomArea() {
    addToGroup(*this, customGroup, customAreaBackground, customAreaTab);
    addButton(customGroup, btnCustomShift, UnitControl::shift);

    customAreaTab.setBounds(0, panelHeight, panelWidth, customAreaHeight);
    customAreaTab.setAlpha(0.0f);
    customAreaTab.setVisible(false);
    customAreaAnimator.addChangeListener(this);

    customAreaBackground.setName("CustomAreaBackground");
    customAreaBackground.setFill(juce::Colour(customAreaColour));
    // Taken from the tab's bounds, so setBounds has to come first; before it the rectangle would
    // be empty.
    customAreaBackground.setRectangle(customAreaTab.getBounds().toFloat());
}

void PluginEditor::addButton(const char* group, WidgetGateButton& button, UnitControl twin) {
    addToGroup(*this, group, button);
    connect(button, twin);
}

/// Choices have no twin on the unit. Their values count from 1.
void PluginEditor::addChoice(const char* group, Choices& choices, const juce::String& name, int radioGroup) {
    // The editor keeps each choice as a child by its address. Choices is a deque, as applySkins
    // takes it, and adding at its end leaves the earlier buttons where they are; a vector could
    // move them. The size after adding is the new button's value, so the first gets 1.
    WidgetRadioButton& choice = choices.emplace_back(name);
    choice.setChoice(radioGroup, static_cast<int>(choices.size()));
    choice.addListener(this);
    addToGroup(*this, group, choice);
}

void PluginEditor::connect(WidgetGateButton& button, UnitControl twin) {
    button.addListener(this);
    // One control has one button here. Connecting a second to the same control replaces the first,
    // which gateButtonChanged would then no longer find and would treat as a choice.
    twins[twin] = &button;
}
