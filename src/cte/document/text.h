// The test that the CT-e writer makes over and over.
#pragma once

#include <string_view>

#include "foundation/text/strings.h"

namespace tarvo::cte {

inline bool Blank(std::string_view s) { return Trim(s).empty(); }

}  // namespace tarvo::cte
