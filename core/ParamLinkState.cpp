// Several instances may be open, but the unit plays only the one that claimed it last. Each greets the unit when it
// arrives, claims it with its own id, and learns from the unit's echo of that id who holds it now.

#include "core/ParamManager.h"

namespace {

constexpr int attachRetryMs = 1500;

}  // namespace

void ParamManager::attachHardware(bool showErrors) {
    // This leaves `hardwareEnabled` alone: a retry must not undo what a project has restored since the first attempt.
    if (link.hardwareLink == nullptr)
        link.hardwareLink = OrdalixHid::getInstance(showErrors);
    if (link.hardwareLink == nullptr)
        return setTimerPeriod(TIMER_HARDWARE_ATTACH_RETRY, attachRetryMs);

    stopTimer(TIMER_HARDWARE_ATTACH_RETRY);
    if (isHardwareEnabled()) {
        setListening(true);
        connectionChanged(OrdalixHid::hidConnected);
    }
}

void ParamManager::detachHardware() {
    if (link.hardwareLink == nullptr)
        return;
    setListening(false);
    OrdalixHid::releaseInstance(link.hardwareLink.exchange(nullptr));
}

void ParamManager::setListening(bool listening) {
    if (std::exchange(link.listening, listening) == listening)
        return;
    OrdalixHid& hid = *link.hardwareLink;
    if (listening) {
        hid.addConnectListener(this);
        hid.addReceiveListener(this);
    } else {
        hid.removeReceiveListener(this);
        hid.removeConnectListener(this);
    }
}

void ParamManager::setHardwareEnabled(bool enable) {
    settings.hardwareEnabled = enable;
    followHardwareSetting();
}

void ParamManager::followHardwareSetting() {
    const bool enabled = isHardwareEnabled();
    if (link.hardwareLink == nullptr || link.listening == enabled)
        return;
    setListening(enabled);
    if (!enabled)
        setLinkMode(LinkMode::unavailable);
}

/// While the greeting is still under way, its answer brings the claim.
void ParamManager::claimIfDue() {
    if (link.claimDue.exchange(false) && OrdalixHid::deviceReady &&
        getInternalValue(InternalParam::Link) == linkRequested)
        setLinkMode(LinkMode::claim);
}

bool ParamManager::isUnitPresent() const {
    return link.hardwareLink != nullptr && OrdalixHid::hidConnected;
}

void ParamManager::connectionChanged(bool isConnected) {
    if (!isConnected) {
        OrdalixHid::deviceReady = false;
        setLinkMode(LinkMode::unavailable);
    } else if (!OrdalixHid::deviceReady) {
        startHandshake();
    } else if (getInternalValue(InternalParam::Link) == linkRequested) {
        setLinkMode(LinkMode::claim);
    }
}

void ParamManager::startHandshake() {
    if (OrdalixHid* const hid = link.hardwareLink; hid != nullptr && !OrdalixHid::deviceReady) {
        hid->resetRetries();
        hid->sendHello();
    }
}

void ParamManager::setLinkMode(LinkMode mode) {
    OrdalixHid* const hid = link.hardwareLink;
    if (mode == LinkMode::claim) {
        if (hid == nullptr)
            return;
        setInternalParameter(InternalParam::Link, linkRequested, false);
        hid->resetRetries();
        hid->sendClaim(link.instanceId);
        return;
    }

    stopLinkTimer(OrdalixHid::TIMER_KEEP_ALIVE);
    releaseUnitControls();
    if (mode == LinkMode::unavailable)
        notifyLinkState(false);
    setInternalParameter(InternalParam::Link, linkUnlinked, true);
    if (mode == LinkMode::available)
        notifyLinkState(true);
}

/// No release will be reported for the buttons that are down now.
void ParamManager::releaseUnitControls() {
    if (std::exchange(link.playedByUnit, false))
        letGoOfHeldButtons();
    stopTimer(TIMER_NUDGE_REPEAT);
    stopTimer(TIMER_BPM_STEP_REPEAT);
    for (int timerId = TIMER_COMMON_VOLUME_UP; timerId <= TIMER_NOISE_VOLUME_DOWN; ++timerId)
        stopTimer(timerId);

    for (const UnitControl control : allUnitControls)
        notifyEditor({NOTIFY_HARDWARE_CONTROL, static_cast<int>(control), 0});
    tempo.fineBpmStep = false;
    notifyEditor(InternalParam::Disp7Seg, displayTempo);
}

void ParamManager::notifyLinkState(bool canBeLinked) {
    notifyEditor({NOTIFY_LINK_STATE, -1, canBeLinked});
}

void ParamManager::stopLinkTimer(OrdalixHid::TimerId timerId) {
    if (OrdalixHid* const hid = link.hardwareLink)
        hid->stopTimer(timerId);
}

void ParamManager::reportReceived(const HidReport& report) {
    switch (classifyReport(report)) {
    case InputReport::snapshot:
        handleSnapshot(report);
        break;
    case InputReport::infoReply:
        stopLinkTimer(OrdalixHid::TIMER_INFO_RETRY);
        break;
    case InputReport::helloReply:
        handleHelloReply(isUnitReady(report));
        break;
    case InputReport::claimEcho:
        handleClaimEcho(echoedInstanceId(report));
        break;
    case InputReport::deviceError:
        setLinkMode(LinkMode::unavailable);
        break;
    case InputReport::other:
        break;
    }
    forwardEditorEvents();
}

void ParamManager::handleHelloReply(bool unitIsReady) {
    stopLinkTimer(OrdalixHid::TIMER_HELLO_RETRY);
    if (unitIsReady)
        OrdalixHid::deviceReady = true;
    if (!isLinked())
        setLinkMode(getInternalValue(InternalParam::Link) == linkRequested ? LinkMode::claim : LinkMode::available);
}

void ParamManager::handleClaimEcho(std::string_view id) {
    if (id != link.instanceId.toRawUTF8()) {
        // The link's timers are the new holder's to stop and start, but a repeat of ours must not run on for ever.
        if (link.playedByUnit)
            releaseUnitControls();
        return setInternalParameter(InternalParam::Link, linkUnlinked, true);
    }

    stopLinkTimer(OrdalixHid::TIMER_CLAIM_RETRY);
    if (getInternalValue(InternalParam::Link) != linkRequested)
        return setLinkMode(LinkMode::unavailable);

    if (OrdalixHid* const hid = link.hardwareLink; hid != nullptr && !hid->isTimerRunning(OrdalixHid::TIMER_KEEP_ALIVE))
        hid->startTimer(OrdalixHid::TIMER_KEEP_ALIVE, OrdalixHid::keepAlivePeriodMs);
    link.playedByUnit = true;
    setInternalParameter(InternalParam::Link, linkLinked, true);
}
