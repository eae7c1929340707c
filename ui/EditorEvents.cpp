// The queue of events from the parameter model, and what runs on the editor's timers.

#include "ui/PluginEditor.h"

namespace {

constexpr int blinkPhaseMs = 250;

constexpr int shortPopupMs = 1000;
constexpr int longPopupMs = 2000;
constexpr int popupBlankMs = 80;  // before a text that is shown again, so that the second press is seen

}  // namespace

void PluginEditor::postEvent(const EditorEvent& event) {
    eventQueue.push_back(event);
    triggerAsyncUpdate();
}

void PluginEditor::handleAsyncUpdate() {
    showQueuedEvents();
    followStoredCustomArea();
}

void PluginEditor::showQueuedEvents() {
    while (!eventQueue.empty()) {
        const EditorEvent event = eventQueue.front();
        eventQueue.pop_front();
        showEvent(event);
    }
}

/// An event that names no parameter, pad or control of the panel changes nothing.
void PluginEditor::showEvent(const EditorEvent& event) {
    const auto hostParam = static_cast<HostParam>(event.index);
    const auto internalParam = static_cast<InternalParam>(event.index);
    switch (event.code) {
    case NOTIFY_HOST_PARAM:
        if (allHostParams.contains(hostParam))
            showHostParameter(hostParam, event.value);
        return;
    case NOTIFY_FX_SELECTION:
        if (event.value < 0 || event.value > static_cast<int>(rhythmPadParams.size()))
            return;
        if (rhythmPadParams.contains(hostParam))
            showSelectedFx(rhythm, event.value);
        else if (scenePadParams.contains(hostParam))
            showSelectedFx(scene, event.value);
        return;
    case NOTIFY_INTERNAL_PARAM:
        if (allInternalParams.contains(internalParam))
            showInternalParameter(internalParam, event.value);
        return;
    case NOTIFY_LINK_STATE:
        return showLinkState(event.value != 0);
    case NOTIFY_HARDWARE_CONTROL:
        return showHardwareControl(static_cast<UnitControl>(event.index), event.value != 0);
    case NOTIFY_DISPLAY_TEXT:
        return handleDisplayText(static_cast<UnitControl>(event.index), event.value, event.text);
    }
}

void PluginEditor::handleDisplayText(UnitControl control, int value, DisplayText text) {
    if (text == rhythmLampKey) {
        if (rhythmPadControls.contains(control))
            showPadLamp(rhythm.padOf(control), value);
    } else if (text == overdubLampKey) {
        showOverdubFlash(static_cast<OverdubFlash>(value));
    } else if (text == releaseSelectionKey) {
        showReleaseSelection(control, value != 0);
    } else if (text == releaseFadeKey) {
        rhythm.showReleaseFade(releaseFadeLevel);
        scene.showReleaseFade(releaseFadeLevel);
    } else {
        showPopup(text, value != 0 ? longPopup : shortPopup);
    }
}

void PluginEditor::timerCallback(int timerId) {
    switch (timerId) {
    case TIMER_BLINK:
        blinking.litPhase = !blinking.litPhase;
        return setBlinkPhase(blinking.litPhase);
    case TIMER_OVERDUB_LAMP:
        return endOverdubFlash();
    case TIMER_POPUP:
        return advancePopup();
    case TIMER_RELEASE_FADE:
        return advanceReleaseFade();
    }
}

void PluginEditor::setBlinkPhase(bool lit) {
    for (BlinkControlInterface* blinker : blinking.blinkers)
        blinker->setBlinkPhase(lit);
}

/// A lamp that starts to blink goes dark at once, and takes the others with it.
void PluginEditor::restartBlinkPhase() {
    setBlinkPhase(false);
    startTimer(TIMER_BLINK, blinkPhaseMs);
}

void PluginEditor::showPopup(DisplayText text, PopupLength length) {
    popup = {std::string(text.view()), length == longPopup ? longPopupMs : shortPopupMs};
    const bool isRepeat = customPopup.getText() == popup.text;
    customPopup.setText(isRepeat ? juce::String() : popup.text, juce::dontSendNotification);
    customPopup.setVisible(true);
    startTimer(TIMER_POPUP, isRepeat ? popupBlankMs : popup.durationMs);
}

/// The timer's interval tells the blank phase before a repeated text from the time that a text is shown.
void PluginEditor::advancePopup() {
    if (getTimerInterval(TIMER_POPUP) == popupBlankMs) {
        customPopup.setText(popup.text, juce::dontSendNotification);
        startTimer(TIMER_POPUP, popup.durationMs);
    } else {
        stopTimer(TIMER_POPUP);
        customPopup.setVisible(false);
        customPopup.setText({}, juce::dontSendNotification);
    }
}
