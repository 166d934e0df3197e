// The CT-e event and voiding requests, with the readers of their replies.
#pragma once

#include "cte/services/events/event_model.h"
#include "cte/services/events/event_reply.h"
#include "cte/services/events/event_request.h"
#include "cte/services/events/voiding_request.h"
