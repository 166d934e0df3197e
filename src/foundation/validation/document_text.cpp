/*
 * Counts, cuts, pads and filters UTF-8 text for document numbers. The cutting functions rest on
 * OffsetOf, which turns a character position into a byte offset, so a cut falls between
 * characters. Functions that return a view point into the caller's text, which must outlive the
 * result; those that return a string own their copy.
 */
#include "foundation/validation/document_text.h"

#include <algorithm>

namespace tarvo::document_text {
namespace {

// Bytes of the form 10xxxxxx continue a character: in "é", C3 A9, only A9 does.
constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset of character `index`, or the text's size when it has fewer characters.
std::size_t OffsetOf(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  // Each round passes one leading byte and its continuation bytes, so index 1 in "é1" gives offset
  // 2.
  while (index > 0 && offset < text.size()) {
    ++offset;
    while (offset < text.size() && IsContinuation(text[offset])) ++offset;
    --index;
  }
  return offset;
}

}  // namespace

bool StrIsNumber(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsDigit); }

std::size_t CharCount(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return !IsContinuation(c); }));
}

std::string_view FirstChars(std::string_view text, std::size_t count) { return text.substr(0, OffsetOf(text, count)); }

std::string_view MidChars(std::string_view text, std::size_t first, std::size_t count) {
  // OffsetOf never exceeds the size, so a position past the end gives an empty view and substr
  // does not throw.
  const std::string_view rest = text.substr(OffsetOf(text, first));
  return count == std::string_view::npos ? rest : FirstChars(rest, count);
}

std::string_view NextChar(std::string_view& text) {
  const std::string_view first = FirstChars(text, 1);
  // Moves only the caller's view; the characters stay in place, so `first` remains valid.
  text.remove_prefix(first.size());
  return first;
}

std::string PadLeft(std::string_view text, std::size_t length, char fill) {
  const std::size_t count = CharCount(text);
  // Also keeps the unsigned subtraction below from wrapping around.
  if (count >= length) return std::string(FirstChars(text, length));
  return std::string(length - count, fill).append(text);
}

std::string PadRight(std::string_view text, std::size_t length, char fill) {
  const std::size_t count = CharCount(text);
  if (count >= length) return std::string(FirstChars(text, length));
  return std::string(text).append(length - count, fill);
}

std::string_view Trim(std::string_view text) {
  // The cast matters where char is signed: the bytes of an accented letter would be negative and
  // be trimmed as blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Bytes of multibyte characters lie outside a to z and pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string OnlyNumber(std::string_view text) {
  std::string digits;
  std::ranges::copy_if(text, std::back_inserter(digits), IsDigit);
  return digits;
}

std::string OnlyAlphaNum(std::string_view text) {
  std::string kept;
  std::ranges::copy_if(text, std::back_inserter(kept), IsAsciiAlphaNum);
  return kept;
}

std::string_view RemoveZerosEsquerda(std::string_view text) {
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  return text;
}

}  // namespace tarvo::document_text
