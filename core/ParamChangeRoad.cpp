// A change that starts in the plug-in reaches the host as automation, inside a gesture, together with the changes that
// keep the parameters consistent.

#include "core/ParamManager.h"

namespace {

struct ControlTimerEntry {
    HostParam control;
    int timerId;
    int intervalMs;
};

constexpr auto controlTimerTable = std::to_array<ControlTimerEntry>({
    {HostParam::InternalBpm, TIMER_BPM_GESTURE_END, 1500},
    {HostParam::RytmKnobRot, TIMER_RYTM_KNOB_ROT_GESTURE_END, 300},
    {HostParam::RytmKnobPush, TIMER_RYTM_KNOB_PUSH_GESTURE_END, 300},
    {HostParam::ScnKnobRot, TIMER_SCN_KNOB_ROT_GESTURE_END, 300},
    {HostParam::ScnKnobPush, TIMER_SCN_KNOB_PUSH_GESTURE_END, 300},
});

/// Whether a change of `leader` may bring one of `other` with it, so that their gestures end together.
constexpr bool isInGroupOf(HostParam leader, HostParam other) {
    const auto isTempo = [](HostParam param) { return param == HostParam::Auto || param == HostParam::InternalBpm; };
    if (isTempo(leader))
        return isTempo(other) && other != leader;
    if (rhythmPadParams.contains(leader) || leader == HostParam::Overdub)
        return rhythmPadParams.contains(other);
    if (scenePadParams.contains(leader))
        return scenePadParams.contains(other);
    if (leader == HostParam::RlsOn)
        return rhythmPadParams.contains(other) || other == HostParam::Overdub || scenePadParams.contains(other);
    return false;
}

}  // namespace

void ParamManager::postParameterChange(HostParam param, int value, bool reconcile, ChangeOrigin origin) {
    Messages messages;
    if (reconcile)
        reconcileRequest(param, value, messages);
    if (value != impliedChangesOnly)
        messages.push_back({param, value});

    for (OrdalixMessage& message : messages) {
        message.origin = origin;
        openGesture(message.index);
        road.posted.push_back(message);
    }
    triggerAsyncUpdate();
}

void ParamManager::reconcileRequest(HostParam param, int& value, Messages& messages) {
    if (param == HostParam::Auto || param == HostParam::InternalBpm) {
        if (isRestoring())
            return;
        if (param == HostParam::InternalBpm && isOn(HostParam::Auto))
            messages.push_back({HostParam::Auto, 0});  // a tempo set by hand is the plug-in's own
        reconcileShownValue(param, messages);
    } else if (rhythmPadParams.contains(param)) {
        if (getHostValue(HostParam::Overdub) == overdubOff)
            reconcileShownValue(param, messages);
        reconcilePads(param, value, messages);
    } else if (param == HostParam::Overdub) {
        reconcilePads(param, value, messages);
    } else if (scenePadParams.contains(param)) {
        reconcileShownValue(param, messages);
        excludeOtherScenePads(param, messages);
    } else if (param == HostParam::RlsOn) {
        reconcilePads(param, value, messages);
        if (value == 0 && !pads.releaseUraHold)
            excludeOtherScenePads(param, messages);
        messages.push_back({param, getHostValue(param)});  // gives the automation a step instead of a slope
    }
}

/// The performer acted on what the panel showed, so that is where the recorded change starts from.
void ParamManager::reconcileShownValue(HostParam param, Messages& messages) {
    const EditorInterface* const panel = editor;
    const std::optional<int> shown = panel != nullptr ? panel->getShownHostValue(param) : std::nullopt;
    if (shown && *shown != getHostValue(param)) {
        endParameterGestures(param, true);
        messages.push_back({param, *shown});
    }
}

/// Posts every pad that the pad logic has moved. The requested one takes its state as its value.
void ParamManager::reconcilePads(HostParam requested, int& value, Messages& messages) {
    const auto reconcile = [&](HostParam param, PadState& pad) {
        const int state = pad.state;
        if (param == requested)
            pad.posted = value = state;
        else if (!isRestoring() && pad.posted.exchange(state) != state)
            messages.push_back({param, state});
    };

    for (int pad = 0; pad < rhythmPadCount; ++pad)
        reconcile(rhythmPadParams[pad], pads.rhythm[pad]);
    reconcile(HostParam::Overdub, pads.overdub);
}

void ParamManager::excludeOtherScenePads(HostParam requested, Messages& messages) const {
    for (const HostParam pad : scenePadParams)
        if (pad != requested && getPostedValue(pad) != 0)
            messages.push_back({pad, 0});
}

/// The value that the parameter will have once the message loop has turned. Two pads that change in one report of the
/// unit are both posted before either is stored.
int ParamManager::getPostedValue(HostParam param) const {
    const auto latest = std::find_if(road.posted.rbegin(), road.posted.rend(), [param](const OrdalixMessage& message) {
        return message.index == param && !message.isGestureEnd;
    });
    return latest != road.posted.rend() ? latest->value : getHostValue(param);
}

void ParamManager::postGestureEnd(HostParam param) {
    if (!isGestureOpen(param))
        return;
    road.posted.push_back({.index = param, .isGestureEnd = true});
    triggerAsyncUpdate();
}

void ParamManager::deliverPostedChanges() {
    // One at a time, because the host may call back into us.
    while (!road.posted.empty()) {
        const OrdalixMessage message = road.posted.front();
        road.posted.pop_front();
        handleMessage(message);
    }
    drainHandOff();
}

void ParamManager::handleMessage(const OrdalixMessage& message) {
    if (message.isGestureEnd) {
        endParameterGestures(message.index, true);
        // One report may let go of a pad and press the next, whose change is still to come and needs its gesture.
        for (const OrdalixMessage& waiting : std::deque(road.posted))
            if (!waiting.isGestureEnd)
                openGesture(waiting.index);
    } else if (specOf(message.index).contains(message.value)) {
        storeHostValue(message.index, message.value, message.origin);
        reportToHost(message.index);
    }
}

void ParamManager::reportToHost(HostParam param) {
    hostSideOf(param).sendValueChangedMessageToListeners(specOf(param).normalise(getHostValue(param)));
}

void ParamManager::openGesture(HostParam param) {
    if (isGestureOpen(param))
        return;
    road.openGestures.set(allHostParams.indexOf(param));
    hostSideOf(param).beginChangeGesture();
}

void ParamManager::endGesture(HostParam param) {
    if (!isGestureOpen(param))
        return;
    road.openGestures.reset(allHostParams.indexOf(param));
    hostSideOf(param).endChangeGesture();
}

void ParamManager::endParameterGestures(HostParam param, bool withGroup) {
    if (withGroup)
        for (const HostParam other : allHostParams)
            if (isInGroupOf(param, other))
                endGesture(other);
    endGesture(param);
}

void ParamManager::startGestureEndTimer(HostParam param) {
    for (const ControlTimerEntry& entry : controlTimerTable)
        if (entry.control == param)
            startTimer(entry.timerId, entry.intervalMs);
}

void ParamManager::endRestedGesture(int timerId) {
    stopTimer(timerId);
    for (const ControlTimerEntry& entry : controlTimerTable)
        if (entry.timerId == timerId)
            endParameterGestures(entry.control, true);
}

juce::AudioProcessorParameter& ParamManager::hostSideOf(HostParam param) const {
    return *processor.getParameters()[allHostParams.indexOf(param)];
}
