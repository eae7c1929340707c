#include "hardware/OrdalixHid.h"

#include "hardware/HidCtrl.h"
#include "hardware/InstanceGuard.h"

namespace {

// Both exist exactly while an instance of this file holds the link. They are plain pointers because a host may exit
// with instances open, and by the time static objects are destroyed JUCE and the libraries may be gone.
InstanceGuard* instanceGuard = nullptr;
OrdalixHid* sharedLink = nullptr;

void unloadGuardIfUnused() {
    if (instanceGuard->admittedCount() == 0)
        delete std::exchange(instanceGuard, nullptr);
}

/// The list may shrink during a call.
template <typename Listener, typename Call>
void callLastToFirst(const juce::Array<Listener*>& listeners, Call call) {
    for (int index = listeners.size() - 1; index >= 0; index = std::min(index, listeners.size()) - 1)
        call(*listeners[index]);
}

}  // namespace

OrdalixHid* OrdalixHid::getInstance(bool showErrors) {
    if (instanceGuard == nullptr)
        instanceGuard = InstanceGuard::load(showErrors).release();
    if (instanceGuard == nullptr)
        return nullptr;
    if (!instanceGuard->admit(showErrors)) {
        unloadGuardIfUnused();
        return nullptr;
    }
    if (sharedLink == nullptr)
        sharedLink = new OrdalixHid;
    return sharedLink;
}

void OrdalixHid::releaseInstance(OrdalixHid* link) {
    if (link == nullptr || link != sharedLink)
        return;
    // The HID library is closed while we still count: another file may open it, from its own thread, the moment we
    // don't.
    if (instanceGuard->admittedCount() == 1)
        delete std::exchange(sharedLink, nullptr);
    instanceGuard->dismiss();
    unloadGuardIfUnused();
}

OrdalixHid::OrdalixHid() : hidCtrl(std::make_unique<HidCtrl>(static_cast<HidHandler&>(*this))) {
    hidConnected = hidCtrl->open();
}

OrdalixHid::~OrdalixHid() {
    for (const int timerId : {TIMER_KEEP_ALIVE, TIMER_INFO_RETRY, TIMER_HELLO_RETRY, TIMER_CLAIM_RETRY})
        stopTimer(timerId);
    // Nobody watches the unit from here on, so the next link has to find and greet it afresh.
    hidConnected = false;
    deviceReady = false;
}

void OrdalixHid::addConnectListener(ListenerForConnect* listener) {
    if (listener != nullptr)
        connectListeners.addIfNotAlreadyThere(listener);
}

void OrdalixHid::removeConnectListener(ListenerForConnect* listener) {
    connectListeners.removeFirstMatchingValue(listener);
}

void OrdalixHid::addReceiveListener(ListenerForReceive* listener) {
    if (listener != nullptr)
        receiveListeners.addIfNotAlreadyThere(listener);
}

void OrdalixHid::removeReceiveListener(ListenerForReceive* listener) {
    receiveListeners.removeFirstMatchingValue(listener);
    if (receiveListeners.isEmpty())
        hidConnected = false;
}

SendResult OrdalixHid::sendInfoRequest() {
    return sendUntilAnswered(TIMER_INFO_RETRY, makeCommandReport(CMD_INFO));
}

SendResult OrdalixHid::sendHello() {
    return sendUntilAnswered(TIMER_HELLO_RETRY, makeCommandReport(CMD_HELLO));
}

SendResult OrdalixHid::sendClaim(const juce::String& idText) {
    claimText = idText;
    const std::string_view id = claimText.toRawUTF8();
    if (id.size() != instanceIdLength)
        return SEND_FAILED;
    return sendUntilAnswered(TIMER_CLAIM_RETRY, makeCommandReport(CMD_CLAIM, id));
}

SendResult OrdalixHid::sendKeepAlive() {
    return sendReport(makeCommandReport(CMD_KEEP_ALIVE));
}

SendResult OrdalixHid::sendReport(const HidReport& report) {
    if (!hidConnected)
        return SEND_NOT_CONNECTED;
    return hidCtrl->write(report) ? SEND_OK : SEND_FAILED;
}

SendResult OrdalixHid::sendUntilAnswered(TimerId retryTimer, const HidReport& report) {
    if (isTimerRunning(retryTimer))
        return SEND_FAILED;
    startTimer(retryTimer, retryPeriodMs);
    return sendReport(report);
}

void OrdalixHid::timerCallback(int timerId) {
    if (timerId == TIMER_KEEP_ALIVE)
        sendKeepAlive();
    else
        retry(timerId);
}

void OrdalixHid::retry(int retryTimer) {
    stopTimer(retryTimer);
    if (--retriesLeft <= 0)
        notifyConnectListeners(false);
    else if (retryTimer == TIMER_INFO_RETRY)
        sendInfoRequest();
    else if (retryTimer == TIMER_HELLO_RETRY)
        sendHello();
    else
        sendClaim(claimText);
}

void OrdalixHid::deviceArrived() {
    hidConnected = true;
    notifyConnectListeners(true);
}

void OrdalixHid::deviceRemoved() {
    hidConnected = false;
    notifyConnectListeners(false);
}

void OrdalixHid::dataReceived(bool) {
    // A copy, since a listener may call into a host that runs its message loop and so lets the next report in.
    const HidReport report = hidCtrl->getLastReport();
    callLastToFirst(receiveListeners, [&](ListenerForReceive& listener) { listener.reportReceived(report); });
}

void OrdalixHid::notifyConnectListeners(bool isConnected) {
    callLastToFirst(connectListeners, [=](ListenerForConnect& listener) { listener.connectionChanged(isConnected); });
}
