#include "tests/host/HostRig.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Under Wine the tests have a Program Files folder of their own instead.
#ifndef _WIN32
namespace {

/// Points the plug-in at the companion libraries that were built with it, never at those of the user.
class OwnLibraryFolder : public testing::Environment {
    void SetUp() override { setenv("XDG_DATA_HOME", ORDALIX_DATA_HOME, 1); }
};

const auto* const ownLibraryFolder = testing::AddGlobalTestEnvironment(new OwnLibraryFolder);

}  // namespace
#endif

std::filesystem::path pluginFile() {
    return ORDALIX_PLUGIN_FILE;
}
