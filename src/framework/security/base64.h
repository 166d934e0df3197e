// Base64 (RFC 4648, standard alphabet).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Without line breaks.
std::string EncodeBase64(std::string_view bytes);
// Blanks and line breaks are skipped; nothing for any other text that is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace tarvo
