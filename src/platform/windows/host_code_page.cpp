#include <windows.h>

#include "platform/code_page.h"

namespace tarvo::platform {

std::string HostToUtf8(std::string_view bytes) {
  if (GetACP() == 1252 || bytes.empty()) return Cp1252ToUtf8(bytes);
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::string Utf8ToHost(std::string_view text) {
  if (GetACP() == 1252 || text.empty()) return Utf8ToCp1252(text);
  const std::u16string wide = Utf8ToUtf16(text);
  const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
  const int size = static_cast<int>(wide.size());
  std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, units, size, nullptr, 0, nullptr, nullptr)),
                    '\0');
  WideCharToMultiByte(CP_ACP, 0, units, size, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

}  // namespace tarvo::platform
