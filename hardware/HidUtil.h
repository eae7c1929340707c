#pragma once

#include "hardware/CompanionLibrary.h"
#include "hardware/HidHandler.h"
#include "hardware/Report.h"
#include "libraries/CompanionLibraries.h"

/// A report as it was read. The bytes from `length` on are zero.
struct ReceivedReport {
    HidReport bytes{};
    int length = 0;

    bool operator==(const ReceivedReport&) const = default;
};

/// The HID library and the window to which it posts. Trusts no count or length that the library returns.
class HidUtil {
public:
    /// Loads the library, and tells the user when it cannot be used.
    HidUtil();
    ~HidUtil();

    /// Starts the library, whose news then go to `target`. Nothing below may be called unless this succeeded.
    bool open(HidHandler& target);

    /// Opens the first unit among the HID devices, unless one is open already.
    bool findDevice();

    bool writeReport(const HidReport& report);

    /// The latest input report or answer; of length 0 when there is none.
    ReceivedReport readReport(bool isCommandResponse);

    int getFirmwareVersion();

private:
    enum Message : unsigned { MSG_HID_REMOVAL = 1025, MSG_HID_ARRIVAL, MSG_HID_DATA };

    void close();
    void handleMessage(HidHandler& target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    CompanionLibrary library{"ordalixhid",
                             {ERROR_HID_LIBRARY_NOT_FOUND, ERROR_HID_LIBRARY_INVALID, ERROR_HID_FUNCTION_MISSING}};
    ORDALIX_ENTRY_POINT(library, HID_Initialize);
    ORDALIX_ENTRY_POINT(library, HID_SetCallback);
    ORDALIX_ENTRY_POINT(library, HID_Finalize);
    ORDALIX_ENTRY_POINT(library, HID_Start);
    ORDALIX_ENTRY_POINT(library, HID_Stop);
    ORDALIX_ENTRY_POINT(library, HID_Input);
    ORDALIX_ENTRY_POINT(library, HID_GetLastCommand);
    ORDALIX_ENTRY_POINT(library, HID_Write);
    ORDALIX_ENTRY_POINT(library, HID_EnumHIDno);
    ORDALIX_ENTRY_POINT(library, HID_GetDeviceType);
    ORDALIX_ENTRY_POINT(library, HID_GetFirmwareVersion);

    std::optional<NotificationWindow> window;
    std::optional<std::int32_t> openHidNumber;
};
