// What the parameter model tells the editor. Every event goes through the hand-off, whichever thread it starts on, so
// that all of them arrive in order and none can reach an editor that is being destroyed.

#include "core/ParamManager.h"

namespace {

// How often the hand-off is emptied. With no editor, only the host's tempo display waits for it.
constexpr int drainIntervalWithEditorMs = 15;
constexpr int drainIntervalMs = 50;

}  // namespace

void ParamManager::setEditor(EditorInterface* newEditor) {
    editor = nullptr;
    forwardEditorEvents();  // drops what was meant for the editor before

    // The editor's meters let these fall, so without one they only rise.
    setInternalParameter(InternalParam::InputPeakMeter, 0, false);
    setInternalParameter(InternalParam::OutputPeakMeter, 0, false);

    editor = newEditor;
    startTimer(TIMER_HAND_OFF, newEditor != nullptr ? drainIntervalWithEditorMs : drainIntervalMs);
}

void ParamManager::notifyEditor(const EditorEvent& event) {
    if (editor != nullptr)
        handOff.push(event);
}

void ParamManager::notifyEditor(HostParam param, int value) {
    const int index = static_cast<int>(param);
    if (rhythmPadParams.contains(param))
        notifyEditor({NOTIFY_FX_SELECTION, index, selection.currentRhythmFx});
    else if (scenePadParams.contains(param))
        notifyEditor({NOTIFY_FX_SELECTION, index, selection.currentSceneFx});
    else
        notifyEditor({NOTIFY_HOST_PARAM, index, value});
}

void ParamManager::notifyEditor(InternalParam param, int value) {
    notifyEditor({NOTIFY_INTERNAL_PARAM, static_cast<int>(param), value});
}

void ParamManager::showText(UnitControl control, int value, DisplayText text) {
    notifyEditor({NOTIFY_DISPLAY_TEXT, static_cast<int>(control), value, text});
}

void ParamManager::drainHandOff() {
    followHardwareSetting();
    claimIfDue();
    reportChangedSettings();
    reportFollowedTempo();
    forwardEditorEvents();

    if (handOff.takeOverflow()) {
        sendStateToEditor(false);
        if (!isLinked())
            notifyLinkState(isHardwareEnabled() && isUnitPresent());
        forwardEditorEvents();
    }
}

void ParamManager::forwardEditorEvents() {
    EditorInterface* const receiver = editor;
    while (const std::optional<EditorEvent> event = handOff.pop())
        if (receiver != nullptr)
            receiver->postEvent(*event);
}

void ParamManager::sendStateToEditor(bool tabOnly) {
    if (tabOnly) {
        sendPageToEditor();
    } else {
        for (const HostParam param : allHostParams)
            notifyEditor(param, getHostValue(param));
        for (const InternalParam param : allInternalParams)
            if (param != InternalParam::Nudge)
                notifyEditor(param, getInternalValue(param));

        // Outside the overdub modes the selection says all that the lamps would.
        if (getHostValue(HostParam::Overdub) != overdubOff)
            for (int pad = 0; pad < rhythmPadCount; ++pad)
                sendPadLamp(pad);
    }
    forwardEditorEvents();
}

void ParamManager::sendPageToEditor() {
    const auto send = [this](std::span<const InternalParam> params) {
        for (const InternalParam param : params)
            notifyEditor(param, getInternalValue(param));
    };

    switch (getCustomTab()) {
    case CustomTab::rhythm:
        send(drumTypeParams);
        send(drumVolumeParams);
        return send(std::array{InternalParam::OverdubBeat});
    case CustomTab::scene:
        return send(sceneTypeParams);
    case CustomTab::release:
        return send(releaseBeatParams);
    }
}

void ParamManager::setCustomAreaOpen(bool open) {
    settings.customAreaOpen = open;
    if (EditorInterface* const receiver = editor)
        receiver->animateCustomArea(open);
}

void ParamManager::toggleCustomArea() {
    setCustomAreaOpen(!isCustomAreaOpen());
    if (EditorInterface* const receiver = editor)
        receiver->updateSkinAndRepaint(true);
    sendStateToEditor(true);
}

void ParamManager::showPage(CustomTab tab) {
    if (EditorInterface* const receiver = editor)
        receiver->customAreaTabChanged(tab);
}

DisplayText ParamManager::getReleaseBeatLabel(int effect) const {
    return releaseBeatLabel(effect, getInternalValue(releaseBeatParams.byNumber(effect)));
}

void ParamManager::reportPadLamp(int pad, int lamp) {
    if (pads.lampPosted[pad] == lamp)
        return;
    pads.lampPosted[pad] = lamp;
    sendPadLamp(pad);
}

void ParamManager::sendPadLamp(int pad) {
    showText(rhythmPadControls[pad], pads.lampPosted[pad], rhythmLampKey);
}

void ParamManager::reportOverdubFlash(OverdubFlash flash) {
    const int overdub = getHostValue(HostParam::Overdub);
    const bool running = (overdub == overdubRecord || overdub == overdubLive) && !isOn(HostParam::RlsOn);
    if (running || (overdub != overdubOff && pads.releaseUraFlag))
        showText(UnitControl::overdub, flash, overdubLampKey);
}

void ParamManager::reportLevel(InternalParam meter, float level) {
    const int value = static_cast<int>(level * meterFullScale + 0.5f);
    if (value > 0 && value >= getInternalValue(meter))
        setInternalParameter(meter, value, true);
}
