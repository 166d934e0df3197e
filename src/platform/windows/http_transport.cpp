#include "platform/http_transport.h"

#include <windows.h>
#include <winhttp.h>
#include <winsock2.h>

#include "platform/http_curl_transport.h"
#include "platform/windows/http_windows.h"

namespace tarvo::platform {

std::wstring WideText(std::string_view text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string NarrowText(std::wstring_view text) {
  if (text.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

std::optional<WindowsUrl> CrackUrl(const std::string& url) {
  const std::wstring wide = WideText(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = DWORD(-1);
  if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
  if (parts.dwHostNameLength == 0) return std::nullopt;
  WindowsUrl cracked;
  cracked.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  cracked.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  cracked.port = parts.nPort;
  cracked.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo) cracked.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (const size_t hash = cracked.path.find(L'#'); hash != cracked.path.npos) cracked.path.erase(hash);
  if (cracked.path.empty() || cracked.path[0] != L'/') cracked.path.insert(0, L"/");
  return cracked;
}

std::optional<std::wstring> RequestHeaderText(const HttpRequest& request) {
  std::string text;
  for (const std::string& line : request.headers) {
    if (line.find_first_of("\r\n") != line.npos) return std::nullopt;
    text += line + "\r\n";
  }
  return WideText(text);
}

HttpError LastWindowsError() {
  int code = static_cast<int>(GetLastError());
  // A socket's own error may come through; hosts know the stack's numbers.
  switch (code) {
    case WSAETIMEDOUT:
      code = kHttpTimeOut;
      break;
    case WSAECONNREFUSED:
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
      code = kHttpCannotConnect;
      break;
    case WSAECONNRESET:
    case WSAECONNABORTED:
      code = kHttpConnectionError;
      break;
    default:
      break;
  }
  return {code, SystemErrorText(code)};
}

std::optional<HttpError> CheckStatus(int status) {
  if (status >= 100) return std::nullopt;
  return HttpError{kHttpInvalidResponse, "o servidor não enviou uma resposta HTTP"};
}

std::optional<HttpError> ClientCertificateRefusal(std::optional<HttpError> failure,
                                                  std::initializer_list<int> secure_codes, bool presented,
                                                  bool server_certificate_passed) {
  if (!failure || !presented || !server_certificate_passed) return failure;
  for (int code : secure_codes) {
    if (failure->code == code) return HttpError{kHttpClientCertificateRefused, failure->detail};
  }
  return failure;
}

std::string ReplyHeaderText(std::wstring_view raw) {
  std::string text = NarrowText(raw);
  while (text.ends_with("\r\n\r\n")) text.resize(text.size() - 2);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
  return text;
}

std::unique_ptr<HttpTransport> MakeHttpTransport(HttpStack stack, const HttpRequest& request) {
  switch (stack) {
    case HttpStack::kWinHttp:
      return MakeWinHttpTransport(request);
    case HttpStack::kWinINet:
      return MakeWinINetTransport(request);
    default:
      return MakeCurlTransport(request);
  }
}

std::string SystemErrorText(int code) {
  wchar_t buffer[1024];
  DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY | 0xFF;
  // The texts of the 12000 numbers live in the libraries of the two stacks.
  for (const wchar_t* module_name : {L"winhttp.dll", L"wininet.dll", static_cast<const wchar_t*>(nullptr)}) {
    HMODULE module = module_name ? GetModuleHandleW(module_name) : nullptr;
    if (module_name && !module) continue;
    const DWORD length = FormatMessageW(flags | (module ? FORMAT_MESSAGE_FROM_HMODULE : 0), module,
                                        static_cast<DWORD>(code), 0, buffer, 1024, nullptr);
    if (length == 0) continue;
    std::string text = NarrowText(std::wstring_view(buffer, length));
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) continue;
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  }
  return {};
}

HttpProxy UserProxySettings() {
  HttpProxy proxy;
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
  if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return proxy;
  if (config.lpszProxy) proxy.server = NarrowText(config.lpszProxy);
  if (config.lpszProxyBypass) proxy.bypass = NarrowText(config.lpszProxyBypass);
  for (LPWSTR text : {config.lpszProxy, config.lpszProxyBypass, config.lpszAutoConfigUrl}) {
    if (text) GlobalFree(text);
  }
  return proxy;
}

}  // namespace tarvo::platform
