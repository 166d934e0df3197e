// UTF-8, the library's text, against code page 1252 and UTF-16, which exist only at the boundaries. The conversions
// themselves live in the platform layer (platform/code_page.h); this adds what the foundation needs on top.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace tarvo {

using platform::AppendUtf8;
using platform::Cp1252ToUtf8;
using platform::IsValidUtf8;
using platform::Utf16ToUtf8;
using platform::Utf8Decode;
using platform::Utf8ToCp1252;
using platform::Utf8ToUtf16;

// Decodes received bytes: UTF-8 when they are valid UTF-8, otherwise code page 1252.
std::string DecodeUtf8OrCp1252(std::string_view bytes);
// Bytes known to be in one of the two: code page 1252 unless `is_utf8` and the bytes are valid UTF-8.
std::string DecodeText(std::string_view bytes, bool is_utf8);

// Character counts and cuts: a character is a code point, a malformed byte counts as one character.
std::size_t Utf8Length(std::string_view text);
// The byte offset of character `index` (the size of the text when it has fewer characters).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
// The first `count` characters (the whole text when it is shorter).
std::string_view Utf8Left(std::string_view text, std::size_t count);

// Strips a UTF-8 byte-order mark.
std::string_view WithoutUtf8Bom(std::string_view bytes);

}  // namespace tarvo
