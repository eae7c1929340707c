// An auditor for the dynamic linker (LD_AUDIT), which reports each replacement of the process's X error handlers.
// Xlib keeps one handler for errors and one for a lost connection for the whole process. Whoever asks the linker for
// XSetErrorHandler or XSetIOErrorHandler, by calling it or through dlsym() on any handle, as JUCE does, is given a
// stand-in that prints a line to the standard error and then does what Xlib does.
//
// Xlib calls them itself too, through the linker: the XOpenDisplay that finds a handler still unset, as the first in a
// process does unless somebody has set one, sets it to Xlib's default. That replaces nothing, since an unset handler is
// the default, and the stand-in says so in a line of its own.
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
#include <string_view>

namespace {

using ErrorHandler = int (*)(void* display, void* event);
using IoErrorHandler = int (*)(void* display);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

// Xlib's own, as the linker found them.
std::atomic<SetErrorHandler> xlibSetErrorHandler{nullptr};
std::atomic<SetIoErrorHandler> xlibSetIoErrorHandler{nullptr};

/// Prints "<start><function>, <by>" to the standard error in one write, without allocating.
void say(std::string_view start, const char* function, const char* by) {
    char line[1024];
    const int length =
        std::snprintf(line, sizeof line, "%.*s%s, %s\n", static_cast<int>(start.size()), start.data(), function, by);
    if (length > 0)
        (void)!write(STDERR_FILENO, line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
}

void report(const char* function, const void* caller) {
    Dl_info found{};
    const char* file = dladdr(caller, &found) != 0 && found.dli_fname != nullptr ? found.dli_fname : "unknown code";
    char by[900];
    std::snprintf(by, sizeof by, "called from %s", file);
    say(handlerReplacedLine, function, by);
}

/// Whether this call is Xlib's XOpenDisplay setting a handler to the default, which it does only while the handler is
/// still unset: `xlibSetter` is Xlib's function.
bool setsTheUnsetDefault(const void* xlibSetter, const void* handler, const void* caller) {
    Dl_info xlib{}, calling{};
    return handler == nullptr && dladdr(xlibSetter, &xlib) != 0 && dladdr(caller, &calling) != 0 &&
           calling.dli_fbase == xlib.dli_fbase && calling.dli_sname != nullptr &&
           std::strcmp(calling.dli_sname, "XOpenDisplay") == 0;
}

void audit(const char* function, const void* xlibSetter, const void* handler, const void* caller) {
    if (setsTheUnsetDefault(xlibSetter, handler, caller))
        say(defaultHandlerLine, function, "by XOpenDisplay");
    else
        report(function, caller);
}

ErrorHandler setErrorHandler(ErrorHandler handler) {
    const SetErrorHandler xlib = xlibSetErrorHandler.load();
    audit("XSetErrorHandler", reinterpret_cast<const void*>(xlib), reinterpret_cast<const void*>(handler),
          __builtin_return_address(0));
    return xlib(handler);
}

IoErrorHandler setIoErrorHandler(IoErrorHandler handler) {
    const SetIoErrorHandler xlib = xlibSetIoErrorHandler.load();
    audit("XSetIOErrorHandler", reinterpret_cast<const void*>(xlib), reinterpret_cast<const void*>(handler),
          __builtin_return_address(0));
    return xlib(handler);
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
