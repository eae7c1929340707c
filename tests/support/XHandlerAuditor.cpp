// An auditor for the dynamic linker (LD_AUDIT), which reports each replacement of the process's X error handlers.
// Xlib keeps one handler for errors and one for a lost connection for the whole process. Whoever asks the linker for
// XSetErrorHandler or XSetIOErrorHandler, by calling it or through dlsym() on any handle, as JUCE does, is given a
// stand-in that prints a line to the standard error and then does what Xlib does.
//
// It is loaded into a namespace of its own before the program, and so is built without the sanitizers of the program.

#include "tests/support/XHandlerAuditor.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using ErrorHandler = int (*)(void* display, void* event);
using IoErrorHandler = int (*)(void* display);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

// Xlib's own, as the linker found them.
std::atomic<SetErrorHandler> xlibSetErrorHandler{nullptr};
std::atomic<SetIoErrorHandler> xlibSetIoErrorHandler{nullptr};

void report(const char* function, const void* caller) {
    Dl_info found{};
    const char* file = dladdr(caller, &found) != 0 && found.dli_fname != nullptr ? found.dli_fname : "unknown code";
    char line[1024];
    const int length =
        std::snprintf(line, sizeof line, "%.*s%s, called from %s\n", static_cast<int>(handlerReplacedLine.size()),
                      handlerReplacedLine.data(), function, file);
    if (length > 0)
        (void)!write(STDERR_FILENO, line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
}

ErrorHandler setErrorHandler(ErrorHandler handler) {
    report("XSetErrorHandler", __builtin_return_address(0));
    return xlibSetErrorHandler.load()(handler);
}

IoErrorHandler setIoErrorHandler(IoErrorHandler handler) {
    report("XSetIOErrorHandler", __builtin_return_address(0));
    return xlibSetIoErrorHandler.load()(handler);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) unsigned la_version(unsigned) {
    return LAV_CURRENT;
}

// Every object, the program's and those that it loads later, has its lookups and its definitions seen.
__attribute__((visibility("default"))) unsigned la_objopen(link_map*, Lmid_t, std::uintptr_t*) {
    return LA_FLG_BINDTO | LA_FLG_BINDFROM;
}

__attribute__((visibility("default"))) std::uintptr_t la_symbind64(Elf64_Sym* symbol, unsigned, std::uintptr_t*,
                                                                   std::uintptr_t*, unsigned*, const char* name) {
    if (std::strcmp(name, "XSetErrorHandler") == 0) {
        xlibSetErrorHandler = reinterpret_cast<SetErrorHandler>(symbol->st_value);
        return reinterpret_cast<std::uintptr_t>(&setErrorHandler);
    }
    if (std::strcmp(name, "XSetIOErrorHandler") == 0) {
        xlibSetIoErrorHandler = reinterpret_cast<SetIoErrorHandler>(symbol->st_value);
        return reinterpret_cast<std::uintptr_t>(&setIoErrorHandler);
    }
    return symbol->st_value;
}
}
