// Standard Base64 (RFC 4648, with padding), through OpenSSL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::platform {

// Without line breaks.
std::string Base64Encode(std::string_view bytes);
// Blanks and line breaks anywhere are ignored. Nothing for text that is not Base64 (a wrong length, a character
// outside the alphabet, padding in the middle).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace tarvo::platform
