/*
 * Updates the cached state before passing an event on, so that the owner can read the new report
 * from inside its callback.
 */
#include "hardware/HidCtrl.h"

bool HidCtrl::open() {
    hidUtil = std::make_unique<HidUtil>();
    if (!hidUtil->open(*this)) {
        hidUtil.reset();
        return false;
    }
    // hidUtil stays alive without a unit, because its window must hear of a later arrival.
    if (!hidUtil->findDevice())
        return false;
    firmwareVersion = hidUtil->getFirmwareVersion();
    lastReport = {{}, ORDALIX_HID_REPORT_SIZE};
    return true;
}

bool HidCtrl::write(const HidReport& report) {
    return hidUtil != nullptr && hidUtil->writeReport(report);
}

void HidCtrl::deviceRemoved() {
    firmwareVersion = 0;
    lastReport = {};
    owner.deviceRemoved();
}

void HidCtrl::deviceArrived() {
    firmwareVersion = hidUtil->getFirmwareVersion();
    lastReport = hidUtil->readReport(false);
    owner.deviceArrived();
}

void HidCtrl::dataReceived(bool isCommandResponse) {
    const ReceivedReport report = hidUtil->readReport(isCommandResponse);
    if (report.length == 0 || (!isCommandResponse && report == lastReport))
        return;
    // Answers are kept too, so the next input report is compared with the answer.
    lastReport = report;
    owner.dataReceived(isCommandResponse);
}
