// Every CT-e web-service call.
#pragma once

#include "cte/services/calls/distribution.h"
#include "cte/services/calls/event_sending.h"
#include "cte/services/calls/generic_send.h"
#include "cte/services/calls/receipt.h"
#include "cte/services/calls/reception.h"
#include "cte/services/calls/registry_query.h"
#include "cte/services/calls/service_status.h"
#include "cte/services/calls/situation_query.h"
#include "cte/services/calls/voiding.h"
