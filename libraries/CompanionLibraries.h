/* The contracts of the two libraries that the plug-in loads at run time. This header is plain C: anyone may supply a
 * library that exports these functions, undecorated and with the C calling convention.
 *
 *                      Windows                                     Linux
 *   folder             Program Files\Velmora\Ordalix Plug-in\Lib   $XDG_DATA_HOME/Velmora/Ordalix Plug-in/Lib
 *   HID library        ordalixhid.dll                              libordalixhid.so
 *   instance counter   Plenoscan.dll                               libPlenoscan.so
 *
 * $XDG_DATA_HOME defaults to ~/.local/share. A plug-in file makes one call at a time, though not always from the same
 * thread, and unloads both libraries when its last instance has gone. */
#pragma once

#include <stdint.h>

/* A library defines this as its compiler's export attribute. */
#ifndef ORDALIX_LIBRARY_API
#define ORDALIX_LIBRARY_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The HID library ---------------------------------------------------------------------------------------------
 *
 * The plug-in opens it with HID_Initialize, HID_SetCallback and HID_Start, and closes it with HID_Stop,
 * HID_SetCallback(0, 0, 0, 0) and HID_Finalize. In between the library sends three messages to the given window:
 *
 *   message   wParam                    lParam
 *   arrival   not used                  not used
 *   removal   the device's HID number   not used
 *   data      the device's HID number   0: fetch it with HID_Input; otherwise with HID_GetLastCommand
 *
 * On Windows the window is an HWND, for PostMessage. On Linux it points to an OrdalixHidWindow. The reports themselves
 * are described in hardware/Report.h. */

enum {
    ORDALIX_HID_DEVICE_TYPE = 402, /* the unit's */
    ORDALIX_HID_MAX_DEVICES = 128,
    ORDALIX_HID_REPORT_SIZE = 64 /* bytes */
};

/* How the window begins on Linux. Call `post` with the window itself as its first argument, from any thread, until the
 * HID_SetCallback that takes the window away returns. It does not wait: the messages arrive later and in order on the
 * plug-in's message thread, and those still under way when the window goes are dropped. */
typedef struct OrdalixHidWindow {
    void (*post)(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
} OrdalixHidWindow;

/* `hostInstance` is the host executable's HINSTANCE on Windows, and null on Linux. */
ORDALIX_LIBRARY_API void HID_Initialize(void* hostInstance);
ORDALIX_LIBRARY_API void HID_Finalize(void);
ORDALIX_LIBRARY_API void HID_SetCallback(void* window, unsigned dataMessage, unsigned arrivalMessage,
                                         unsigned removalMessage);
ORDALIX_LIBRARY_API void HID_Start(void);
ORDALIX_LIBRARY_API void HID_Stop(void);

/* Fills `hidNumbers`, which has room for ORDALIX_HID_MAX_DEVICES, and returns how many devices there are. HID numbers
 * are not negative. */
ORDALIX_LIBRARY_API int32_t HID_EnumHIDno(int32_t* hidNumbers);
ORDALIX_LIBRARY_API int32_t HID_GetDeviceType(int32_t hidNumber);

/* `versions` has two entries, both 0 on entry, and `count` is 1. The version goes into the first. */
ORDALIX_LIBRARY_API void HID_GetFirmwareVersion(int32_t deviceType, int32_t* versions, int32_t count);

/* Fetch the latest input report and the latest answer to a command. `length` holds the room in `report` on entry and
 * the report's size on return, 0 when there is none. */
ORDALIX_LIBRARY_API void HID_Input(int32_t hidNumber, uint8_t* report, int32_t* length);
ORDALIX_LIBRARY_API void HID_GetLastCommand(uint8_t* report, int32_t* length);

/* Returns non-zero when the report was written. */
ORDALIX_LIBRARY_API int32_t HID_Write(int32_t hidNumber, const uint8_t* report, int32_t length);

/* ---- The instance counter ----------------------------------------------------------------------------------------
 *
 * All plug-in files in a process load the same copy, and so share one count of the instances that use the unit and one
 * path: that of the file they belong to. On Linux each file calls from a thread of its own. */

ORDALIX_LIBRARY_API void IncrementInstance(void);
ORDALIX_LIBRARY_API void DecrementInstance(void);
ORDALIX_LIBRARY_API int32_t GetInstanceCount(void);

/* The path is UTF-8. The pointer returned is good until the next SetFilePath. */
ORDALIX_LIBRARY_API void SetFilePath(const char* path);
ORDALIX_LIBRARY_API const char* GetFilePath(void);

#ifdef __cplusplus
}
#endif
