/*
 * Loads DLLs, gives an editor a bare popup window, and pumps the messages of the calling thread.
 */
#include "tools/host/HostWindow.h"
#include "tools/host/SharedLibrary.h"

#include <windows.h>

SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : handle(LoadLibraryW(std::filesystem::absolute(file).make_preferred().c_str())) {
    // Read first, before another system call can overwrite it; it means something only when the
    // handle is null.
    if (const DWORD error = GetLastError(); handle == nullptr)
        throw std::runtime_error(file.string() + ": cannot be loaded, error " + std::to_string(error));
}

SharedLibrary::~SharedLibrary() {
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* SharedLibrary::address(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

HostWindow::HostWindow()
    : window(reinterpret_cast<std::uintptr_t>(CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                                            0, 1, 1, nullptr, nullptr, nullptr, nullptr))) {
    if (window == 0)
        throw std::runtime_error("an editor needs a display");
}

HostWindow::~HostWindow() {
    DestroyWindow(reinterpret_cast<HWND>(window));
}

void HostWindow::resize(int width, int height) {
    // The zeros for the position are ignored because of `SWP_NOMOVE`.
    SetWindowPos(reinterpret_cast<HWND>(window), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void dispatchSystemMessages() {
    MSG message;
    // A null window takes the messages of every window of this thread, a plug-in's own included.
    // The loop ends when the queue is empty and does not wait for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
