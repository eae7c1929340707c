#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

// Defined by a sanitizer's runtime, where there is one.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

/// Sends what is printed to the standard error into a scratch file for as long as it lives, and passes all of it on to
/// the real standard error at the end, where a failing run shows it. A sanitizer prints its reports on the real one
/// meanwhile, as they come, so that they are shown even when the process dies before the end.
class CapturedStderr {
public:
    CapturedStderr() {
        if (original < 0 || file == nullptr)
            throw std::runtime_error("cannot capture the standard error");
        reportTo(original);
        dup2(fileno(file), STDERR_FILENO);
    }

    ~CapturedStderr() {
        dup2(original, STDERR_FILENO);
        reportTo(STDERR_FILENO);
        close(original);
        const std::string caught = text();
        std::fwrite(caught.data(), 1, caught.size(), stderr);
        std::fclose(file);
    }

    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    /// All that has been printed so far, by any thread.
    std::string text() const {
        struct stat status {};
        fstat(fileno(file), &status);
        std::string printed(static_cast<std::size_t>(status.st_size), '\0');
        const ssize_t length = pread(fileno(file), printed.data(), printed.size(), 0);
        printed.resize(static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        return printed;
    }

private:
    static void reportTo(int descriptor) {
        if (__sanitizer_set_report_fd != nullptr)
            __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(descriptor)));
    }

    int original = dup(STDERR_FILENO);
    std::FILE* file = std::tmpfile();
};
