#include <windows.h>

#include <wincrypt.h>
#include <winhttp.h>

#include "platform/windows/http_windows.h"

namespace tarvo::platform {
namespace {

#ifndef WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3
#define WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3 0x00002000
#endif

// 0 leaves the system's choice.
DWORD SecureProtocols(TSSLType tls) {
  switch (tls) {
    case LT_SSLv2:
      return WINHTTP_FLAG_SECURE_PROTOCOL_SSL2;
    case LT_SSLv3:
      return WINHTTP_FLAG_SECURE_PROTOCOL_SSL3;
    case LT_TLSv1:
      return WINHTTP_FLAG_SECURE_PROTOCOL_TLS1;
    case LT_TLSv1_1:
      return WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_1;
    case LT_TLSv1_2:
      return WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
    case LT_TLSv1_3:
      return WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    default:
      return 0;
  }
}

class WinHttpTransport final : public WindowsTransport {
 public:
  explicit WinHttpTransport(const HttpRequest& request)
      : WindowsTransport(WinHttpCloseHandle), request_(request), url_(CrackUrl(request.url)) {}

 private:
  std::optional<HttpError> Step(HttpStep step, RawHttpReply& reply) override {
    switch (step) {
      case HttpStep::kOpenSession: {
        if (!url_) return HttpError{kHttpInvalidUrl, "endereço inválido: " + request_.url};
        const std::wstring agent = WideText(request_.user_agent.empty() ? "WinHTTP Zarq/1.0" : request_.user_agent);
        const std::wstring proxy = WideText(request_.proxy.server);
        const std::wstring bypass = WideText(request_.proxy.bypass);
        HINTERNET session = proxy.empty() ? WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                                        WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)
                                          : WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.c_str(),
                                                        bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : bypass.c_str(), 0);
        return Keep(session_, session);
      }
      case HttpStep::kSetTimeOut: {
        const int t = request_.timeout_ms;
        if (t <= 0) return std::nullopt;
        return Check(WinHttpSetTimeouts(session_, t, t, t, t));
      }
      case HttpStep::kSetTlsVersion: {
        DWORD protocols = SecureProtocols(request_.tls);
        if (!url_->secure || protocols == 0) return std::nullopt;
        return Check(WinHttpSetOption(session_, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols));
      }
      case HttpStep::kOpenConnection:
        return Keep(connection_, WinHttpConnect(session_, url_->host.c_str(), url_->port, 0));
      case HttpStep::kOpenRequest: {
        const std::wstring method = WideText(request_.method);
        if (auto failure =
                Keep(request_handle_,
                     WinHttpOpenRequest(connection_, method.c_str(), url_->path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                        WINHTTP_DEFAULT_ACCEPT_TYPES, url_->secure ? WINHTTP_FLAG_SECURE : 0))) {
          return failure;
        }
        // Redirections are the client's to follow, by its own rules.
        DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
        if (auto failure =
                Check(WinHttpSetOption(request_handle_, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy))) {
          return failure;
        }
        WatchSecureFailures();
        return std::nullopt;
      }
      case HttpStep::kSetCertificate: {
        if (!request_.certificate || !url_->secure) return std::nullopt;
        const void* context = request_.certificate->NativeContext();
        if (!context) return HttpError{kHttpClientKeyError, "o certificado não está no repositório do sistema"};
        return Check(WinHttpSetOption(request_handle_, WINHTTP_OPTION_CLIENT_CERT_CONTEXT, const_cast<void*>(context),
                                      sizeof(CERT_CONTEXT)));
      }
      case HttpStep::kSetSecurityFlags:
        return std::nullopt;  // the defaults verify chain, host name, validity and usage
      case HttpStep::kSetProxyUser:
        return SetText(WINHTTP_OPTION_PROXY_USERNAME, request_.proxy.user);
      case HttpStep::kSetProxyPassword:
        return SetText(WINHTTP_OPTION_PROXY_PASSWORD, request_.proxy.password);
      case HttpStep::kSetHeaders:
        headers_ = RequestHeaderText(request_);
        if (!headers_) return HttpError{kHttpInvalidParameter, "uma linha do cabeçalho contém quebra de linha"};
        return std::nullopt;
      case HttpStep::kSend: {
        const DWORD length = static_cast<DWORD>(request_.body.size());
        if (auto failure = SecureCheck(WinHttpSendRequest(
                request_handle_, headers_->empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers_->c_str(),
                static_cast<DWORD>(headers_->size()), WINHTTP_NO_REQUEST_DATA, 0, length, 0))) {
          return failure;
        }
        DWORD written = 0;
        if (length > 0) return SecureCheck(WinHttpWriteData(request_handle_, request_.body.data(), length, &written));
        return std::nullopt;
      }
      case HttpStep::kReceive:
        return Receive(reply);
      case HttpStep::kRead: {
        char buffer[kHttpReadSize];
        DWORD read = 0;
        if (auto failure = SecureCheck(WinHttpReadData(request_handle_, buffer, sizeof buffer, &read))) return failure;
        if (read > kHttpMaxReplySize - reply.body.size()) return ReplyTooLarge();
        reply.body.append(buffer, read);
        return std::nullopt;
      }
    }
    return HttpError{kHttpInvalidParameter, "passo desconhecido"};
  }

  std::optional<HttpError> Receive(RawHttpReply& reply) {
    if (auto failure = SecureCheck(WinHttpReceiveResponse(request_handle_, nullptr))) return failure;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (auto failure =
            Check(WinHttpQueryHeaders(request_handle_, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                      WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))) {
      return failure;
    }
    reply.status = static_cast<int>(status);
    if (auto failure = CheckStatus(reply.status)) return failure;
    size = 0;
    WinHttpQueryHeaders(request_handle_, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
    if (auto failure =
            Check(WinHttpQueryHeaders(request_handle_, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                                      raw.data(), &size, WINHTTP_NO_HEADER_INDEX))) {
      return failure;
    }
    raw.resize(size / sizeof(wchar_t));
    reply.header_text = ReplyHeaderText(raw);
    return std::nullopt;
  }

  std::optional<HttpError> SetText(DWORD option, const std::string& value) {
    if (value.empty()) return std::nullopt;
    std::wstring wide = WideText(value);
    return Check(WinHttpSetOption(request_handle_, option, wide.data(), static_cast<DWORD>(wide.size())));
  }

  // WinHTTP tells what it found wrong with the server's certificate only to a status callback.
  void WatchSecureFailures() {
    DWORD_PTR self = reinterpret_cast<DWORD_PTR>(this);
    if (!WinHttpSetOption(request_handle_, WINHTTP_OPTION_CONTEXT_VALUE, &self, sizeof self)) return;
    watching_ = WinHttpSetStatusCallback(request_handle_, &WinHttpTransport::OnStatus,
                                         WINHTTP_CALLBACK_FLAG_SECURE_FAILURE, 0) != WINHTTP_INVALID_STATUS_CALLBACK;
  }

  static void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length) {
    if (status != WINHTTP_CALLBACK_STATUS_SECURE_FAILURE || !context || !information || length < sizeof(DWORD)) {
      return;
    }
    reinterpret_cast<WinHttpTransport*>(context)->secure_failure_flags_ |= *static_cast<const DWORD*>(information);
  }

  bool ServerCertificatePassed() const {
    constexpr DWORD kServerCertificateFlags =
        WINHTTP_CALLBACK_STATUS_FLAG_CERT_REV_FAILED | WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT |
        WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED | WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA |
        WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID | WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID |
        WINHTTP_CALLBACK_STATUS_FLAG_CERT_WRONG_USAGE;
    // Unwatched, a fault of the server's certificate would pass unseen.
    if (!watching_ || (secure_failure_flags_ & kServerCertificateFlags)) return false;
    PCCERT_CONTEXT server = nullptr;
    DWORD size = sizeof server;
    if (!WinHttpQueryOption(request_handle_, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &server, &size) || !server) {
      return false;
    }
    CertFreeCertificateContext(server);
    return true;
  }

  // A step that carries the exchange, where the secure channel may fail.
  std::optional<HttpError> SecureCheck(BOOL done) {
    std::optional<HttpError> failure = Check(done);
    if (!failure) return failure;
    return ClientCertificateRefusal(std::move(failure),
                                    {ERROR_WINHTTP_SECURE_FAILURE, ERROR_WINHTTP_SECURE_CHANNEL_ERROR},
                                    request_.certificate != nullptr && url_->secure, ServerCertificatePassed());
  }

  const HttpRequest& request_;
  const std::optional<WindowsUrl> url_;
  std::optional<std::wstring> headers_;
  bool watching_ = false;
  DWORD secure_failure_flags_ = 0;  // of every secure failure WinHTTP reported for the request
};

}  // namespace

std::unique_ptr<HttpTransport> MakeWinHttpTransport(const HttpRequest& request) {
  return std::make_unique<WinHttpTransport>(request);
}

}  // namespace tarvo::platform
