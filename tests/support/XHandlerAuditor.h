#pragma once

#include <string_view>

/// How each line starts that the auditor in XHandlerAuditor.cpp prints when the process's X error handler or I/O error
/// handler is replaced. The line goes on with the function's name and the file that called it.
constexpr std::string_view handlerReplacedLine = "X error handler replaced: ";

/// How each line starts that the auditor prints when Xlib's XOpenDisplay sets a handler that nobody has set to its
/// default, which replaces nothing. The line goes on with the function's name and ", by XOpenDisplay".
constexpr std::string_view defaultHandlerLine = "X error handler set to Xlib's default: ";
