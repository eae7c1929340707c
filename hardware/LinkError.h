#pragma once

/// The numbers are the error ids that the user sees.
enum LinkError {
    ERROR_HID_LIBRARY_NOT_FOUND = 57346,
    ERROR_HID_LIBRARY_INVALID,
    ERROR_HID_FUNCTION_MISSING,
    ERROR_COUNTER_LIBRARY_NOT_FOUND,
    ERROR_COUNTER_LIBRARY_INVALID,
    ERROR_COUNTER_FUNCTION_MISSING,
    ERROR_OTHER_FORMAT_ACTIVE,
};

/// Tells the user in a box that nothing waits for.
void showLinkError(LinkError error);
