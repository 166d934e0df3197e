#pragma once

#include <string_view>

#include "foundation/core/errors.h"

namespace tarvo {

// No resource of the name asked for is built in.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// The text of resources/<name>.ini as it was compiled in, whatever the name's letter case; empty for another name.
std::string_view EmbeddedResource(std::string_view name);

}  // namespace tarvo
