#pragma once

#include "hardware/HidHandler.h"
#include "hardware/Report.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

class HidCtrl;

enum SendResult { SEND_OK = 500, SEND_FAILED, SEND_NOT_CONNECTED };

/// The link to the unit, shared by all instances of one plug-in file. Any thread may read its two flags; everything
/// else is for the message thread, or for whoever holds that thread's lock.
class OrdalixHid : public juce::MultiTimer, private HidHandler {
public:
    /// A retry timer runs from its command until a listener that has seen the answer stops it. The keep-alive timer is
    /// started and stopped by the instance that owns the unit.
    enum TimerId { TIMER_KEEP_ALIVE = 4001, TIMER_INFO_RETRY, TIMER_HELLO_RETRY, TIMER_CLAIM_RETRY };

    static constexpr int keepAlivePeriodMs = 100;

    struct ListenerForConnect {
        virtual ~ListenerForConnect() = default;

        /// Also called with false when a command has gone unanswered.
        virtual void connectionChanged(bool isConnected) = 0;
    };

    struct ListenerForReceive {
        virtual ~ListenerForReceive() = default;
        virtual void reportReceived(const HidReport& report) = 0;
    };

    /// The unit is present and open.
    static inline std::atomic<bool> hidConnected = false;

    /// The unit has answered a hello with "ready". The listeners keep it; it is cleared when the link goes.
    static inline std::atomic<bool> deviceReady = false;

    /// The link for one more instance, to be returned with `releaseInstance`. Null when the instance counter cannot be
    /// used or another plug-in file owns the unit.
    static OrdalixHid* getInstance(bool showErrors);
    static void releaseInstance(OrdalixHid* link);

    /// The listener added last is called first. A listener may be removed during a call.
    void addConnectListener(ListenerForConnect* listener);
    void removeConnectListener(ListenerForConnect* listener);
    void addReceiveListener(ListenerForReceive* listener);

    /// Once the last has gone, the link counts as not connected until the unit arrives again.
    void removeReceiveListener(ListenerForReceive* listener);

    /// Gives the next command all its tries.
    void resetRetries() { retriesLeft = triesPerCommand; }

    /// These three are repeated until they are answered, and refused meanwhile.
    SendResult sendInfoRequest();
    SendResult sendHello();
    SendResult sendClaim(const juce::String& idText);

    SendResult sendKeepAlive();

    void timerCallback(int timerId) override;

private:
    static constexpr int triesPerCommand = 5;
    static constexpr int retryPeriodMs = 200;

    OrdalixHid();
    ~OrdalixHid() override;

    void deviceRemoved() override;
    void deviceArrived() override;
    void dataReceived(bool isCommandResponse) override;

    SendResult sendReport(const HidReport& report);
    SendResult sendUntilAnswered(TimerId retryTimer, const HidReport& report);
    void retry(int retryTimer);
    void notifyConnectListeners(bool isConnected);

    juce::Array<ListenerForConnect*> connectListeners;
    juce::Array<ListenerForReceive*> receiveListeners;
    int retriesLeft = triesPerCommand;
    juce::String claimText;
    std::unique_ptr<HidCtrl> hidCtrl;
};
