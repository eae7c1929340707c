#pragma once

#include "tests/support/XHandlerAuditor.h"

/// Whether the auditor of the X error handlers watches this process, as a plug-in would find Xlib's functions.
bool xHandlersAreAudited();
