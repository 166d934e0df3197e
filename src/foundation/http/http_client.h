#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/http/http_header.h"
#include "platform/http_transport.h"

namespace tarvo {

struct HttpFailure {
  platform::HttpStep step;
  int code = 0;        // see platform::HttpErrorCode
  std::string detail;  // never empty
  bool aborted = false;
};

// The final reply, or as much of it as arrived before the failure. An HTTP error status is no failure.
struct HttpReply {
  int status = 0;
  THttpHeader headers;  // the status line comes first
  std::string body;
  std::optional<HttpFailure> failure;

  // The words after the code in the status line.
  std::string StatusText() const;
};

// Lets the owner of a request watch it and adjust it. Each hook is optional.
struct HttpHooks {
  std::function<void(platform::HttpStep)> before_step;
  // After each successful step, with what has arrived so far and the number of body bytes that step added.
  std::function<void(platform::HttpStep, const platform::RawHttpReply&, size_t)> after_step;
  // The request has just been pointed at the reply's Location.
  std::function<void(const HttpReply&)> on_redirect;
};

// Carries a request through the platform's transport and follows its redirections. Every HTTP request of the library
// passes through here.
//
// 301, 302, 303 and 307 are followed. 303 turns any method into a GET without body, 301 and 302 only a POST. A
// redirection from HTTPS to anything else fails, and credentials do not follow one to another server.
class HttpClient {
 public:
  explicit HttpClient(platform::HttpStack stack, int max_redirections = 10)
      : stack_(stack), max_redirections_(max_redirections) {}

  // Failures are reported in the reply, not raised. `request` is left as it was last sent. Header lines without a
  // name, and Content-Length and Transfer-Encoding, never travel: the stack frames the body.
  HttpReply Send(platform::HttpRequest& request, const HttpHooks& hooks = {});

  // May be called from another thread: makes the Send in progress fail. Later ones are not affected.
  void Abort();

 private:
  HttpReply Exchange(const platform::HttpRequest& request, const HttpHooks& hooks);
  bool Aborted();

  const platform::HttpStack stack_;
  const int max_redirections_;
  std::mutex mutex_;
  platform::HttpTransport* transport_ = nullptr;
  bool aborted_ = false;
};

// Out of a proxy text, which is "host:port" or a list such as "http=a:80;https=b:443", the server for that scheme.
// Both parts are empty when there is none.
struct ProxyServer {
  std::string host;
  std::string port;
};
ProxyServer ProxyForScheme(std::string_view proxy_text, std::string_view scheme);

// "host:port", or the host alone unless the port is a number other than 0. Empty without a host.
std::string JoinProxyHostAndPort(std::string_view host, std::string_view port);

}  // namespace tarvo
