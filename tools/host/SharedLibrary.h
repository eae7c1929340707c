#pragma once

#include <filesystem>

/// Keeps a shared object or DLL loaded for its own lifetime.
class SharedLibrary {
public:
    /// Throws `std::runtime_error` when the file cannot be loaded.
    explicit SharedLibrary(const std::filesystem::path& file);
    ~SharedLibrary();

    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Null when the library exports no such name.
    template <typename Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(address(name));
    }

    /// What the system knows the library by, for a module that wants to be told.
    void* native() const { return handle; }

private:
    void* address(const char* name) const;

    void* handle;
};
