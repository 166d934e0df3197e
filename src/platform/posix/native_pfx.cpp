#include "platform/native_pfx.h"

namespace tarvo::platform {

std::shared_ptr<const void> ImportNativeKey(std::string_view, std::string_view) { return nullptr; }

}  // namespace tarvo::platform
