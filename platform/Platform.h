#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>

/// Where the companion library of this name is installed. The name has neither prefix nor extension.
juce::File companionLibraryFile(const juce::String& name);

/// Loads a library. A broken file makes it fail, without any dialog of the system's.
bool loadLibrary(juce::DynamicLibrary& library, const juce::File& file);

/// The host executable's module handle on Windows; null elsewhere.
void* hostInstanceHandle();

/// Shows a warning box and returns at once. The plug-in may be closed and unloaded while the box is due or open.
void showWarning(const juce::String& title, const juce::String& text);

/// The hidden window to which the HID library posts. Its messages arrive on the message thread, and only while it
/// lives.
class NotificationWindow {
public:
    using Receiver = std::function<void(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

    explicit NotificationWindow(Receiver receiver);
    ~NotificationWindow();

    /// What the library is given to post to. Null when the system refused to make the window.
    void* handle() const;

private:
    struct Native;
    std::unique_ptr<Native> native;
};
