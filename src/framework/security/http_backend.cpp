#include "framework/security/http_backend.h"

#include "foundation/core/errors.h"
#include "framework/security/ssl.h"

namespace tarvo {

void TDFeSSLHttpClass::Clear() {
  DataReq.clear();
  DataResp.clear();
  HeaderReq.Clear();
  HeaderResp.Clear();
  HTTPResultCode = 0;
  InternalErrorCode = 0;
  URL.clear();
  Method.clear();
  SoapAction.clear();
  MimeType.clear();
}

void TDFeSSLHttpClass::ConfigConnection() {
  DataResp.clear();
  HTTPResultCode = 0;
  InternalErrorCode = 0;
}

void TDFeSSLHttpClass::HTTPMethod(std::string_view AMethod, std::string_view AURL) {
  Method = AMethod;
  URL = AURL;
  Execute();
}

void TDFeSSLHttpClass::Cancel() {
  cancelled_ = true;
  Abortar();
}

HttpSettings TDFeSSLHttpClass::Settings() const {
  if (detached_) return *detached_;
  HttpSettings settings;
  settings.ProxyHost = ssl_.ProxyHost;
  settings.ProxyPort = ssl_.ProxyPort;
  settings.ProxyUser = ssl_.ProxyUser;
  settings.ProxyPass = ssl_.ProxyPass;
  settings.TimeOut = ssl_.TimeOut;
  settings.SSLType = ssl_.SSLType;
  if (ssl_.UseCertificateHTTP) settings.Certificate = ssl_.CertContextWinApi();
  return settings;
}

std::string TDFeSSLHttpClass::Enviar(std::string_view ConteudoXML, std::string_view AURL, std::string_view ASoapAction,
                                     std::string_view AMimeType, std::string_view AAuthorizationHeader,
                                     bool AValidateReturnCode) {
  DataReq = ConteudoXML;
  const std::string_view method = ConteudoXML.empty() ? "GET" : "POST";
  HeaderReq.Clear();
  if (!AAuthorizationHeader.empty()) HeaderReq.AddHeader("Authorization", AAuthorizationHeader);
  SoapAction = ASoapAction;
  MimeType = AMimeType;
  std::string reply;
  try {
    HTTPMethod(method, AURL);
    reply = DataResp;
    if (AValidateReturnCode && (HTTPResultCode < 200 || HTTPResultCode > 202)) {
      throw EZarqDFeException("status");
    }
  } catch (const std::exception&) {
    throw EZarqDFeException("Erro Interno: " + std::to_string(InternalErrorCode) +
                            "\r\nErro HTTP: " + std::to_string(HTTPResultCode) + "\r\nURL: " + URL + "\r\n" +
                            LastErrorDesc() + "\r\n" + reply);
  }
  return reply;
}

}  // namespace tarvo
