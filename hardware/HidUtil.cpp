/*
 * Turns the messages that the HID library posts into handler calls, and wraps its C functions for
 * reports and versions. The open HID number gates this traffic: findDevice sets it, a removal or
 * close clears it, and without it writes fail and reads come back empty. Closing undoes the steps
 * of opening in reverse order.
 */
#include "hardware/HidUtil.h"

#include <algorithm>
#include <span>

// The library is told this constant as the room in a HidReport; if they differed, it could write
// past the array.
static_assert(std::tuple_size_v<HidReport> == ORDALIX_HID_REPORT_SIZE);

HidUtil::HidUtil() {
    if (const auto error = library.error())
        showLinkError(*error);
}

HidUtil::~HidUtil() {
    close();
}

bool HidUtil::open(HidHandler& target) {
    if (library.error())
        return false;
    window.emplace([this, &target](unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        handleMessage(target, message, wParam, lParam);
    });
    if (window->handle() == nullptr) {
        window.reset();
        return false;
    }
    HID_Initialize(hostInstanceHandle());
    HID_SetCallback(window->handle(), MSG_HID_DATA, MSG_HID_ARRIVAL, MSG_HID_REMOVAL);
    HID_Start();
    return true;
}

void HidUtil::close() {
    openHidNumber.reset();
    // Without a window the library was never started, and its function pointers may be null.
    if (!window)
        return;
    HID_Stop();
    HID_SetCallback(nullptr, 0, 0, 0);
    HID_Finalize();
    window.reset();
}

bool HidUtil::findDevice() {
    if (openHidNumber)
        return true;
    std::array<std::int32_t, ORDALIX_HID_MAX_DEVICES> numbers;
    numbers.fill(-1);
    // A returned 200 becomes 128 and -1 becomes 0, which keeps the span inside the array.
    const auto count = std::clamp<std::int32_t>(HID_EnumHIDno(numbers.data()), 0, ORDALIX_HID_MAX_DEVICES);
    for (const std::int32_t number : std::span(numbers).first(static_cast<std::size_t>(count))) {
        if (number >= 0 && HID_GetDeviceType(number) == ORDALIX_HID_DEVICE_TYPE) {
            openHidNumber = number;
            return true;
        }
    }
    return false;
}

bool HidUtil::writeReport(const HidReport& report) {
    return openHidNumber && HID_Write(*openHidNumber, report.data(), ORDALIX_HID_REPORT_SIZE) != 0;
}

ReceivedReport HidUtil::readReport(bool isCommandResponse) {
    if (!openHidNumber)
        return {};
    HidReport bytes{};
    std::int32_t length = ORDALIX_HID_REPORT_SIZE;
    if (isCommandResponse)
        HID_GetLastCommand(bytes.data(), &length);
    else
        HID_Input(*openHidNumber, bytes.data(), &length);
    if (length < 0 || length > ORDALIX_HID_REPORT_SIZE)
        return {};
    // Leftover bytes past the length would make two equal reports compare as different.
    std::fill(bytes.begin() + length, bytes.end(), 0);
    return {bytes, length};
}

int HidUtil::getFirmwareVersion() {
    std::array<std::int32_t, 2> versions{};
    if (openHidNumber)
        HID_GetFirmwareVersion(ORDALIX_HID_DEVICE_TYPE, versions.data(), 1);
    return versions[0];
}

void HidUtil::handleMessage(HidHandler& target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    const bool namesOpenDevice = openHidNumber && wParam == static_cast<std::uintptr_t>(*openHidNumber);
    if (message == MSG_HID_REMOVAL && namesOpenDevice) {
        // Cleared before the call, so that the handler finds no open device and the next arrival
        // searches again.
        openHidNumber.reset();
        target.deviceRemoved();
    } else if (message == MSG_HID_ARRIVAL && !openHidNumber && findDevice()) {
        // findDevice has just opened the unit in the condition, so the handler can read from it at
        // once.
        target.deviceArrived();
    } else if (message == MSG_HID_DATA && namesOpenDevice) {
        target.dataReceived(lParam != 0);
    }
}
