#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/component.h"
#include "foundation/core/errors.h"
#include "foundation/http/http_header.h"
#include "platform/tls_version.h"

namespace tarvo {

class EZarqHTTPError : public Exception {
 public:
  using Exception::Exception;
};

// The state of one exchange. Headers and Document are what the next request sends; afterwards they hold the reply's.
struct THTTPSend {
  THttpHeader Headers;
  std::string Document;
  int ResultCode = 0;
  std::string ResultString;
  TSSLType SSLType = LT_all;

  // Everything but SSLType.
  void Clear() { *this = {.SSLType = SSLType}; }
};

using TZarqOnAntesAbrirHTTP = std::function<void(std::string& AURL)>;

// A plain HTTP client that follows redirections and decodes the reply as text. Every request raises EZarqHTTPError
// unless it ends with status 200.
class TZarqHTTP : public TZarqComponent {
 public:
  THTTPSend HTTPSend;
  bool IsUTF8 = false;     // take every reply as UTF-8, whatever its headers say
  bool ParseText = false;  // also unescape the reply as XML
  int TimeOut = 90000;     // milliseconds
  std::string ProxyHost;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPass;
  TZarqOnAntesAbrirHTTP OnAntesAbrirHTTP;  // may change the address of each request

  std::vector<std::string> RespHTTP;  // the decoded lines of the last reply
  std::string URL;                    // of the last request, after the event and the redirections

  // These two start from a cleared HTTPSend; the others send what the caller placed in it.
  virtual void HTTPGet(std::string_view AURL);
  virtual void HTTPPost(std::string_view AURL, std::string_view APostData);
  virtual void HTTPPost(std::string_view AURL) { HTTPMethod("POST", AURL); }
  void HTTPPut(std::string_view AURL) { HTTPMethod("PUT", AURL); }
  virtual void HTTPMethod(std::string_view Method, std::string_view AURL);

  // The first non-empty value of a reply header, such as "Location:".
  std::string GetHeaderValue(std::string_view AValue) const;

  // Fills the four proxy settings from the user's internet settings.
  void LerConfiguracoesProxy();

  // Trimmed, in the host's code page and percent-encoded.
  static std::string AjustaParam(std::string_view AParam);
  // Up to and including the last "/".
  static std::string GetURLBasePath(std::string_view URL);
  static bool IsAbsoluteURL(std::string_view URL);

 private:
  bool ReplyIsUtf8() const;
};

}  // namespace tarvo
