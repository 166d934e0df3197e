#include "platform/code_page.h"

namespace tarvo::platform {

std::string HostToUtf8(std::string_view bytes) { return Cp1252ToUtf8(bytes); }
std::string Utf8ToHost(std::string_view text) { return Utf8ToCp1252(text); }

}  // namespace tarvo::platform
