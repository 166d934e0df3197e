// UTF-8, the library's text, against code page 1252 and UTF-16, which exist only at the boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Code page 1252 to UTF-8. The five bytes that the code page leaves undefined (81, 8D, 8F, 90, 9D) become the
// control characters of the same number, so that every byte string survives a round trip: UTF-8 bytes held one
// character per byte (the "Á" of C3 81, the "Í" of C3 8D) come back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 to code page 1252; a character that the code page lacks becomes `substitute`. Malformed UTF-8 is taken as
// code page 1252 bytes already, one byte at a time.
std::string Utf8ToCp1252(std::string_view text, char substitute = '?');

// Decodes received bytes: UTF-8 when they are valid UTF-8, otherwise code page 1252.
std::string DecodeUtf8OrCp1252(std::string_view bytes);
// Bytes known to be in one of the two: code page 1252 unless `is_utf8` and the bytes are valid UTF-8.
std::string DecodeText(std::string_view bytes, bool is_utf8);

// A malformed sequence gives U+FFFD, one for each byte that cannot start or continue a character.
std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate gives U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Character counts and cuts: a character is a code point, a malformed byte counts as one character.
std::size_t Utf8Length(std::string_view text);
// The byte offset of character `index` (the size of the text when it has fewer characters).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
// The first `count` characters (the whole text when it is shorter).
std::string_view Utf8Left(std::string_view text, std::size_t count);
// The code point at `offset` (which must be inside the text) and the number of its bytes. A malformed byte gives
// U+FFFD with length 1 and sets `malformed`.
char32_t Utf8Decode(std::string_view text, std::size_t offset, std::size_t& length, bool* malformed = nullptr);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// Strips a UTF-8 byte-order mark.
std::string_view WithoutUtf8Bom(std::string_view bytes);

}  // namespace tarvo
