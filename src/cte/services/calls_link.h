// The CT-e web-service calls and the event requests, when they are part of the build.
#pragma once

#if __has_include("cte/services/calls/calls.h") && __has_include("cte/services/events/events.h")
#include "cte/services/calls/calls.h"
#include "cte/services/events/events.h"
#define TARVO_CTE_CALLS 1
#endif
