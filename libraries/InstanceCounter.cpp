/*
 * Keeps a count of instances and a file path for the whole process, with one mutex guarding both.
 */
#include "libraries/CompanionLibraries.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace {

std::mutex mutex;
int32_t instanceCount = 0;
std::string ownerPath;

}  // namespace

void IncrementInstance() {
    const std::lock_guard lock(mutex);
    ++instanceCount;
}

void DecrementInstance() {
    const std::lock_guard lock(mutex);
    // The count stops at 0, so a decrement too many can't make later increments start below it.
    instanceCount = std::max(instanceCount - 1, 0);
}

int32_t GetInstanceCount() {
    const std::lock_guard lock(mutex);
    return instanceCount;
}

void SetFilePath(const char* path) {
    const std::lock_guard lock(mutex);
    ownerPath = path != nullptr ? path : "";
}

const char* GetFilePath() {
    const std::lock_guard lock(mutex);
    return ownerPath.c_str();
}
