#pragma once

#include "hardware/OrdalixHid.h"

#include <vector>

/// Holds the link as an instance does, notes what it hears, and acts on none of it.
struct LinkUser : OrdalixHid::ListenerForConnect, OrdalixHid::ListenerForReceive {
    explicit LinkUser(bool showErrors = true) : link(OrdalixHid::getInstance(showErrors)) {
        if (link == nullptr)
            return;
        link->addConnectListener(this);
        link->addReceiveListener(this);
    }

    ~LinkUser() override {
        if (link == nullptr)
            return;
        link->removeReceiveListener(this);
        link->removeConnectListener(this);
        OrdalixHid::releaseInstance(link);
    }

    void connectionChanged(bool isConnected) override { connections.push_back(isConnected); }
    void reportReceived(const HidReport& report) override { reports.push_back(report); }

    OrdalixHid* const link;
    std::vector<bool> connections;
    std::vector<HidReport> reports;
};
