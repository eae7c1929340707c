/*
 * Joins the panel's widgets to the parameter manager. The constructor lays out and skins the
 * widgets before it registers with the manager, then has the state sent and shows the queued
 * events, so the controls exist before values reach them. The destructor goes the other way: it
 * unregisters, cancels the pending update and only then releases what is held. The custom area
 * runs on its own small state machine, which animateCustomArea starts and the change callback
 * finishes when the fade has ended.
 */
#pragma once

#include "resources/Artwork.h"
#include "ui/CustomLookAndFeel.h"
#include "ui/FxSection.h"
#include "ui/PanelTooltipWindow.h"
#include "ui/WidgetCustomAreaTab.h"
#include "ui/WidgetSettingsWindow.h"
#include "ui/widgets/WidgetBlinkDigits.h"
#include "ui/widgets/WidgetPeakMeter.h"
#include "ui/widgets/WidgetSignalFlow.h"

#include <map>
#include <set>

// The last two follow on from 2004, as 2005 and 2006. The ids must stay distinct, because one
// timer is started or stopped by its id without touching the others.
enum EditorTimerId { TIMER_BLINK = 2001, TIMER_OVERDUB_LAMP = 2004, TIMER_POPUP, TIMER_RELEASE_FADE };

/// The plug-in's window: the unit's panel, with the custom area below it. Its controls send what the user does to the
/// parameter model, and show only what comes back from there as events. All of it runs on the message thread.
class PluginEditor final : public juce::AudioProcessorEditor,
                           public EditorInterface,
                           private juce::MultiTimer,
                           private juce::AsyncUpdater,
                           private juce::ChangeListener,
                           private WidgetBlinkDigits::Listener,
                           private WidgetCustomAreaTab::Listener,
                           private WidgetGateButton::Listener,
                           private WidgetPeakMeter::Listener {
public:
    // Both the processor and the manager are kept by reference and must outlive the editor.
    PluginEditor(juce::AudioProcessor&, ParamManager&);

    /// Lets go of whatever the mouse is still holding.
    ~PluginEditor() override;

    // The editor is declared opaque, so it has to cover its whole area itself. Where the area to
    // draw reaches beyond the panel image, black goes down first.
    void paint(juce::Graphics&) override;
    void mouseMove(const juce::MouseEvent&) override { updateMouseCursor(); }

    void postEvent(const EditorEvent&) override;
    std::optional<int> getShownHostValue(HostParam) const override;
    // Does nothing when the area is already open or closed as asked, or on its way there. Opening
    // enlarges the window at once, so that the fade has room; closing shrinks it only after the
    // fade. A call the other way during a fade turns it round.
    void animateCustomArea(bool open) override;
    // Refuses during a fade, and while any mouse button is down.
    bool acceptsCustomAreaToggle() const override;
    // Stores the page in the manager as well as showing it, so that an editor opened later comes
    // up on the same page.
    void customAreaTabChanged(CustomTab) override;
    void updateSkinAndRepaint(bool customAreaOnly) override;
    void stopOverdubLampTimer() override { stopTimer(TIMER_OVERDUB_LAMP); }

private:
    // The normal round is closed, fadingIn, open, fadingOut and closed again, but either fade can
    // turn into the other. The window has its larger size in all states but closed.
    enum class CustomAreaState { closed, fadingIn, open, fadingOut };
    using Choices = std::deque<WidgetRadioButton>;

    /// The choice that stands for `value`, counted from 1, or none.
    static WidgetRadioButton* choiceFor(Choices&, int value);

    // One phase serves the whole list, which lets the controls blink in step. The pointers do not
    // own the controls.
    struct Blinking {
        std::vector<BlinkControlInterface*> blinkers;
        bool litPhase = false;
    };

    struct Popup {
        juce::String text;
        int durationMs = 0;
    };

    /// What the mouse has started and has yet to end.
    struct Held {
        // A set holds a button once, however often it is added.
        std::set<WidgetGateButton*> buttons;
        bool nudge = false;
        bool tempo = false;
    };

    // PluginEditor.cpp
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    bool isCustomAreaFading() const;
    // Chooses the page before the fade begins, so that the right one fades in. If the area is
    // already as stored, no fade starts.
    void followStoredCustomArea();

    // EditorLayout.cpp
    void layOutWidgets();
    void addCentreColumn();
    void addSection(FxSection&, UnitControl levelUp, UnitControl levelDown);
    void addOverdubControls();
    void addAddFxControls();
    void addReleaseControls();
    void addCustomArea();
    void addSettingsWindow();
    void addButton(const char* group, WidgetGateButton&, UnitControl twin);
    void addChoice(const char* group, Choices&, const juce::String& name, int radioGroup);
    void connect(WidgetGateButton&, UnitControl twin);

    // EditorSkin.cpp
    void updateSkin(bool customAreaOnly);
    void skinEdgeTabs();
    void skinDisplays();
    void skinButtons();
    void updateOverdubImages();

    // EditorEvents.cpp
    void handleAsyncUpdate() override;
    void showQueuedEvents();
    void showEvent(const EditorEvent&);
    void handleDisplayText(UnitControl, int value, DisplayText);
    void timerCallback(int timerId) override;
    void setBlinkPhase(bool lit);
    void restartBlinkPhase();
    void showPopup(DisplayText, PopupLength);
    void advancePopup();

    // EditorDisplay.cpp
    void showHostParameter(HostParam, int value);
    void showInternalParameter(InternalParam, int value);
    void showTempo(TempoDisplay);
    void showTempo();
    void showLink(bool linked);
    void showLinkState(bool canBeLinked);
    void showHardwareControl(UnitControl, bool pressed);
    void updateSettingsWindow();

    // EditorLamps.cpp
    void showSelectedFx(FxSection&, int pad);
    void showPadLamp(WidgetBlinkButton&, int lamp);
    void showOverdubState();
    void showOverdubFlash(OverdubFlash);
    void endOverdubFlash();
    std::optional<float> getLoopLampScale() const;
    void showRelease(bool isHeld);
    void showReleaseLamps(FxSection&, bool isHeld);
    void advanceReleaseFade();
    void showReleaseSelection(UnitControl, bool kept);

    // EditorInput.cpp
    void gateButtonChanged(WidgetGateButton*, bool isDown) override;
    void pressButton(UnitControl);
    void releaseButton(UnitControl);
    void pressTap();
    void pressNudge(Direction);
    void pressRhythmPad(UnitControl);
    void pressOverdubButton(UnitControl);
    void pressScenePad(UnitControl);
    void postPad(UnitControl, bool pressed);
    void pressReleaseSelect();
    void choiceChanged(const WidgetRadioButton&, bool isDown);
    void showType(InternalParam);
    void releaseHeldControls();

    void blinkDigitsDragStarted() override;
    void blinkDigitsDragEnded() override;
    void blinkDigitsDoubleClicked() override;
    void blinkDigitsStepped(int steps, bool isDrag) override;
    void peakMeterLevelChanged(WidgetPeakMeter*, int level) override;
    void customAreaChoiceMade(DisplayText text) override { showPopup(text, longPopup); }

    void toggleLink();
    void openSettings();
    void applySettings();

    CustomLookAndFeel::Shared lookAndFeel;  // first, so that it outlives every control
    ArtworkUse artworkUse;
    // Must stay above the two sections and the custom area tab, whose initialisers use it: members
    // are built in the order in which they are declared.
    ParamManager& paramManager;
    // Drawn unscaled at the top left corner by paint.
    juce::Image panelImage;

    WidgetToggleButton btnLink{"BtnLink"};
    WidgetGateButton btnSettings{"BtnSettings"};
    WidgetSettingsWindow windowSettings;

    WidgetPeakMeter dispInputPeakMeter{"DispInputPeakMeter"};
    WidgetPeakMeter dispOutputPeakMeter{"DispOutputPeakMeter"};
    WidgetToggleButton btnAuto{"BtnAuto"};
    WidgetBlinkDigits dispBpm7Seg{"DispBpm7Seg"};
    WidgetLabel customPopup{"CustomPopup"};
    WidgetGateButton btnTap{"BtnTap"};
    WidgetGateButton btnNudgeMinus{"BtnNudgeMinus"};
    WidgetGateButton btnNudgePlus{"BtnNudgePlus"};
    WidgetSignalFlow btnSignalFlow{"BtnSignalFlow"};

    FxSection rhythm{paramManager, rhythmLayout};
    juce::DrawablePath dispOverdubBeat;
    WidgetBlinkButton btnOverdub{"BtnOverdub"};
    WidgetToggleButton btnExit{"BtnExit"};
    WidgetBlinkButton btnDelete{"BtnDelete"};

    // Must be given sceneLayout itself, as the section tells which half it is by comparing
    // addresses.
    FxSection scene{paramManager, sceneLayout};
    // A deque builds its buttons in place and does not move them when more are added at the end,
    // so pointers to them stay good.
    Choices addFxBeatButtons;
    WidgetGateButton btnAddFxUp{"BtnAddFxUp"};
    WidgetGateButton btnAddFxDown{"BtnAddFxDown"};
    WidgetBlinkButton btnAddFxBeat{"BtnAddFxBeat"};

    WidgetGateButton btnRlsFxToggle{"BtnRlsFxToggle"};
    Choices releaseFxButtons;
    WidgetGateButton btnRlsFxOn{"BtnRlsFxOn"};

    juce::DrawableRectangle customAreaBackground;
    WidgetGateButton btnCustomShift{"BtnCustomShift"};
    WidgetCustomAreaTab customAreaTab{paramManager, *this};
    // Its change message is what completes a fade. The callback ignores messages that come while
    // it is still animating.
    juce::ComponentAnimator customAreaAnimator;
    CustomAreaState customAreaAnimState = CustomAreaState::closed;

    // Declared after the controls and so destroyed before them. It is a child of the editor.
    PanelTooltipWindow tooltipWindow{*this};

    std::map<UnitControl, WidgetGateButton*> twins;  // the button on screen for each one on the unit
    std::deque<EditorEvent> eventQueue;
    Blinking blinking;
    Popup popup;
    Held held;
    // A tempo of 120.5 is held as 12050, which keeps two decimals in a whole number.
    int shownTempo = 0;  // BPM × 100
    float releaseFadeLevel = 1.0f;
};
