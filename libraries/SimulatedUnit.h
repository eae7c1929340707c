/* What our own HID library exports besides its contract: the hands that work its simulated unit. Load the library from
 * where the plug-in loads it, and call these from any thread. The unit starts unplugged with all its controls at 0, and
 * keeps its state for as long as the library stays loaded. */
#pragma once

#include "libraries/CompanionLibraries.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The unit gets a new HID number each time. */
ORDALIX_LIBRARY_API void SimulatedUnit_PlugIn(void);
ORDALIX_LIBRARY_API void SimulatedUnit_Unplug(void);

/* Sets byte 2..63 of the control snapshot and sends it. Only the latest snapshot can be fetched, so let the plug-in
 * take each before the next. */
ORDALIX_LIBRARY_API void SimulatedUnit_SetControl(int32_t control, int32_t value);

/* A silent unit takes commands and answers none. */
ORDALIX_LIBRARY_API void SimulatedUnit_SetSilent(int32_t isSilent);

/* What the unit says when it is greeted; it starts ready. */
ORDALIX_LIBRARY_API void SimulatedUnit_SetReady(int32_t isReady);

ORDALIX_LIBRARY_API void SimulatedUnit_ReportError(void);

/* Sends any 64 bytes as an input report or as an answer. Whoever fetches them is told `length`, however wrong. */
ORDALIX_LIBRARY_API void SimulatedUnit_SendReport(const uint8_t* report, int32_t length, int32_t isAnswer);

/* Adds `surplus` to the number that HID_EnumHIDno returns. */
ORDALIX_LIBRARY_API void SimulatedUnit_MiscountDevices(int32_t surplus);

/* Sends the arrival, data and removal messages of another device. */
ORDALIX_LIBRARY_API void SimulatedUnit_StirOtherDevice(void);

/* How often the unit has received command 1..4. */
ORDALIX_LIBRARY_API int32_t SimulatedUnit_CountCommand(int32_t command);

/* Fetches the 64 bytes last written to the unit. */
ORDALIX_LIBRARY_API void SimulatedUnit_GetLastWritten(uint8_t* report);

/* Non-zero from HID_Initialize to HID_Finalize. */
ORDALIX_LIBRARY_API int32_t SimulatedUnit_IsLibraryOpen(void);

#ifdef __cplusplus
}
#endif
