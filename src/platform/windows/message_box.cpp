#include "platform/message_box.h"

#include <windows.h>

#include <string>

#include "platform/code_page.h"

namespace tarvo::platform {

void ShowMessage(std::string_view text) {
  const std::u16string wide = Utf8ToUtf16(text);
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(wide.c_str()), L"Tarvo.DFe", MB_OK | MB_ICONINFORMATION);
}

}  // namespace tarvo::platform
