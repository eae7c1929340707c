/*
 * Gives each link error a sentence for the user and adds the numeric id, which tells apart the HID
 * and counter errors that share a sentence.
 */
#include "hardware/LinkError.h"

#include "platform/Platform.h"

namespace {

juce::String describe(LinkError error) {
    switch (error) {
    case ERROR_HID_LIBRARY_NOT_FOUND:
    case ERROR_COUNTER_LIBRARY_NOT_FOUND:
        return "The plug-in library is not found. Please install again.";
    case ERROR_HID_LIBRARY_INVALID:
    case ERROR_COUNTER_LIBRARY_INVALID:
        return "The plug-in library is invalid. Please install again.";
    case ERROR_HID_FUNCTION_MISSING:
    case ERROR_COUNTER_FUNCTION_MISSING:
        return "A function in the plug-in library is not found. Please install again.";
    case ERROR_OTHER_FORMAT_ACTIVE:
        // The return after the switch also serves a value that matches no enumerator.
        break;
    }
    return "When an Ordalix Plug-in in a different format is launched, Ordalix cannot control the plug-in.";
}

}  // namespace

void showLinkError(LinkError error) {
    // ERROR_OTHER_FORMAT_ACTIVE, for example, shows as 57352.
    showWarning("Ordalix Plug-in", describe(error) + "\nError ID: " + juce::String(static_cast<int>(error)));
}
