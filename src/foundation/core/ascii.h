#pragma once

#include <algorithm>
#include <string_view>

namespace tarvo {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Equality that ignores the case of A to Z: the rule for codes, tags, header names and INI names.
constexpr bool SameText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace tarvo
