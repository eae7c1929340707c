/*
 * Runs the plug-in in a test host, with a simulated unit or a second copy of the plug-in, and
 * looks at the windows it makes through the Win32 API. Windows are found by class and title among
 * the top-level windows of the whole desktop, so two runs at once would see each other's.
 */
#include "tests/host/PlayUnit.h"

#include <windows.h>

namespace {

std::filesystem::path hidLibrary() {
    return std::filesystem::path(std::getenv("ProgramFiles")) / "Velmora/Ordalix Plug-in/Lib/ordalixhid.dll";
}

HWND hiddenWindow() {
    return FindWindowA("HID_WINDOW_CALLBACK", "HID_WINDOW_CALLBACK");
}

HWND warningBox() {
    return FindWindowA("#32770", "Ordalix Plug-in");  // the system's dialog class
}

std::string textOf(HWND box) {
    std::string text;
    // Joins the texts of the direct children, such as the message and the buttons, cutting each at
    // 255 characters.
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char part[256] = {};
        GetWindowTextA(child, part, sizeof part);
        text += part;
    }
    return text;
}

TEST(WindowsLink, GreetsClaimsAndPlaysTheUnitThroughTheHiddenWindow) {
    const SimulatedUnit unit(hidLibrary());
    unit.plugIn();
    {
        // The inner scope unloads the plug-in before the window and the library are checked to be
        // gone.
        HostedPlugin plugin(pluginFile());
        ASSERT_NE(hiddenWindow(), nullptr);
        EXPECT_FALSE(IsWindowVisible(hiddenWindow()));
        expectToPlayUnit(plugin, unit);
        unit.unplug();
    }
    EXPECT_EQ(hiddenWindow(), nullptr);
    EXPECT_FALSE(unit.isLibraryOpen());
}

TEST(WindowsLink, ASecondFileIsRefusedAndMayBeUnloadedWithItsWarningOpen) {
    HostedPlugin first(pluginFile());
    const auto secondFile = copyOfPlugin(std::filesystem::temp_directory_path() / "second-ordalix.dll");
    {
        HostedPlugin second(secondFile);
        ASSERT_TRUE(second.idleUntil([] { return IsWindowVisible(warningBox()); }));
        EXPECT_THAT(textOf(warningBox()), testing::HasSubstr("Error ID: 57352"));
    }
    PostMessageA(warningBox(), WM_CLOSE, 0, 0);
    // The module can stay loaded while its box is open. Windows deletes the file only once it is
    // no longer mapped, so the deletion confirms the unloading too.
    EXPECT_TRUE(first.idleUntil([&] { return GetModuleHandleW(secondFile.c_str()) == nullptr; }));
    EXPECT_TRUE(first.idleUntil([&] { return DeleteFileW(secondFile.c_str()); }));
}

}  // namespace
