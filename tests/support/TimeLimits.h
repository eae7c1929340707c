#pragma once

#include <string>

/// Shell commands for the programs that the tests start, each ending by a time limit of its own, as those that the
/// checks start do: one that hangs then fails its test within that time, rather than holding it until ctest ends the
/// test and perhaps outliving it.
inline std::string withTimeLimit(int seconds, const std::string& command) {
    return "timeout " + std::to_string(seconds) + " " + command;
}

/// One request of xdotool takes milliseconds.
inline std::string xdotool(const std::string& arguments) {
    constexpr int limit = 60;  // seconds
    return withTimeLimit(limit, "xdotool " + arguments);
}
