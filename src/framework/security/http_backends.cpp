#include "framework/security/http_backends.h"

#include "platform/digest.h"

namespace tarvo {
namespace {

void ApplySettings(TZarqWinReqResp& pipeline, const HttpSettings& settings) {
  pipeline.ProxyHost = settings.ProxyHost;
  pipeline.ProxyPort = settings.ProxyPort;
  pipeline.ProxyUser = settings.ProxyUser;
  pipeline.ProxyPass = settings.ProxyPass;
  pipeline.CertContext = settings.Certificate;
  pipeline.SSLType = settings.SSLType;
  pipeline.TimeOut = settings.TimeOut;
}

// The name a TLS version has in the settings.
std::string_view TlsName(TSSLType type) {
  static constexpr std::string_view kNames[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                                "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
  return kNames[type];
}

}  // namespace

TDFeHttpWinHttp::TDFeHttpWinHttp(TDFeSSL& ssl, TSSLHttpLib lib) : TDFeSSLHttpClass(ssl) {
  if (lib == httpWinINet) {
    pipeline_ = std::make_unique<TZarqWinINetReqResp>();
  } else {
    pipeline_ = std::make_unique<TZarqWinHTTPReqResp>();
  }
}

void TDFeHttpWinHttp::ConfigConnection() {
  TDFeSSLHttpClass::ConfigConnection();
  TZarqWinReqResp& pipeline = *pipeline_;
  pipeline.Clear();
  ApplySettings(pipeline, Settings());
  pipeline.SetURL(URL);
  pipeline.SetMethod(Method);
  pipeline.MimeType = MimeType;
  pipeline.SOAPAction = SoapAction;
  pipeline.HeaderReq.Lines = HeaderReq.Lines;
  pipeline.Data = DataReq;
}

void TDFeHttpWinHttp::Execute() {
  TDFeSSLHttpClass::Execute();
  if (Cancelled()) throw EZarqWinReqResp("Conexão foi abortada");
  try {
    DataResp = pipeline_->Execute();
    HeaderResp = pipeline_->HeaderResp;
  } catch (...) {
    HTTPResultCode = pipeline_->HttpResultCode();
    InternalErrorCode = pipeline_->InternalErrorCode();
    throw;
  }
  HTTPResultCode = pipeline_->HttpResultCode();
  InternalErrorCode = pipeline_->InternalErrorCode();
}

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL& ssl)
    : TDFeSSLHttpClass(ssl), pipeline_(platform::HttpStack::kCurl, "Synapse OpenSSL Zarq/1.0", false) {}

void TDFeHttpOpenSSL::DoException(const std::string& message) {
  last_error_ = message;
  throw EZarqDFeException(message);
}

void TDFeHttpOpenSSL::ConfigConnection() {
  TDFeSSLHttpClass::ConfigConnection();
  last_error_.clear();
  pipeline_.Clear();
  const HttpSettings settings = Settings();
  ApplySettings(pipeline_, settings);
  // The TLS layer offers TLS only; asking it for SSL 2 or 3 fails before anything is sent.
  if (settings.SSLType == LT_SSLv2 || settings.SSLType == LT_SSLv3) {
    DoException(platform::OpenSslVersionText() + ", não suporta " + std::string(TlsName(settings.SSLType)));
  }
  pipeline_.SetURL(URL);
  pipeline_.SetMethod(Method);
  pipeline_.MimeType = MimeType;
  pipeline_.Charsets.clear();
  pipeline_.SOAPAction = SoapAction;
  pipeline_.HeaderReq.Lines = HeaderReq.Lines;
  pipeline_.Data = DataReq;
}

void TDFeHttpOpenSSL::Execute() {
  TDFeSSLHttpClass::Execute();
  if (Cancelled()) DoException("Conexão foi abortada");
  try {
    DataResp = pipeline_.Execute();
  } catch (const EZarqWinReqResp& error) {
    HTTPResultCode = pipeline_.HttpResultCode();
    InternalErrorCode = pipeline_.InternalErrorCode();
    DoException("Erro Interno: " + std::to_string(InternalErrorCode) +
                "\r\nErro HTTP: " + std::to_string(HTTPResultCode) + "\r\nURL: " + URL + "\r\n" + error.what());
  }
  HTTPResultCode = pipeline_.HttpResultCode();
  InternalErrorCode = pipeline_.InternalErrorCode();
  HeaderResp = pipeline_.HeaderResp;
}

TDFeHttpIndy::TDFeHttpIndy(TDFeSSL& ssl) : TDFeSSLHttpClass(ssl), pipeline_(platform::HttpStack::kWinINet, {}, false) {}

void TDFeHttpIndy::ConfigConnection() {
  TDFeSSLHttpClass::ConfigConnection();
  pipeline_.Clear();
  HttpSettings settings = Settings();
  ApplySettings(pipeline_, settings);
  pipeline_.SSLType = LT_all;
  pipeline_.SetURL(URL);
  pipeline_.SetMethod("POST");
  pipeline_.MimeType = MimeType;
  pipeline_.Charsets.clear();
  pipeline_.SOAPAction = SoapAction;
  pipeline_.Data = DataReq;
}

void TDFeHttpIndy::Execute() {
  TDFeSSLHttpClass::Execute();
  if (Cancelled()) throw EZarqWinReqResp("Conexão foi abortada");
  try {
    DataResp = pipeline_.Execute();
  } catch (...) {
    HTTPResultCode = pipeline_.HttpResultCode();
    InternalErrorCode = pipeline_.InternalErrorCode();
    throw;
  }
  // The status the server gave, not 200 for any body.
  HTTPResultCode = pipeline_.HttpResultCode();
  InternalErrorCode = pipeline_.InternalErrorCode();
}

}  // namespace tarvo
