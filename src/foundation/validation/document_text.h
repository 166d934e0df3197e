// Small text rules shared by the validators and the formatters. Lengths count characters, so that a stray accented
// letter in a document number is neither split nor counted twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo::document_text {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiAlphaNum(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when the text is not empty and every character is a digit.
bool StrIsNumber(std::string_view text);

std::size_t CharCount(std::string_view text);
// The first `count` characters.
std::string_view FirstChars(std::string_view text, std::size_t count);
// The characters from position `first` (from 0) on, at most `count` of them.
std::string_view MidChars(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);
// Splits off the first character of `text`; empty at the end.
std::string_view NextChar(std::string_view& text);

// Filled with `fill` on the left up to `length` characters; a longer text is cut to its first `length` characters.
std::string PadLeft(std::string_view text, std::size_t length, char fill);
// The same, filling on the right.
std::string PadRight(std::string_view text, std::size_t length, char fill);
// Without blanks and control characters at either end.
std::string_view Trim(std::string_view text);
std::string UpperAscii(std::string_view text);
std::string OnlyNumber(std::string_view text);
std::string OnlyAlphaNum(std::string_view text);
// Without leading zeros, but never empty when the text was not: "000" gives "0".
std::string_view RemoveZerosEsquerda(std::string_view text);

}  // namespace tarvo::document_text
