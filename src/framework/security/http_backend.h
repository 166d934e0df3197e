#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/http/http_header.h"
#include "framework/security/ssl_types.h"
#include "platform/certificate.h"

namespace tarvo {

class TDFeSSL;

// What a request takes from the facade.
struct HttpSettings {
  std::string ProxyHost;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPass;
  int TimeOut = 0;  // milliseconds
  TSSLType SSLType = LT_TLSv1_2;
  platform::CertificatePtr Certificate;  // the client certificate; null when none is to be presented
};

// Base of the HTTP back-ends, and the back-end of httpNone, which sends nothing. One request at a time; only Abortar
// and Cancel may come from another thread.
class TDFeSSLHttpClass {
 public:
  explicit TDFeSSLHttpClass(TDFeSSL& ssl) : ssl_(ssl) {}
  TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
  TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;
  virtual ~TDFeSSLHttpClass() = default;

  // Posts ConteudoXML (an empty one makes a GET) and returns the reply's body. Any failure, and with
  // AValidateReturnCode a status outside 200..202, throws EZarqDFeException with the codes, the address,
  // LastErrorDesc() and the body.
  std::string Enviar(std::string_view ConteudoXML, std::string_view AURL, std::string_view ASoapAction,
                     std::string_view AMimeType, std::string_view AAuthorizationHeader = {},
                     bool AValidateReturnCode = true);
  void HTTPMethod(std::string_view AMethod, std::string_view AURL);

  // Sends the request members and fills the reply members, or throws. Overrides call this one first, which runs
  // ConfigConnection.
  virtual void Execute() { ConfigConnection(); }
  // Ends a running Execute.
  virtual void Abortar() {}
  // Describes the last transport failure.
  virtual std::string LastErrorDesc() const { return {}; }

  void Clear();

  // Takes a copy of the facade's settings and certificate; from then on the facade is never touched.
  void Detach() { detached_ = Settings(); }
  // Abortar for good: Cancelled() holds from now on.
  void Cancel();
  // An Abortar that comes before the transport has started finds nothing to end, so Execute also checks this once its
  // transport can be aborted and before it sends anything.
  bool Cancelled() const { return cancelled_; }

  // Request.
  std::string URL;
  std::string Method;
  std::string SoapAction;
  std::string MimeType;
  THttpHeader HeaderReq;
  std::string DataReq;

  // Reply.
  THttpHeader HeaderResp;
  std::string DataResp;
  int HTTPResultCode = 0;
  int InternalErrorCode = 0;  // the transport's own error code

 protected:
  // Empties the reply's body and codes. Overrides call this one first.
  virtual void ConfigConnection();

  // The only way to the facade's settings during a request. May load the certificate, and throw as loading does.
  HttpSettings Settings() const;

 private:
  TDFeSSL& ssl_;
  std::optional<HttpSettings> detached_;
  std::atomic<bool> cancelled_ = false;
};

}  // namespace tarvo
