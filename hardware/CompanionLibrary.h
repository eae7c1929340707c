#pragma once

#include "hardware/LinkError.h"
#include "platform/Platform.h"

#include <optional>

/// One load of a library from the product's library folder, with the first thing that went wrong about it.
class CompanionLibrary {
public:
    struct Errors {
        LinkError notFound;
        LinkError invalid;
        LinkError functionMissing;
    };

    CompanionLibrary(const juce::String& name, Errors errors) : functionMissing(errors.functionMissing) {
        const juce::File file = companionLibraryFile(name);
        if (!file.exists())
            firstError = errors.notFound;
        else if (!loadLibrary(loaded, file))
            firstError = errors.invalid;
    }

    /// Null when the function is missing, and after any earlier error.
    template <typename Function>
    Function* find(const char* name) {
        if (firstError)
            return nullptr;
        void* address = loaded.getFunction(name);
        if (address == nullptr)
            firstError = functionMissing;
        return reinterpret_cast<Function*>(address);
    }

    std::optional<LinkError> error() const { return firstError; }

private:
    juce::DynamicLibrary loaded;
    LinkError functionMissing;
    std::optional<LinkError> firstError;
};

/// Declares a member that points to a function of `library`, with the name and type that the function is declared with.
#define ORDALIX_ENTRY_POINT(library, name) decltype(::name)* const name = library.find<decltype(::name)>(#name)
