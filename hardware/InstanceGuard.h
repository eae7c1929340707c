#pragma once

#include "hardware/CompanionLibrary.h"
#include "libraries/CompanionLibraries.h"

/// Keeps all plug-in files in a process but one off the unit, through the instance counter that they all load.
class InstanceGuard {
public:
    /// Null when the counter cannot be used.
    static std::unique_ptr<InstanceGuard> load(bool showErrors);

    /// Counts one more instance of this file, unless another file owns the unit.
    bool admit(bool showErrors);

    /// Takes back one `admit`.
    void dismiss();

    /// This file's instances.
    int admittedCount() const { return admitted; }

private:
    InstanceGuard() = default;

    bool ownsUnit() const;

    CompanionLibrary library{
        "Plenoscan", {ERROR_COUNTER_LIBRARY_NOT_FOUND, ERROR_COUNTER_LIBRARY_INVALID, ERROR_COUNTER_FUNCTION_MISSING}};
    ORDALIX_ENTRY_POINT(library, IncrementInstance);
    ORDALIX_ENTRY_POINT(library, DecrementInstance);
    ORDALIX_ENTRY_POINT(library, GetInstanceCount);
    ORDALIX_ENTRY_POINT(library, SetFilePath);
    ORDALIX_ENTRY_POINT(library, GetFilePath);

    const std::string myPath =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString();
    int admitted = 0;
};
