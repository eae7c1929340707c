/*
 * Loads plug-in modules through the dynamic linker and gives an editor a bare X11 window on a
 * display connection of its own.
 */
#include "tools/host/HostWindow.h"
#include "tools/host/SharedLibrary.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : handle(dlopen(std::filesystem::absolute(file).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle == nullptr)
        throw std::runtime_error(dlerror());
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle);
}

void* SharedLibrary::address(const char* name) const {
    return dlsym(handle, name);
}

HostWindow::HostWindow() : display(XOpenDisplay(nullptr)) {
    auto* connection = static_cast<Display*>(display);
    if (connection == nullptr)
        throw std::runtime_error("an editor needs a display");
    window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    XMapRaised(connection, window);
    // Xlib buffers requests; until the server has handled these, a client on another connection
    // could not rely on the window being there.
    XSync(connection, False);
}

HostWindow::~HostWindow() {
    // The server destroys the window along with the connection that created it.
    XCloseDisplay(static_cast<Display*>(display));
}

void HostWindow::resize(int width, int height) {
    XResizeWindow(static_cast<Display*>(display), window, width, height);
    XSync(static_cast<Display*>(display), False);
}

void dispatchSystemMessages() {}
