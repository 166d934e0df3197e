// Linux has no WinHTTP nor WinINet: libcurl carries every request.
#include <cstdlib>

#include "platform/http_curl_transport.h"
#include "platform/http_transport.h"

namespace tarvo::platform {
namespace {

std::string Variable(const char* lower, const char* upper) {
  for (const char* name : {lower, upper}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

// "http://user:password@host:port/" gives the host and port, and the credentials apart.
void TakeProxyAddress(std::string address, std::string& server, HttpProxy& proxy) {
  if (const size_t scheme = address.find("://"); scheme != address.npos) address.erase(0, scheme + 3);
  if (const size_t path = address.find('/'); path != address.npos) address.erase(path);
  if (const size_t at = address.rfind('@'); at != address.npos) {
    const std::string credentials = address.substr(0, at);
    address.erase(0, at + 1);
    if (proxy.user.empty()) {
      const size_t colon = credentials.find(':');
      proxy.user = credentials.substr(0, colon);
      if (colon != credentials.npos) proxy.password = credentials.substr(colon + 1);
    }
  }
  server = address;
}

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(HttpStack, const HttpRequest& request) {
  return MakeCurlTransport(request);
}

std::string SystemErrorText(int) { return {}; }

HttpProxy UserProxySettings() {
  HttpProxy proxy;
  std::string http, https;
  TakeProxyAddress(Variable("http_proxy", "HTTP_PROXY"), http, proxy);
  TakeProxyAddress(Variable("https_proxy", "HTTPS_PROXY"), https, proxy);
  if (https.empty() || https == http) {
    proxy.server = http;
  } else if (http.empty()) {
    proxy.server = "https=" + https;
  } else {
    proxy.server = "http=" + http + ";https=" + https;
  }
  if (!proxy.server.empty()) proxy.bypass = Variable("no_proxy", "NO_PROXY");
  return proxy;
}

}  // namespace tarvo::platform
