#include "hardware/InstanceGuard.h"

std::unique_ptr<InstanceGuard> InstanceGuard::load(bool showErrors) {
    std::unique_ptr<InstanceGuard> guard(new InstanceGuard);
    const auto error = guard->library.error();
    if (!error)
        return guard;
    if (showErrors)
        showLinkError(*error);
    return nullptr;
}

bool InstanceGuard::admit(bool showErrors) {
    if (GetInstanceCount() == 0) {
        SetFilePath(myPath.c_str());
    } else if (!ownsUnit()) {
        if (showErrors)
            showLinkError(ERROR_OTHER_FORMAT_ACTIVE);
        return false;
    }
    IncrementInstance();
    ++admitted;
    return true;
}

void InstanceGuard::dismiss() {
    --admitted;
    DecrementInstance();
}

bool InstanceGuard::ownsUnit() const {
    // With no instance of ours counted, the same path means a second copy of this file in memory.
    if (admitted == 0)
        return false;
    const char* ownerPath = GetFilePath();
    return ownerPath != nullptr && myPath == ownerPath;
}
