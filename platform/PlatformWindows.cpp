#include "platform/Platform.h"

#include <windows.h>

namespace {

constexpr const char* windowClassName = "HID_WINDOW_CALLBACK";
constexpr int windowSize = 10;  // pixels

struct Warning {
    std::wstring title;
    std::wstring text;
    HMODULE plugInFile = nullptr;  // a reference of the box's own
};

DWORD WINAPI runWarningBox(void* argument) {
    auto* warning = static_cast<Warning*>(argument);
    MessageBoxW(nullptr, warning->text.c_str(), warning->title.c_str(), MB_OK | MB_ICONWARNING | MB_TOPMOST);
    const HMODULE plugInFile = warning->plugInFile;
    delete warning;
    FreeLibraryAndExitThread(plugInFile, 0);
}

LRESULT CALLBACK hidWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* receiver = reinterpret_cast<NotificationWindow::Receiver*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        (*receiver)(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

/// The system's own entry point: the address of the imported function may be that of a stub inside this file.
WNDPROC defaultWindowProc() {
    const auto address = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "DefWindowProcA"));
    return reinterpret_cast<WNDPROC>(address);
}

void route(HWND window, WNDPROC procedure, NotificationWindow::Receiver* receiver) {
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(receiver));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

}  // namespace

juce::File companionLibraryFile(const juce::String& name) {
    const auto programFiles = juce::File::getSpecialLocation(juce::File::globalApplicationsDirectory);
    if (programFiles == juce::File())
        return {};
    return programFiles.getChildFile("Velmora\\Ordalix Plug-in\\Lib\\" + name + ".dll");
}

bool loadLibrary(juce::DynamicLibrary& library, const juce::File& file) {
    DWORD hostErrorMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &hostErrorMode);
    const bool isLoaded = library.open(file.getFullPathName());
    SetThreadErrorMode(hostErrorMode, nullptr);
    return isLoaded;
}

void* hostInstanceHandle() {
    return GetModuleHandleA(nullptr);
}

// A message box runs a loop of its own until it is dismissed. On the host's thread that would stall the host, and
// return into nothing had the plug-in been unloaded meanwhile; so it gets a thread, which keeps this file loaded.
void showWarning(const juce::String& title, const juce::String& text) {
    auto warning = std::make_unique<Warning>(Warning{title.toWideCharPointer(), text.toWideCharPointer()});
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, windowClassName, &warning->plugInFile))
        return;
    if (const HANDLE thread = CreateThread(nullptr, 0, runWarningBox, warning.get(), 0, nullptr)) {
        warning.release();
        CloseHandle(thread);
    } else {
        FreeLibrary(warning->plugInFile);
    }
}

struct NotificationWindow::Native {
    Receiver receiver;
    HINSTANCE hostInstance = static_cast<HINSTANCE>(hostInstanceHandle());
    HWND window = nullptr;
};

// The class belongs to the host and may outlive this file, so only the window ever points to our code.
NotificationWindow::NotificationWindow(Receiver receiver) : native(new Native{std::move(receiver)}) {
    if (native->hostInstance == nullptr)
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = defaultWindowProc();
    windowClass.hInstance = native->hostInstance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = windowClassName;
    RegisterClassA(&windowClass);

    native->window = CreateWindowA(windowClassName, windowClassName, WS_OVERLAPPEDWINDOW | WS_DISABLED, 0, 0,
                                   windowSize, windowSize, nullptr, nullptr, native->hostInstance, nullptr);
    if (native->window == nullptr)
        return;
    ShowWindow(native->window, SW_HIDE);
    route(native->window, hidWindowProc, &native->receiver);
}

NotificationWindow::~NotificationWindow() {
    if (native->window != nullptr) {
        route(native->window, defaultWindowProc(), nullptr);
        // Only the thread that made a window can destroy it, and some hosts close a plug-in from another.
        if (!DestroyWindow(native->window))
            PostMessageA(native->window, WM_CLOSE, 0, 0);
    }
    UnregisterClassA(windowClassName, native->hostInstance);
}

void* NotificationWindow::handle() const {
    return native->window;
}
