// What the writer's files share inside this folder.
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/errors.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"

namespace tarvo::mdfe {

// The whole text as a decimal integer; anything else throws EConvertError.
int TextToInt(std::string_view text);

}  // namespace tarvo::mdfe
