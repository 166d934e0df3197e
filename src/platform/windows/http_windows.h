// What the WinHTTP and WinINet transports share.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/http_transport.h"

namespace tarvo::platform {

std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

// The parts of an address that the Windows stacks ask for separately.
struct WindowsUrl {
  bool secure = false;
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path;  // with the query; "/" at least
};
// Nothing for an address that is not http or https.
std::optional<WindowsUrl> CrackUrl(const std::string& url);

// The header block of a request, each line ended by CR LF; nothing when a line holds a line break.
std::optional<std::wstring> RequestHeaderText(const HttpRequest& request);

// The last error of this thread, with the system's words for it.
HttpError LastWindowsError();

// A reply without a status is a lost connection, whatever the stack said.
std::optional<HttpError> CheckStatus(int status);

// A raw header block as the Windows stacks give it, turned into the transport's form: no empty last line.
std::string ReplyHeaderText(std::wstring_view raw);

std::unique_ptr<HttpTransport> MakeWinHttpTransport(const HttpRequest& request);
std::unique_ptr<HttpTransport> MakeWinINetTransport(const HttpRequest& request);

}  // namespace tarvo::platform
