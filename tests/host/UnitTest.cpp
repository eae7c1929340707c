#include "tests/host/PlayUnit.h"
#include "tests/support/CapturedStderr.h"
#include "tests/support/LibraryFolder.h"
#include "tests/support/TimeLimits.h"

#include <sstream>
#include <unistd.h>

namespace {

/// The lines printed to the standard error while this lives, counted as they come.
class PrintedWarnings {
public:
    int count(const std::string& line) const {
        std::istringstream stream(captured.text());
        int found = 0;
        for (std::string each; std::getline(stream, each);)
            found += each == line;
        return found;
    }

private:
    CapturedStderr captured;
};

/// Runs an xdotool command on the warning boxes that this process shows. False when there is none.
bool withWarningBox(const std::string& command = "") {
    const std::string search =
        xdotool("search --all --onlyvisible --pid " + std::to_string(getpid()) + " --name '^Ordalix Plug-in$'");
    return std::system((search + " " + command + " >/dev/null 2>&1").c_str()) == 0;
}

void expectToProcessAudio(HostedPlugin& plugin) {
    plugin.start();
    const Signal input(4800, 0.25f);
    EXPECT_NEAR(plugin.process(bothChannels(input)).left.back(), 0.25f, 0.01f);
}

struct BuiltLink : testing::Test {
    std::filesystem::path newPluginFile(const std::string& name) { return copyOfPlugin(libraries.dataHome / name); }

    LibraryFolder libraries;
};

}  // namespace

TEST_F(BuiltLink, AConcurrentSecondFileIsRefusedAndTakesTheUnitOnceTheFirstHasGone) {
    const NoDisplay noDisplay;
    const PrintedWarnings warnings;
    const SimulatedUnit unit(libraries.hidLibrary);
    // Held throughout, since ThreadSanitizer takes a library that is loaded again at the same address for a race.
    const SharedLibrary counter(libraries.counterLibrary);
    unit.plugIn();
    std::optional<HostedPlugin> first(std::in_place, newPluginFile("first.so"));
    HostedPlugin second(newPluginFile("second.so"));
    EXPECT_TRUE(second.idleUntil([&] { return warnings.count("Error ID: 57352") > 0; }));

    expectToPlayUnit(*first, unit);
    EXPECT_THAT(second.takeEvents(), testing::IsEmpty());

    first.reset();
    expectToPlayUnit(second, unit, 2);
    EXPECT_EQ(warnings.count("Error ID: 57352"), 1);
    EXPECT_EQ(counter.function<decltype(GetInstanceCount)>("GetInstanceCount")(), 1);
}

TEST_F(BuiltLink, WorksWithoutLibrariesAndWithoutADisplay) {
    std::filesystem::remove_all(libraries.folder);
    const NoDisplay noDisplay;
    const PrintedWarnings warnings;
    HostedPlugin plugin(newPluginFile("alone.so"));
    EXPECT_TRUE(plugin.idleUntil([&] { return warnings.count("Error ID: 57349") == 1; }));
    expectToProcessAudio(plugin);
}

TEST_F(BuiltLink, AWarningBoxCanBeDismissedAndGoesWithThePlugIn) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display, to see the warning box on";
    std::filesystem::remove_all(libraries.folder);
    const auto file = newPluginFile("warning.so");
    for (int scan = 0; scan < 5; ++scan)
        HostedPlugin unloadedAtOnce(file);
    {
        HostedPlugin plugin(file);
        ASSERT_TRUE(plugin.idleUntil([] { return withWarningBox(); }));
        expectToProcessAudio(plugin);
        EXPECT_TRUE(plugin.idleUntil([] {
            // Not chained: a key sent to a window that goes meanwhile would be left down.
            return !withWarningBox("windowfocus && " + xdotool("key Return")) && !withWarningBox();
        }));

        HostedPlugin unloadedWithItsBoxOpen(file);
        ASSERT_TRUE(plugin.idleUntil([] { return withWarningBox(); }));
    }
    EXPECT_FALSE(withWarningBox());
}
