#pragma once

#include "hardware/HidUtil.h"

/// Keeps the unit's last report, and passes on to its owner all news but input reports that repeat it.
class HidCtrl : private HidHandler {
public:
    explicit HidCtrl(HidHandler& newOwner) : owner(newOwner) {}

    /// True when the unit is there already. If it is not, the owner hears of its arrival.
    bool open();

    bool write(const HidReport& report);

    const HidReport& getLastReport() const { return lastReport.bytes; }

private:
    void deviceRemoved() override;
    void deviceArrived() override;
    void dataReceived(bool isCommandResponse) override;

    HidHandler& owner;
    int firmwareVersion = 0;
    ReceivedReport lastReport;
    std::unique_ptr<HidUtil> hidUtil;  // null when the library cannot be used
};
