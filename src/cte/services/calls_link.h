// The CT-e web-service calls and the event requests.
#pragma once

#include "cte/services/calls/calls.h"
#include "cte/services/events/events.h"

#define TARVO_CTE_CALLS 1
