#pragma once

#include "tests/support/XHandlerAuditor.h"

/// Whether this program was built to run with the auditor of the X error handlers.
#ifdef ORDALIX_X_HANDLER_AUDITOR
constexpr bool xHandlersCanBeAudited = true;
#else
constexpr bool xHandlersCanBeAudited = false;
#endif

/// Whether the auditor watches this process, as a plug-in would find Xlib's functions.
bool xHandlersAreAudited();
