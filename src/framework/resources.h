#pragma once

#include <string_view>

namespace tarvo {

// The text of resources/<name>.ini as it was compiled in, whatever the name's letter case; empty for another name.
std::string_view EmbeddedResource(std::string_view name);

}  // namespace tarvo
