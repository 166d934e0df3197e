#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/certificate.h"
#include "platform/tls_version.h"

namespace tarvo::platform {

// The library that carries a request. Where the system has no WinHTTP and WinINet, libcurl stands in for both.
enum class HttpStack { kCurl, kWinHttp, kWinINet };

struct HttpProxy {
  std::string server;  // "host" or "host:port"; empty for none
  std::string user;
  std::string password;
  std::string bypass;  // hosts reached directly, separated by ","
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  std::string user_agent;
  HttpProxy proxy;
  int timeout_ms = 0;  // limit of each wait for the peer; 0 or less leaves the library's own
  TSSLType tls = LT_all;
  CertificatePtr certificate;  // offered to the server; null for none
};

// The steps of an exchange, in the order they are performed.
enum class HttpStep {
  kOpenSession,
  kSetTimeOut,
  kSetTlsVersion,
  kOpenConnection,
  kOpenRequest,
  kSetCertificate,
  kSetSecurityFlags,
  kSetProxyUser,
  kSetProxyPassword,
  kSetHeaders,
  kSend,
  kReceive,  // fills the reply's status and header text
  kRead,     // appends at most kHttpReadSize bytes to the body; none once it has ended
};

inline constexpr size_t kHttpReadSize = 32768;

// The longest reply body taken, 16 MiB: many times the longest an authority sends, a batch of distributed documents.
// Every transport refuses a longer one as it arrives, before it is read whole: a 32-bit host could not hold what the
// reading of such a reply costs.
inline constexpr size_t kHttpMaxReplySize = size_t{16} << 20;

// Failures are numbered as Windows numbers them, whichever library carried the request: hosts see these numbers.
enum HttpErrorCode : int {
  kHttpInvalidParameter = 87,
  kHttpTimeOut = 12002,
  kHttpInvalidUrl = 12005,
  kHttpNameNotResolved = 12007,
  kHttpCancelled = 12017,
  kHttpCannotConnect = 12029,
  kHttpCertificateNameInvalid = 12038,       // WinINet's own words for a server certificate of another host
  kHttpCertificateAuthorityInvalid = 12045,  // and for one of an authority not trusted
  kHttpClientCertificateRefused = 12044,     // the server refused the client's certificate, or wanted one
  kHttpConnectionError = 12030,
  kHttpInvalidResponse = 12152,
  kHttpRedirectFailed = 12156,
  kHttpSecureChannelError = 12157,
  kHttpServerCertificateError = 12175,
  kHttpClientKeyError = 12186,
};

struct HttpError {
  int code = 0;
  std::string detail;  // the library's own words; may be empty
};

// The failure of a reply longer than kHttpMaxReplySize, naming the bound.
inline HttpError ReplyTooLarge() {
  return {kHttpInvalidResponse,
          "a resposta passa do limite de 16 MiB (" + std::to_string(kHttpMaxReplySize) + " bytes)"};
}

struct RawHttpReply {
  int status = 0;
  std::string header_text;  // the status line and the header lines, each ended by CR LF
  std::string body;
};

// One request and its reply. The server's chain and host name are always verified, and redirections never followed.
// Destruction closes the connection.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  virtual std::optional<HttpError> Perform(HttpStep step, RawHttpReply& reply) = 0;

  // May be called from another thread: makes a step that is waiting for the peer fail.
  virtual void Abort() = 0;
};

// `request` must outlive the transport.
std::unique_ptr<HttpTransport> MakeHttpTransport(HttpStack stack, const HttpRequest& request);

// The system's text for an error number; empty when it has none.
std::string SystemErrorText(int code);

// The proxy of the user's internet settings; on Linux, of the http_proxy, https_proxy and no_proxy variables.
// Its `server` may be a list by scheme: "http=host:port;https=host:port".
HttpProxy UserProxySettings();

}  // namespace tarvo::platform
