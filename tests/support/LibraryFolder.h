#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

/// Sets an environment variable for its own lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* variable, const std::string& value) : name(variable) {
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }

    ~ScopedVariable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

/// While this lives, a JUCE that starts up finds no display, and so prints its warnings.
struct NoDisplay : ScopedVariable {
    NoDisplay() : ScopedVariable("DISPLAY", "none") {}
};

/// A scratch data home with copies of the two built libraries, which the plug-in finds for as long as this lives. Being
/// new files, they load with a fresh count and an unplugged unit.
class LibraryFolder {
public:
    LibraryFolder() {
        std::filesystem::create_directories(folder);
        std::filesystem::copy(ORDALIX_LIBRARY_DIR, folder);
    }

    ~LibraryFolder() { std::filesystem::remove_all(dataHome); }

    const std::filesystem::path dataHome = makeScratchFolder();
    const std::filesystem::path folder = dataHome / "Velmora/Ordalix Plug-in/Lib";
    const std::filesystem::path hidLibrary = folder / "libordalixhid.so";
    const std::filesystem::path counterLibrary = folder / "libPlenoscan.so";

private:
    static std::filesystem::path makeScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "ordalix-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make " + pattern);
        return pattern;
    }

    ScopedVariable variable{"XDG_DATA_HOME", dataHome};
};
