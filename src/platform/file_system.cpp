#include "platform/file_system.h"

#include <chrono>
#include <system_error>

namespace tarvo::platform {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool Matches(std::string_view name, std::string_view pattern) {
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

}  // namespace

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

bool FileExists(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

bool DirectoryExists(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_directory(PathFromUtf8(path), error);
}

void CreateDirectories(std::string_view folder) { std::filesystem::create_directories(PathFromUtf8(folder)); }

std::vector<DirectoryEntry> ListDirectory(std::string_view folder, std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  const std::filesystem::path base = PathFromUtf8(folder.empty() ? std::string_view(".") : folder);
  for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (name == "." || name == ".." || !Matches(name, pattern)) continue;
    std::error_code time_error;
    const auto written = it->last_write_time(time_error);
    std::int64_t modified = 0;
    if (!time_error) {
      using namespace std::chrono;
      modified = duration_cast<milliseconds>(file_clock::to_sys(written).time_since_epoch()).count();
    }
    entries.push_back({name, modified});
  }
  return entries;
}

}  // namespace tarvo::platform
