#include "tests/host/XHandlerAudit.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#ifdef ORDALIX_X_HANDLER_AUDITOR
namespace {

// The dynamic linker takes an auditor only as a program starts. So this program starts itself again with the auditor
// when it was not given it, and then keeps it from the programs that it starts in turn, which may well replace their
// own handlers.
__attribute__((constructor)) void startAudited(int, char** arguments) {
    const char* auditors = std::getenv("LD_AUDIT");
    if (auditors == nullptr) {
        setenv("LD_AUDIT", ORDALIX_X_HANDLER_AUDITOR, 1);
        execv("/proc/self/exe", arguments);
    }
    if (auditors == nullptr || std::string_view(auditors) == ORDALIX_X_HANDLER_AUDITOR)
        unsetenv("LD_AUDIT");
}

}  // namespace

bool xHandlersAreAudited() {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    bool audited = xlib != nullptr;
    for (const char* name : {"XSetErrorHandler", "XSetIOErrorHandler"}) {
        Dl_info found{};
        std::error_code unknown;
        audited = audited && dladdr(dlsym(xlib, name), &found) != 0 && found.dli_fname != nullptr &&
                  std::filesystem::equivalent(found.dli_fname, ORDALIX_X_HANDLER_AUDITOR, unknown);
    }
    if (xlib != nullptr)
        dlclose(xlib);
    return audited;
}
#else
bool xHandlersAreAudited() {
    return false;
}
#endif
