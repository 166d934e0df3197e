#include "platform/message_box.h"

#include <cstdio>

namespace tarvo::platform {

void ShowMessage(std::string_view text) { std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data()); }

}  // namespace tarvo::platform
