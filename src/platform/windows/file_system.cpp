#include <windows.h>

#include "platform/file_system.h"  // first after <windows.h>: it takes back the name ReplaceFile

#include <algorithm>
#include <cwctype>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clock.h"
#include "platform/code_page.h"

namespace tarvo::platform {
namespace {

[[noreturn]] void Fail(std::string_view what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), std::string(what));
}

void WriteAll(HANDLE file, std::string_view bytes, std::string_view path) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      const DWORD saved = GetLastError();
      CloseHandle(file);
      SetLastError(saved);
      Fail(path);
    }
    bytes.remove_prefix(written);
  }
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) { return text.substr(0, prefix.size()) == prefix; }

DWORD Attributes(std::string_view path) { return GetFileAttributesW(ExtendedPath(path).c_str()); }

// The length of the part of an extended path that names its volume, with the separator after it: "\\?\C:\" or
// "\\?\UNC\server\share\".
std::size_t VolumeLength(std::wstring_view path) {
  if (StartsWith(path, L"\\\\?\\UNC\\")) {
    const std::size_t server = path.find(L'\\', 8);
    const std::size_t share = server == path.npos ? path.npos : path.find(L'\\', server + 1);
    return share == path.npos ? path.size() : share + 1;
  }
  const std::size_t first = path.find(L'\\', 4);
  return first == path.npos ? path.size() : first + 1;
}

std::int64_t UnixMilliseconds(const FILETIME& time) {
  const std::int64_t ticks = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (ticks - 116444736000000000LL) / 10000;  // 100 ns since 1601
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::wstring ExtendedPath(std::string_view path) {
  std::wstring wide = PathFromUtf8(path).wstring();
  if (wide.empty() || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) return wide;
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  // The system's own resolution of a path in the ordinary form, which the extended form does not do.
  std::wstring full(wide.size() + MAX_PATH, L'\0');
  while (true) {
    const DWORD size = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0) return wide;  // the call that takes it tells why
    if (size < full.size()) {
      full.resize(size);
      break;
    }
    full.resize(size);
  }
  if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() >= 2 && full[1] == L':') return L"\\\\?\\" + full;
  return full;
}

std::string ExecutableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  while (true) {
    const DWORD size = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (size == 0) Fail("GetModuleFileNameW");
    if (size < buffer.size()) return PathToUtf8(std::filesystem::path(std::wstring(buffer.data(), size)).parent_path());
    buffer.resize(buffer.size() * 2);
  }
}

void ReplaceFile(std::string_view path, std::string_view bytes) {
  const std::wstring target = ExtendedPath(path);
  const std::wstring temporary = target + L".tmp" + std::to_wstring(RandomNumber());
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail(path);
  try {
    WriteAll(file, bytes, path);
  } catch (...) {
    // A full disk must not keep the part that was written.
    DeleteFileW(temporary.c_str());
    throw;
  }
  const bool flushed = FlushFileBuffers(file);
  CloseHandle(file);
  if (!flushed || !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD saved = GetLastError();
    DeleteFileW(temporary.c_str());
    SetLastError(saved);
    Fail(path);
  }
}

std::string ReadWholeFile(std::string_view path) {
  const std::wstring source = ExtendedPath(path);
  HANDLE file = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail(path);
  std::string bytes;
  char buffer[1 << 16];
  while (true) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
      const DWORD saved = GetLastError();
      CloseHandle(file);
      SetLastError(saved);
      Fail(path);
    }
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  CloseHandle(file);
  return bytes;
}

void AppendToFile(std::string_view path, std::string_view bytes) {
  const std::wstring target = ExtendedPath(path);
  HANDLE file = CreateFileW(target.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail(path);
  WriteAll(file, bytes, path);
  CloseHandle(file);
}

bool FileExists(std::string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(std::string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateDirectories(std::string_view folder) {
  std::wstring target = ExtendedPath(folder);
  while (target.size() > VolumeLength(target) && target.back() == L'\\') target.pop_back();
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Each missing folder from the volume down; one that is there already is no failure, a file in its place is.
  for (std::size_t end = VolumeLength(target); end <= target.size(); ++end) {
    if (end < target.size() && target[end] != L'\\') continue;
    const std::wstring part = target.substr(0, end);
    if (CreateDirectoryW(part.c_str(), nullptr)) continue;
    const DWORD error = GetLastError();
    const DWORD there = GetFileAttributesW(part.c_str());
    if (there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_DIRECTORY)) continue;
    SetLastError(error);
    Fail(folder);
  }
}

std::vector<DirectoryEntry> ListDirectory(std::string_view folder, std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  std::wstring search = ExtendedPath(folder.empty() ? std::string_view(".") : folder);
  if (search.empty() || search.back() != L'\\') search += L'\\';
  search += L'*';
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = PathToUtf8(std::filesystem::path(std::wstring(found.cFileName)));
    if (name == "." || name == ".." || !NameMatches(name, pattern)) continue;
    entries.push_back({name, UnixMilliseconds(found.ftLastWriteTime)});
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return entries;
}

std::string SystemErrorMessage(const std::error_code& code) {
  // The runtime words the other categories in plain ASCII, its own code page's bytes at worst.
  if (code.category() != std::system_category()) return HostToUtf8(code.message());
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                     nullptr, static_cast<DWORD>(code.value()), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || !buffer) return HostToUtf8(code.message());
  std::wstring text(buffer, length);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'.' || std::iswspace(text.back()))) text.pop_back();
  const std::u16string units(text.begin(), text.end());
  return Utf16ToUtf8(units);
}

std::uint32_t LastErrorCode() { return GetLastError(); }

std::string FileVersion(std::string_view path) {
  const std::wstring name = PathFromUtf8(path).wstring();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
  if (size == 0) return {};
  std::vector<char> data(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, data.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || info == nullptr) return {};
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

}  // namespace tarvo::platform
