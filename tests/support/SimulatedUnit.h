#pragma once

#include "libraries/SimulatedUnit.h"
#include "tools/host/SharedLibrary.h"

/// The controls of the unit that our HID library simulates. Holds the library loaded, so that the unit outlives the
/// plug-in's use of it.
class SimulatedUnit {
    SharedLibrary library;

public:
    explicit SimulatedUnit(const std::filesystem::path& hidLibrary) : library(hidLibrary) {}

#define UNIT_CONTROL(member, name)                                                                                     \
    decltype(SimulatedUnit_##name)* const member =                                                                     \
        library.function<decltype(SimulatedUnit_##name)>("SimulatedUnit_" #name)

    UNIT_CONTROL(plugIn, PlugIn);
    UNIT_CONTROL(unplug, Unplug);
    UNIT_CONTROL(setControl, SetControl);
    UNIT_CONTROL(setSilent, SetSilent);
    UNIT_CONTROL(setReady, SetReady);
    UNIT_CONTROL(reportError, ReportError);
    UNIT_CONTROL(sendReport, SendReport);
    UNIT_CONTROL(miscountDevices, MiscountDevices);
    UNIT_CONTROL(stirOtherDevice, StirOtherDevice);
    UNIT_CONTROL(countCommand, CountCommand);
    UNIT_CONTROL(getLastWritten, GetLastWritten);
    UNIT_CONTROL(isLibraryOpen, IsLibraryOpen);

#undef UNIT_CONTROL
};
