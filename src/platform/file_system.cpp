#include "platform/file_system.h"

namespace tarvo::platform {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

bool NameMatches(std::string_view name, std::string_view pattern) {
  // Classic wildcard matching with one backtracking point for the last "*".
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string DisplayPath(std::string_view path) {
  const std::string native = PathToUtf8(PathFromUtf8(path).make_preferred());
  std::string result;
  for (const char c : native) {
    // The first two may both be separators: a network path on Windows begins so.
    const bool run = c == kPathDelimiter && result.size() > 1 && result.back() == kPathDelimiter;
    if (!run) result += c;
  }
  return result;
}

}  // namespace tarvo::platform
