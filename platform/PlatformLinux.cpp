#include "platform/Platform.h"

#include "libraries/CompanionLibraries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace {

juce::File dataHome() {
    const auto path = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
    return path.startsWithChar('/') ? juce::File(path) : juce::File("~/.local/share");
}

/// Unlike JUCE's own message box it is not modal, so the editor stays usable, and it is sure to close before JUCE lets
/// go of the display. It owns itself.
class WarningBox : private juce::DeletedAtShutdown {
public:
    static void open(const juce::String& title, const juce::String& text) {
        // At shutdown the youngest goes first, so whatever the window needs of JUCE has to exist before its owner.
        auto window = std::make_unique<juce::AlertWindow>(title, text, juce::MessageBoxIconType::WarningIcon);
        window->addButton("OK", 0, juce::KeyPress(juce::KeyPress::returnKey),
                          juce::KeyPress(juce::KeyPress::escapeKey));
        window->setAlwaysOnTop(true);
        window->setVisible(true);
        new WarningBox(std::move(window));
    }

    // At shutdown JUCE's own message thread has ended, and the host's thread does the clearing up.
    ~WarningBox() override { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }

private:
    explicit WarningBox(std::unique_ptr<juce::AlertWindow> shown) : window(std::move(shown)) {
        for (auto* child : window->getChildren())
            if (auto* button = dynamic_cast<juce::Button*>(child))
                button->onClick = [this] {
                    juce::MessageManager::callAsync([box = WeakBox(this)] { delete box.get(); });
                };
    }

    using WeakBox = juce::WeakReference<WarningBox>;
    std::unique_ptr<juce::AlertWindow> window;

    JUCE_DECLARE_WEAK_REFERENCEABLE(WarningBox)
};

}  // namespace

juce::File companionLibraryFile(const juce::String& name) {
    return dataHome().getChildFile("Velmora/Ordalix Plug-in/Lib/lib" + name + ".so");
}

bool loadLibrary(juce::DynamicLibrary& library, const juce::File& file) {
    return library.open(file.getFullPathName());
}

void* hostInstanceHandle() {
    return nullptr;
}

// A box may be hidden, dismissed unread, or not get its turn before a host that only scans unloads the plug-in, so the
// warning is printed at once as well.
void showWarning(const juce::String& title, const juce::String& text) {
    std::fprintf(stderr, "%s: %s\n", title.toRawUTF8(), text.toRawUTF8());
    juce::MessageManager::callAsync([title, text] {
        if (!juce::Desktop::getInstance().isHeadless())
            WarningBox::open(title, text);
    });
}

struct NotificationWindow::Native : OrdalixHidWindow {
    explicit Native(Receiver target)
        : OrdalixHidWindow{postToReceiver}, receiver(std::make_shared<Receiver>(std::move(target))) {}

    static void postToReceiver(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        const std::weak_ptr target = static_cast<Native*>(static_cast<OrdalixHidWindow*>(window))->receiver;
        juce::MessageManager::callAsync([=] {
            if (const auto alive = target.lock())
                (*alive)(message, wParam, lParam);
        });
    }

    const std::shared_ptr<Receiver> receiver;
};

NotificationWindow::NotificationWindow(Receiver receiver) : native(std::make_unique<Native>(std::move(receiver))) {}

NotificationWindow::~NotificationWindow() = default;

void* NotificationWindow::handle() const {
    return static_cast<OrdalixHidWindow*>(native.get());
}
