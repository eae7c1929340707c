#pragma once

#include <string_view>

/// How each line starts that the auditor in XHandlerAuditor.cpp prints when the process's X error handler or I/O error
/// handler is replaced. The line goes on with the function's name and the file that called it.
constexpr std::string_view handlerReplacedLine = "X error handler replaced: ";
