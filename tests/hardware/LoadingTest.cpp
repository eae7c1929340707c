/*
 * Opens the link to the unit with its two companion libraries intact, damaged or already in use by
 * another file, and checks the warnings printed, the link returned and what stays loaded. Each
 * test makes its own library folder and starts collecting warnings before it asks for a link. A
 * broken HID library still gives a link, one without a device, while a broken or occupied counter
 * gives none.
 */
#include "libraries/CompanionLibraries.h"
#include "platform/Platform.h"
#include "tests/hardware/LinkUser.h"
#include "tests/support/CapturedStderr.h"
#include "tests/support/JuceEnvironment.h"
#include "tests/support/LibraryFolder.h"
#include "tools/host/SharedLibrary.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <fstream>
#include <utility>

namespace {

const NoDisplay noDisplay;

/// Collects what is printed to the standard error for as long as it lives. A warning is printed as it is given.
class Warnings {
public:
    /// What was printed since the last call, once the messages that are due have been delivered.
    std::string take() {
        deliverMessages();
        std::string printed = captured.text();
        // The exchange stores the new length and hands back the old one, so each call returns just
        // what was added since the one before.
        return printed.substr(std::exchange(taken, printed.size()));
    }

private:
    CapturedStderr captured;
    std::size_t taken = 0;
};

// The whole printed text is compared with this, so a second warning or a stray line fails a test
// too.
std::string warning(const std::string& text, int id) {
    return "Ordalix Plug-in: " + text + "\nError ID: " + std::to_string(id) + "\n";
}

// RTLD_NOLOAD yields a handle only if the library is in the process already. That handle counts as
// a reference, which dlclose gives back, so asking does not keep the library loaded.
bool isLoaded(const std::filesystem::path& library) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return handle != nullptr && dlclose(handle) == 0;
}

// The order matters: a value is both the index of its text below and the offset from the first
// error ID of a library, so an incomplete HID library gives 57346 + 2 = 57348.
enum Damage { missing, invalid, incomplete };

const std::string damageTexts[] = {"The plug-in library is not found. Please install again.",
                                   "The plug-in library is invalid. Please install again.",
                                   "A function in the plug-in library is not found. Please install again."};

// Missing ends with the removal. Invalid leaves a text file that cannot be loaded, and incomplete
// puts the other library in its place, which loads but lacks the functions looked for.
void inflict(Damage damage, const std::filesystem::path& library, const std::filesystem::path& otherLibrary) {
    std::filesystem::remove(library);
    if (damage == invalid)
        std::ofstream(library) << "not a library";
    if (damage == incomplete)
        std::filesystem::copy(otherLibrary, library);
}

}  // namespace

TEST(Loading, ABrokenHidLibraryIsReportedOncePerLinkAndLeavesItWithoutADevice) {
    for (const Damage damage : {missing, invalid, incomplete}) {
        const LibraryFolder libraries;
        Warnings warnings;
        inflict(damage, libraries.hidLibrary, libraries.counterLibrary);
        // Both share one link, so a single warning is expected, although the first asks for no
        // errors to be shown.
        const LinkUser first(false), second;
        EXPECT_EQ(warnings.take(), warning(damageTexts[damage], 57346 + damage));
        ASSERT_NE(first.link, nullptr);
        EXPECT_EQ(first.link->sendKeepAlive(), 502);
        // The link is still alive here, so a library that loaded but lacked a function must have
        // been closed at once.
        EXPECT_FALSE(isLoaded(libraries.hidLibrary));
    }
}

TEST(Loading, ABrokenCounterIsReportedOnRequestAndGivesNoLink) {
    for (const Damage damage : {missing, invalid, incomplete}) {
        const LibraryFolder libraries;
        Warnings warnings;
        inflict(damage, libraries.counterLibrary, libraries.hidLibrary);
        EXPECT_EQ(OrdalixHid::getInstance(true), nullptr);
        EXPECT_EQ(OrdalixHid::getInstance(false), nullptr);
        EXPECT_EQ(warnings.take(), warning(damageTexts[damage], 57349 + damage));
        EXPECT_FALSE(isLoaded(libraries.counterLibrary));
    }
}

TEST(Loading, InstancesShareOneLinkAndTheLastUnloadsBothLibraries) {
    const LibraryFolder libraries;
    Warnings warnings;
    // Optionals, so that the instances can be ended one at a time.
    std::optional<LinkUser> first(std::in_place), second(std::in_place);
    ASSERT_NE(first->link, nullptr);
    EXPECT_EQ(first->link, second->link);
    first.reset();
    EXPECT_TRUE(isLoaded(libraries.hidLibrary) && isLoaded(libraries.counterLibrary));
    second.reset();
    EXPECT_FALSE(isLoaded(libraries.hidLibrary) || isLoaded(libraries.counterLibrary));
    EXPECT_EQ(warnings.take(), "");
}

TEST(Loading, AnotherFileKeepsUsOutUntilItsLastInstanceHasGone) {
    const LibraryFolder libraries;
    const std::string myPath = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string myPathInCapitals = myPath;
    std::ranges::transform(myPathInCapitals, myPathInCapitals.begin(), [](unsigned char c) { return std::toupper(c); });
    // Without a lower-case letter in the path, the second owner below would be this program itself
    // and not be refused.
    ASSERT_NE(myPathInCapitals, myPath);
    Warnings warnings;
    {
        // Keeps the counter loaded throughout, so that the count and the path set here are the
        // ones the link finds.
        const SharedLibrary counter(libraries.counterLibrary);
        const auto count = counter.function<decltype(GetInstanceCount)>("GetInstanceCount");
        // Paths are told apart by every character, letter case included.
        for (const std::string& owner : {std::string("/plug-ins/other.so"), myPathInCapitals}) {
            SCOPED_TRACE(owner);
            // Poses as one instance of another file: its path is set and the count is 1.
            counter.function<decltype(SetFilePath)>("SetFilePath")(owner.c_str());
            counter.function<decltype(IncrementInstance)>("IncrementInstance")();
            // Three refusals, of which just the first asks for errors to be shown, so one warning
            // is due.
            for (const bool showErrors : {true, false, false})
                EXPECT_EQ(OrdalixHid::getInstance(showErrors), nullptr);
            EXPECT_EQ(warnings.take(), warning("When an Ordalix Plug-in in a different format is launched, Ordalix "
                                               "cannot control the plug-in.",
                                               57352));
            EXPECT_EQ(count(), 1);
            EXPECT_FALSE(isLoaded(libraries.hidLibrary));

            // The other path is still set, but with the count back at 0 it no longer bars us, and
            // our own path replaces it.
            counter.function<decltype(DecrementInstance)>("DecrementInstance")();
            {
                const LinkUser first, second;
                EXPECT_EQ(count(), 2);
                EXPECT_EQ(counter.function<decltype(GetFilePath)>("GetFilePath")(), myPath);
            }
            EXPECT_EQ(count(), 0);
        }
    }
    EXPECT_FALSE(isLoaded(libraries.counterLibrary)) << "the refused attempts must leave no load behind";
}

TEST(Loading, AnEmptyOrRelativeDataHomeMeansTheDefault) {
    // A fixed home makes the expected path the same on every machine.
    const ScopedVariable home("HOME", "/home/someone");
    for (const char* value : {"", "relative/folder"}) {
        const ScopedVariable dataHome("XDG_DATA_HOME", value);
        EXPECT_EQ(companionLibraryFile("Plenoscan").getFullPathName(),
                  "/home/someone/.local/share/Velmora/Ordalix Plug-in/Lib/libPlenoscan.so");
    }
}
