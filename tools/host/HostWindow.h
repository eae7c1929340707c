#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

/// A bare window at the top left of the screen, for an editor to attach itself to.
class HostWindow {
public:
    /// Throws `std::runtime_error` when there is no display.
    HostWindow();
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void resize(int width, int height);

    /// The X11 window id or the HWND.
    std::uintptr_t handle() const { return window; }

private:
    void* display = nullptr;  // X11 only
    std::uintptr_t window = 0;
};

/// Windows runs a plug-in's timers and messages from the host's message loop. On Linux there is nothing to do.
void dispatchSystemMessages();

/// Gives a plug-in turns through `idle` until `done`, resting a millisecond between them. False when the time runs out
/// first.
inline bool idleUntil(const std::function<void()>& idle, const std::function<bool()>& done,
                      std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (idle(); !done(); idle()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
