#include <windows.h>

#include "platform/file_system.h"  // first after <windows.h>: it takes back the name ReplaceFile

#include <string>
#include <system_error>
#include <vector>

#include "platform/clock.h"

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

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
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
  const std::wstring target = PathFromUtf8(path).wstring();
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
  const std::wstring source = PathFromUtf8(path).wstring();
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
  const std::wstring target = PathFromUtf8(path).wstring();
  HANDLE file = CreateFileW(target.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail(path);
  WriteAll(file, bytes, path);
  CloseHandle(file);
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
