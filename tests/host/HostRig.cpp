#include "tests/host/HostRig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// Points the plug-in at the companion libraries that were built with it, never at those of the user.
class OwnLibraryFolder : public testing::Environment {
    void SetUp() override { setenv("XDG_DATA_HOME", ORDALIX_DATA_HOME, 1); }
};

const auto* const ownLibraryFolder = testing::AddGlobalTestEnvironment(new OwnLibraryFolder);

}  // namespace

std::filesystem::path pluginFile() {
    return ORDALIX_PLUGIN_FILE;
}
