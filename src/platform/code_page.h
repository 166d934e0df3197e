// Character sets at the boundary: UTF-8, which is the library's text, against code page 1252, UTF-16 and the host's
// own 8-bit code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo::platform {

// Whether every byte is below 0x80: such a text reads the same in UTF-8 and in code page 1252.
bool IsAscii(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The code point at `offset` (which must be inside the text) and the number of its bytes. A malformed byte gives
// U+FFFD with length 1 and sets `malformed`.
char32_t Utf8Decode(std::string_view text, std::size_t offset, std::size_t& length, bool* malformed = nullptr);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// Code page 1252 to UTF-8. The five bytes that the code page leaves undefined (81, 8D, 8F, 90, 9D) become the
// control characters of the same number, so that every byte string survives a round trip: UTF-8 bytes held one
// character per byte (the "Á" of C3 81, the "Í" of C3 8D) come back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 to code page 1252; a character that the code page lacks becomes `substitute`. Malformed UTF-8 is taken as
// code page 1252 bytes already, one byte at a time.
std::string Utf8ToCp1252(std::string_view text, char substitute = '?');

// A malformed sequence gives U+FFFD, one for each byte that cannot start or continue a character.
std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate gives U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The host's 8-bit code page: the user's ANSI code page on Windows, code page 1252 elsewhere. Both directions use
// the table above whenever that code page is 1252, so the two targets agree byte for byte.
std::string HostToUtf8(std::string_view bytes);
std::string Utf8ToHost(std::string_view text);

}  // namespace tarvo::platform
