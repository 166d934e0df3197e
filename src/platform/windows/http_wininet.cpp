#include <windows.h>

#include <wincrypt.h>
#include <wininet.h>

#include "platform/windows/http_windows.h"

namespace tarvo::platform {
namespace {

class WinINetTransport final : public WindowsTransport {
 public:
  explicit WinINetTransport(const HttpRequest& request)
      : WindowsTransport(InternetCloseHandle), request_(request), url_(CrackUrl(request.url)) {}

 private:
  std::optional<HttpError> Step(HttpStep step, RawHttpReply& reply) override {
    switch (step) {
      case HttpStep::kOpenSession: {
        if (!url_) return HttpError{kHttpInvalidUrl, "endereço inválido: " + request_.url};
        const std::wstring agent = WideText(request_.user_agent.empty() ? "WinINet Zarq/1.0" : request_.user_agent);
        const std::wstring proxy = WideText(request_.proxy.server);
        const std::wstring bypass = WideText(request_.proxy.bypass);
        HINTERNET session = proxy.empty()
                                ? InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)
                                : InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PROXY, proxy.c_str(),
                                                bypass.empty() ? nullptr : bypass.c_str(), 0);
        return Keep(session_, session);
      }
      case HttpStep::kSetTimeOut:
        return SetTimeOuts(session_);
      case HttpStep::kSetTlsVersion:
        return std::nullopt;  // WinINet takes the protocols of the system's settings
      case HttpStep::kOpenConnection:
        return Keep(connection_, InternetConnectW(session_, url_->host.c_str(), url_->port, nullptr, nullptr,
                                                  INTERNET_SERVICE_HTTP, 0, 0));
      case HttpStep::kOpenRequest: {
        const std::wstring method = WideText(request_.method);
        // Never a cached reply, never a redirection followed behind the client's back.
        DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT |
                      INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
        if (url_->secure) flags |= INTERNET_FLAG_SECURE | INTERNET_FLAG_KEEP_CONNECTION;
        if (auto failure = Keep(request_handle_, HttpOpenRequestW(connection_, method.c_str(), url_->path.c_str(),
                                                                  nullptr, nullptr, nullptr, flags, 0))) {
          return failure;
        }
        // Not every WinINet passes the session's time-outs down to its requests.
        return SetTimeOuts(request_handle_);
      }
      case HttpStep::kSetCertificate: {
        if (!request_.certificate || !url_->secure) return std::nullopt;
        const void* context = request_.certificate->NativeContext();
        if (!context) return HttpError{kHttpClientKeyError, "o certificado não está no repositório do sistema"};
        return Check(InternetSetOptionW(request_handle_, INTERNET_OPTION_CLIENT_CERT_CONTEXT,
                                        const_cast<void*>(context), sizeof(CERT_CONTEXT)));
      }
      case HttpStep::kSetSecurityFlags:
        return std::nullopt;  // the defaults verify the server's certificate
      case HttpStep::kSetProxyUser:
        return SetText(INTERNET_OPTION_PROXY_USERNAME, request_.proxy.user);
      case HttpStep::kSetProxyPassword:
        return SetText(INTERNET_OPTION_PROXY_PASSWORD, request_.proxy.password);
      case HttpStep::kSetHeaders: {
        const std::optional<std::wstring> headers = RequestHeaderText(request_);
        if (!headers) return HttpError{kHttpInvalidParameter, "uma linha do cabeçalho contém quebra de linha"};
        if (headers->empty()) return std::nullopt;
        return Check(HttpAddRequestHeadersW(request_handle_, headers->c_str(), static_cast<DWORD>(headers->size()),
                                            HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE));
      }
      case HttpStep::kSend:
        return SecureCheck(HttpSendRequestW(request_handle_, nullptr, 0, const_cast<char*>(request_.body.data()),
                                            static_cast<DWORD>(request_.body.size())));
      case HttpStep::kReceive:
        return Receive(reply);
      case HttpStep::kRead: {
        char buffer[kHttpReadSize];
        DWORD read = 0;
        if (auto failure = SecureCheck(InternetReadFile(request_handle_, buffer, sizeof buffer, &read))) {
          return failure;
        }
        if (read > kHttpMaxReplySize - reply.body.size()) return ReplyTooLarge();
        reply.body.append(buffer, read);
        return std::nullopt;
      }
    }
    return HttpError{kHttpInvalidParameter, "passo desconhecido"};
  }

  std::optional<HttpError> Receive(RawHttpReply& reply) {
    DWORD status = 0;
    DWORD size = sizeof status;
    DWORD index = 0;
    if (auto failure = Check(
            HttpQueryInfoW(request_handle_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, &index))) {
      return failure;
    }
    reply.status = static_cast<int>(status);
    if (auto failure = CheckStatus(reply.status)) return failure;
    size = 0;
    index = 0;
    HttpQueryInfoW(request_handle_, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, &index);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
    index = 0;
    if (auto failure = Check(HttpQueryInfoW(request_handle_, HTTP_QUERY_RAW_HEADERS_CRLF, raw.data(), &size, &index))) {
      return failure;
    }
    raw.resize(size / sizeof(wchar_t));
    reply.header_text = ReplyHeaderText(raw);
    return std::nullopt;
  }

  std::optional<HttpError> SetTimeOuts(HINTERNET handle) {
    DWORD t = static_cast<DWORD>(request_.timeout_ms);
    if (request_.timeout_ms <= 0) return std::nullopt;
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
      if (auto failure = Check(InternetSetOptionW(handle, option, &t, sizeof t))) return failure;
    }
    return std::nullopt;
  }

  std::optional<HttpError> SetText(DWORD option, const std::string& value) {
    if (value.empty()) return std::nullopt;
    std::wstring wide = WideText(value);
    return Check(InternetSetOptionW(request_handle_, option, wide.data(), static_cast<DWORD>(wide.size())));
  }

  // WinINet numbers each fault of the server's certificate apart; a failed channel is no such fault.
  bool ServerCertificateArrived() const {
    PCCERT_CHAIN_CONTEXT server = nullptr;
    DWORD size = sizeof server;
    if (!InternetQueryOptionW(request_handle_, INTERNET_OPTION_SERVER_CERT_CHAIN_CONTEXT, &server, &size) || !server) {
      return false;
    }
    CertFreeCertificateChain(server);
    return true;
  }

  // A step that carries the exchange, where the secure channel may fail.
  std::optional<HttpError> SecureCheck(BOOL done) {
    std::optional<HttpError> failure = Check(done);
    if (!failure) return failure;
    return ClientCertificateRefusal(std::move(failure), {ERROR_INTERNET_SECURITY_CHANNEL_ERROR},
                                    request_.certificate != nullptr && url_->secure, ServerCertificateArrived());
  }

  const HttpRequest& request_;
  const std::optional<WindowsUrl> url_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeWinINetTransport(const HttpRequest& request) {
  return std::make_unique<WinINetTransport>(request);
}

}  // namespace tarvo::platform
