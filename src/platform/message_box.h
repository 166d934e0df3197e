// A message for the person at the screen: a modal box on Windows, a line on standard error elsewhere.
#pragma once

#include <string_view>

namespace tarvo::platform {

// Blocks until the box is closed. Never throws.
void ShowMessage(std::string_view text);

}  // namespace tarvo::platform
