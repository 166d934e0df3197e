// The CT-e printer interface, when it is part of the build.
#pragma once

#if __has_include("cte/services/printer_interface.h")
#include "cte/services/printer_interface.h"
#define TARVO_CTE_PRINTER 1
#endif
