#pragma once

#include "core/EditorInterface.h"
#include "core/HandOff.h"
#include "core/TapSeries.h"
#include "core/UnitControl.h"
#include "engine/BeatClock.h"
#include "engine/ControlBlock.h"
#include "engine/pattern/PatternInputs.h"
#include "hardware/OrdalixHid.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <bitset>
#include <deque>

enum ParamTimerId {
    TIMER_NUDGE_REPEAT = 1001,
    TIMER_BPM_STEP_REPEAT,
    TIMER_BPM_GESTURE_END,
    TIMER_RYTM_KNOB_ROT_GESTURE_END,
    TIMER_RYTM_KNOB_PUSH_GESTURE_END,
    TIMER_SCN_KNOB_ROT_GESTURE_END,
    TIMER_SCN_KNOB_PUSH_GESTURE_END,
    TIMER_HARDWARE_ATTACH_RETRY,
    TIMER_COMMON_VOLUME_UP,
    TIMER_COMMON_VOLUME_DOWN,
    TIMER_INSTRUMENT_VOLUME_UP,
    TIMER_INSTRUMENT_VOLUME_DOWN,
    TIMER_NOISE_VOLUME_UP,
    TIMER_NOISE_VOLUME_DOWN,
    TIMER_HAND_OFF,
};

/// The tempo changes that a tap brings about must not end its own series.
enum class ChangeOrigin { other, tap };

/// One step of a change on its way to the host.
struct OrdalixMessage {
    HostParam index{};
    int value = 0;
    bool isGestureEnd = false;  // ends the gestures of the parameter and its group, and changes nothing
    ChangeOrigin origin = ChangeOrigin::other;
};

/// In place of a value: post only what the request implies. A rhythm pad or Overdub is posted with its pad state.
inline constexpr int impliedChangesOnly = -30002;

enum class LinkMode { unavailable = 0, available = 1, claim = 3 };

enum class Direction { down = -1, none = 0, up = 1 };

/// Which level a pair of volume buttons moves.
enum class VolumeTarget { common, heldInstruments, noise };

/// How an on-screen control works out the value that it posts.
enum class EditorControl {
    toggle,  // the opposite of the stored value
    step,    // the argument is +1 or -1; RlsFxSelect wraps round, AddFxBeat stops at its ends
    pad,     // the argument is 1 when a scene pad is lit; rhythm pads and Overdub post their pad state
    slider,  // the argument is the value; the unit's knob has to pick it up again
};

/// The parameters of one instance, and every road that a change of one takes: to the engine's control block, the
/// host, the editor and the saved state, and from the editor and the unit.
///
/// What is marked "any thread" neither allocates nor locks, so hosts may call it while they render. All else belongs to
/// the message thread.
class ParamManager : public OrdalixHid::ListenerForConnect,
                     public OrdalixHid::ListenerForReceive,
                     public juce::MultiTimer,
                     private juce::AsyncUpdater {
public:
    /// Changes reach the host through the processor's parameter objects, which must be in table order.
    ParamManager(juce::AudioProcessor&, BeatClock&, PatternInputs&);
    ~ParamManager() override;

    // ---- Values, any thread (ParamManager.cpp)

    void setHostParameter(HostParam, float normalised);
    void setInternalParameter(InternalParam, int value, bool notify);

    int getHostValue(HostParam param) const { return hostValues[allHostParams.indexOf(param)]; }
    int getInternalValue(InternalParam param) const { return internalValues[allInternalParams.indexOf(param)]; }
    bool isOn(HostParam param) const { return getHostValue(param) == specOf(param).maximum; }

    /// The first pad that is on, 1..10, or 0.
    int getActiveRhythmFx() const { return firstOn(rhythmPadParams); }
    int getActiveSceneFx() const { return firstOn(scenePadParams); }

    void timerCallback(int timerId) override;

    // ---- The audio thread's side (ParamControlWords.cpp)

    ControlBlock& getControlBlock() { return controlBlock; }

    void transportStarted();
    void transportStopped();

    /// Copies the control block for one frame.
    void handOverControlBlock(EngineCommandBlock&);

    // ---- The editor (ParamEditorEvents.cpp)

    /// The editor registers itself once it is built, and null before it is taken apart.
    void setEditor(EditorInterface*);

    /// With `tabOnly`, just the values on the custom area's current page.
    void sendStateToEditor(bool tabOnly);

    /// Passes on what the other threads have left for the editor and the host.
    void drainHandOff();

    void setCustomAreaOpen(bool open);
    void toggleCustomArea();

    bool isCustomAreaOpen() const { return settings.customAreaOpen; }
    CustomTab getCustomTab() const { return settings.customTab; }
    void setCustomTab(CustomTab tab) { settings.customTab = tab; }
    int getBodyColour() const { return settings.bodyColour; }
    void setBodyColour(int colourId) { settings.bodyColour = colourId; }

    /// The beat label of a release effect 1..3.
    DisplayText getReleaseBeatLabel(int effect) const;

    // For the audio thread. Pads count from 0 here, and levels are 0..1.
    void reportPadLamp(int pad, int lamp);
    void reportOverdubFlash(OverdubFlash);
    void reportLevel(InternalParam meter, float level);

    // ---- Changes that start in the plug-in, and the host's gestures (ParamChangeRoad.cpp)

    /// Opens the gestures now; the value is stored and the host told when the message loop next turns. With
    /// `reconcile`, the changes that this one implies go first.
    void postParameterChange(HostParam, int value, bool reconcile, ChangeOrigin = ChangeOrigin::other);
    void setReleaseOn(bool on) { postParameterChange(HostParam::RlsOn, on ? 1 : 0, true); }

    /// When the parameter's gesture is open, ends it and those of its group, after the changes posted so far.
    void postGestureEnd(HostParam);

    /// Handles what has been posted without waiting for the message loop.
    void deliverPostedChanges();

    bool isGestureOpen(HostParam param) const { return road.openGestures[allHostParams.indexOf(param)]; }
    void openGesture(HostParam);
    void endParameterGestures(HostParam, bool withGroup);

    /// For the tempo and the knobs, which have no release: their gesture ends once they have rested for a while.
    void startGestureEndTimer(HostParam);

    // ---- Saved state, from any thread but the audio thread (ParamSavedState.cpp)

    void writeState(juce::MemoryBlock&) const;
    void readState(std::span<const std::byte> chunk);

    /// For the audio thread: restored values count as restored until the next block begins.
    void endRestoring();

    // ---- Pads and on-screen controls (ParamPadLogic.cpp)

    /// For a rhythm pad, OVERDUB, EXIT or DELETE. Only the pad states change; post the parameter afterwards.
    void handlePadPress(UnitControl, bool pressed);
    void handleEditorControl(EditorControl kind, HostParam, int argument = 0);

    /// As the release button is let go: the pads and the overdub stop, unless one was chosen to play on.
    void clearPadStates();

    bool isAnyPadDown() const;
    bool isDeleteHeld() const { return (getHostValue(HostParam::Overdub) & overdubDeleteBit) != 0; }

    // Whether a pad of that section was chosen, with the release held, to play on after it.
    bool isRhythmKeptThroughRelease() const { return pads.releaseUraFlag; }
    bool isSceneKeptThroughRelease() const { return pads.releaseUraHold; }

    // ---- Tempo, nudge and the buttons that repeat (ParamTempo.cpp)

    // In BPM, any thread. All but the first are limited to 40..999.99.
    double getHostBpm() const { return tempo.hostBpm; }
    double getHostBpmClamped() const;
    double getCurrentBpm() const;

    // In BPM × 100, any thread: the host's tempo rounded, and the tempo in use cut off.
    int getHostTempo() const;
    int getCurrentTempo() const;

    /// False while the host's tempo is one that Auto could not follow.
    bool canFollowHost() const;

    /// For the audio thread, once per block.
    void followHostTempo(double bpm);

    /// The first half of a press on TAP: the host's tempo becomes the plug-in's own, and Auto goes off.
    void leaveAutoForTap(bool reconcileAuto);
    void tapTempo(std::chrono::microseconds now = getMicroseconds());

    void nudgeClock(int delta, bool reset);
    int getNudgeDisplayValue() const;
    void pressNudge(Direction);
    void releaseNudge();

    bool isFineBpmStep() const { return tempo.fineBpmStep; }

    /// One step at once, and repeats while the button is held.
    void pressVolume(VolumeTarget, Direction);
    void releaseVolume(VolumeTarget, Direction);

    // ---- The link to the unit (ParamLinkState.cpp)

    void attachHardware(bool showErrors);
    void setHardwareEnabled(bool);
    bool isHardwareEnabled() const { return settings.hardwareEnabled; }

    /// Whether this instance holds the shared link and the unit is plugged in.
    bool isUnitPresent() const;
    bool isLinked() const { return getInternalValue(InternalParam::Link) >= linkLinked; }

    void startHandshake();
    void setLinkMode(LinkMode);

    void connectionChanged(bool isConnected) override;
    void reportReceived(const HidReport&) override;

    // ---- The unit's controls (ParamUnitControls.cpp)

    /// The unit's knobs take over again only when they meet the stored values.
    void resetPickUp() { unit.pickUp.reset(); }

private:
    using HostParamSet = std::bitset<allHostParams.size()>;
    using Messages = std::vector<OrdalixMessage>;

    struct Settings {
        std::atomic<bool> customAreaOpen = false;
        std::atomic<CustomTab> customTab = CustomTab::rhythm;
        std::atomic<bool> hardwareEnabled = true;
        std::atomic<int> bodyColour = 1;    // black
        std::atomic<bool> changed = false;  // a saved internal parameter, since the host was last told
    };

    enum class RestorePhase { none, reading, awaitingBlock };

    /// What the control words depend on besides the parameters. Pads are numbered 1..10, with 0 for none.
    struct Selection {
        std::atomic<int> currentRhythmFx = 0;
        std::atomic<int> currentSceneFx = 0;
        std::atomic<int> parkedSceneKey = 0;  // selected, but waiting for the transport or a knob
        std::atomic<bool> rhythmMuted = false;
        int releaseFramesLeft = 0;  // the audio thread's own
    };

    /// Where the pad logic has put a pad or the overdub, and what the host was last told of it.
    struct PadState {
        std::atomic<int> state = 0;
        std::atomic<int> posted = 0;
    };

    struct Pads {
        std::array<PadState, rhythmPadCount> rhythm;
        PadState overdub;
        std::atomic<bool> releaseUraFlag = false;
        std::atomic<bool> releaseUraHold = false;
        std::array<std::atomic<int>, rhythmPadCount> lampPosted{};
    };

    struct ChangeRoad {
        HostParamSet openGestures;
        std::deque<OrdalixMessage> posted;
    };

    struct Tempo {
        std::atomic<double> hostBpm = 120.0;
        TapSeries taps;
        Direction nudgeButtonState = Direction::none;  // shared by the nudge and the tempo steps
        bool fineBpmStep = false;
    };

    struct Link {
        std::atomic<OrdalixHid*> hardwareLink = nullptr;
        std::atomic<bool> claimDue = false;  // a restored project was linked
        bool listening = false;
        bool playedByUnit = false;  // from the echo of our claim until the unit's controls are released
        const juce::String instanceId = juce::Uuid().toString();
    };

    enum class InstrumentHold { released, held, usedForVolume };

    struct Unit {
        std::optional<HidReport> previousSnapshot;
        HostParamSet pickUp;
        std::array<InstrumentHold, drumVoiceCount> heldInstruments{};
        bool modifierUsed = false;         // another control was pressed while SHIFT was down
        bool modifierWithRelease = false;  // SHIFT went down while the release button was
    };

    /// A control of the unit that has just changed, within the snapshot that says so.
    struct ControlChange;

    // ParamManager.cpp
    void storeHostValue(HostParam, int value, ChangeOrigin = ChangeOrigin::other);
    void applyHostSideEffects(HostParam, int value, ChangeOrigin);
    void queuePadInputs();
    int firstOn(const Family<HostParam, 10>& padParams) const;

    // ParamControlWords.cpp
    void mapHostToControlBlock(HostParam, int value);
    void mapInternalToControlBlock(InternalParam, int value);
    void mapScenePad(int key, bool on);
    void mapReleaseEffect();
    void resumeParkedScene();
    void touchRhythm();
    void updateBeatPeriod();
    void updateAddFxPeriod();
    void countReleaseEnd(bool endHandedOver);
    int sceneCode(int key) const;

    // ParamEditorEvents.cpp
    void notifyEditor(const EditorEvent&);
    void notifyEditor(HostParam, int value);
    void notifyEditor(InternalParam, int value);
    void showText(UnitControl, int value, DisplayText);
    void showPage(CustomTab);
    void sendPageToEditor();
    void sendPadLamp(int pad);
    void forwardEditorEvents();

    // ParamChangeRoad.cpp
    void handleAsyncUpdate() override { deliverPostedChanges(); }
    void handleMessage(const OrdalixMessage&);
    void reconcileRequest(HostParam, int& value, Messages&);
    void reconcileShownValue(HostParam, Messages&);
    void reconcilePads(HostParam, int& value, Messages&);
    void excludeOtherScenePads(HostParam, Messages&) const;
    int getPostedValue(HostParam) const;
    void endGesture(HostParam);
    void endRestedGesture(int timerId);
    void reportToHost(HostParam);
    juce::AudioProcessorParameter& hostSideOf(HostParam) const;

    // ParamSavedState.cpp
    class ChunkReader;
    bool readHostSection(ChunkReader&);
    bool readInternalSection(ChunkReader&);
    bool readSettingsSection(ChunkReader&);
    void reportChangedSettings();
    void setInternalNormalised(InternalParam, float normalised);
    bool isRestoring() const { return restorePhase != RestorePhase::none; }

    // ParamPadLogic.cpp
    void pressOverdubButton(UnitControl, bool pressed);
    int nextOverdubMode(UnitControl, int mode);
    void pressLatchingPad(UnitControl);
    void liftAllPads();
    bool chooseForRelease(HostParam pad, std::optional<InternalParam> typeToShow);
    int toggled(HostParam param) const { return isOn(param) ? specOf(param).minimum : specOf(param).maximum; }
    int stepped(HostParam, int step) const;

    // ParamTempo.cpp
    void adoptHostTempo();
    void reportFollowedTempo();
    void pressTempoStep(Direction);
    void stepTempo();
    void repeatTempoStep();
    void repeatNudge();
    void repeatVolume(int timerId);
    bool stepVolume(VolumeTarget, Direction);
    bool stepLevel(InternalParam, Direction);
    bool isAtLimit(InternalParam, Direction) const;
    void startVolumeRepeat(VolumeTarget, Direction);
    void setTimerPeriod(int timerId, int periodMs);

    // ParamLinkState.cpp
    void detachHardware();
    void followHardwareSetting();
    void claimIfDue();
    void setListening(bool);
    void handleHelloReply(bool unitIsReady);
    void handleClaimEcho(std::string_view id);
    void releaseUnitControls();
    void notifyLinkState(bool canBeLinked);
    void stopLinkTimer(OrdalixHid::TimerId);

    // ParamUnitControls.cpp
    void handleSnapshot(const HidReport&);
    void letGoOfHeldButtons();
    void actOn(const ControlChange&);
    void handleControl(const ControlChange&);
    void handleAuto(const ControlChange&);
    void handleTap(const ControlChange&);
    void handleMinusPlus(const ControlChange&, Direction);
    void handleShift(const ControlChange&);
    void handleRhythmPad(const ControlChange&);
    void handleInstrumentHold(const ControlChange&);
    void handleOverdubButton(const ControlChange&);
    void handleToggle(const ControlChange&, HostParam);
    void handleVolumeButton(const ControlChange&, Direction);
    void handleLevelButton(const ControlChange&, VolumeTarget, Direction);
    void handleScenePad(const ControlChange&);
    void handleAddFxBeat(const ControlChange&, int step);
    void handleReleaseSelect(const ControlChange&);
    void handleReleaseOn(const ControlChange&);
    void handleKnobRotation(const ControlChange&, HostParam);
    void applyHardwareValue(HostParam, int value);
    int cycleInternal(InternalParam);
    bool isAnyInstrumentHeld() const;

    juce::AudioProcessor& processor;
    BeatClock& beatClock;
    PatternInputs& patternInputs;

    std::array<std::atomic<int>, allHostParams.size()> hostValues{};
    std::array<std::atomic<int>, allInternalParams.size()> internalValues{};
    ControlBlock controlBlock;
    Settings settings;
    std::atomic<RestorePhase> restorePhase = RestorePhase::none;

    std::atomic<EditorInterface*> editor = nullptr;  // other threads only ask whether there is one
    HandOff handOff;

    Selection selection;
    Pads pads;
    ChangeRoad road;
    Tempo tempo;
    Link link;
    Unit unit;
};
