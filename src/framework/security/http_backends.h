// The HTTP back-ends of the facade. Each fills the one pipeline from the request and the facade's settings in its
// own way; the server's chain and host name are always verified.
#pragma once

#include <memory>

#include "framework/security/http_backend.h"
#include "framework/security/http_pipeline.h"

namespace tarvo {

// The description of a pipeline's last failure: the text for its code and the transport's own words, which alone
// may say what failed (a reply past the bound has no code of its own).
inline std::string PipelineErrorDesc(const TZarqWinReqResp& pipeline, int code) {
  return pipeline.LastErrorText().empty() ? TZarqWinReqResp::GetWinInetError(code) : pipeline.LastErrorText();
}

// Over WinHTTP, or over WinINet when the facade's SSLHttpLib is httpWinINet.
class TDFeHttpWinHttp : public TDFeSSLHttpClass {
 public:
  TDFeHttpWinHttp(TDFeSSL& ssl, TSSLHttpLib lib);

  void Execute() override;
  void Abortar() override { pipeline_->Abortar(); }
  std::string LastErrorDesc() const override { return PipelineErrorDesc(*pipeline_, InternalErrorCode); }

  TZarqWinReqResp& Pipeline() { return *pipeline_; }

 protected:
  void ConfigConnection() override;

 private:
  std::unique_ptr<TZarqWinReqResp> pipeline_;
};

// A plain HTTP/1.1 client with its own TLS layer; SSL 2 and 3 are not offered.
class TDFeHttpOpenSSL : public TDFeSSLHttpClass {
 public:
  explicit TDFeHttpOpenSSL(TDFeSSL& ssl);

  void Execute() override;
  void Abortar() override { pipeline_.Abortar(); }
  std::string LastErrorDesc() const override { return last_error_; }

 protected:
  void ConfigConnection() override;

 private:
  [[noreturn]] void DoException(const std::string& message);

  TZarqStackReqResp pipeline_;
  std::string last_error_;
};

// The SOAP transport: it always posts, and sends neither extra headers nor the TLS version.
class TDFeHttpIndy : public TDFeSSLHttpClass {
 public:
  explicit TDFeHttpIndy(TDFeSSL& ssl);

  void Execute() override;
  void Abortar() override { pipeline_.Abortar(); }
  std::string LastErrorDesc() const override { return PipelineErrorDesc(pipeline_, InternalErrorCode); }

 protected:
  void ConfigConnection() override;

 private:
  TZarqStackReqResp pipeline_;
};

}  // namespace tarvo
