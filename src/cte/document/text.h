// Small text tests that the CT-e writer and reader make over and over.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::cte {

inline std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

inline bool Blank(std::string_view s) { return Trimmed(s).empty(); }

inline std::string Digits(std::string_view s) {
  std::string digits;
  for (const char c : s) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

}  // namespace tarvo::cte
