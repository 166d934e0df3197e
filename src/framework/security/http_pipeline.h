// One HTTP or HTTPS exchange as a fixed sequence of steps, over the platform's transport and the foundation's one
// redirection loop. The WinHTTP and WinINet variants differ in agent, protocol choice and proxy bypass; the other HTTP
// back-ends drive the same pipeline over their own stacks.
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/errors.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_header.h"
#include "platform/certificate.h"
#include "platform/http_transport.h"

namespace tarvo {

class EZarqWinReqResp : public Exception {
 public:
  using Exception::Exception;
};

// One exchange at a time; only Abortar may come from another thread. Every failure raises EZarqWinReqResp, after which
// HttpResultCode and InternalErrorCode describe it; any HTTP status is a reply, not a failure.
class TZarqWinReqResp {
 public:
  TZarqWinReqResp() { Clear(); }
  TZarqWinReqResp(const TZarqWinReqResp&) = delete;
  TZarqWinReqResp& operator=(const TZarqWinReqResp&) = delete;
  virtual ~TZarqWinReqResp() = default;

  // Everything but the address, the proxy and the log file back to the defaults.
  void Clear();

  // The body of the final reply. Redirections are followed as the foundation's client follows them.
  std::string Execute();
  std::string Execute(std::string_view DataToPost);
  // Makes a running Execute fail with "Conexão foi abortada".
  void Abortar() { client_.Abort(); }

  // "Erro: " and the system's text for the code (or our own), then " - " and the code; empty when neither has one.
  static std::string GetWinInetError(int ErrorCode);
  // The header lines that go out with the request, Host first, each ended by CR LF.
  std::string CalculateHeaderReq();

  const std::string& URL() const { return url_; }
  void SetURL(std::string_view url);
  const std::string& URI() const { return uri_; }
  const std::string& Prot() const { return prot_; }
  const std::string& Host() const { return host_; }
  const std::string& Port() const { return port_; }
  unsigned PortNumber() const;
  bool UseSSL() const;
  const std::string& Method() const { return method_; }
  void SetMethod(std::string_view method);
  std::string ProxyHostAndPort() const { return JoinProxyHostAndPort(ProxyHost, ProxyPort); }

  std::string LogFile;  // the trace; empty for none. Credentials are never written to it.
  platform::CertificatePtr CertContext;
  THttpHeader HeaderReq;
  THttpHeader HeaderResp;
  std::string SOAPAction;
  std::string MimeType;
  std::string Charsets;
  std::string Data;
  std::string ProxyHost;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPass;
  bool EncodeDataToUTF8 = false;
  int TimeOut = 10000;  // milliseconds; 0 or less leaves the stack's own
  TSSLType SSLType = LT_all;

  int HttpResultCode() const { return http_result_code_; }
  int InternalErrorCode() const { return internal_error_code_; }
  // The last failure as its message describes it after the step's words: GetWinInetError of its code and the
  // transport's own words for it; empty when the last Execute did not fail.
  const std::string& LastErrorText() const { return last_error_text_; }

 protected:
  explicit TZarqWinReqResp(platform::HttpStack stack) : client_(stack) { Clear(); }

  virtual std::string_view Agent() const { return {}; }
  // The protocol the stack is asked for.
  virtual TSSLType ProtocolFor(TSSLType chosen) const { return chosen; }
  virtual std::string_view ProxyBypass() const { return {}; }
  // The SOAPAction header's value: the action in double quotes.
  virtual std::string QuotedAction() const;

 private:
  void DoLog(std::string_view message) const;
  // The trace of a step, before it runs.
  void TraceStep(platform::HttpStep step, const platform::HttpRequest& request) const;
  void CheckProxyParams();
  platform::HttpRequest BuildRequest();
  void Fail(const HttpFailure& failure);

  HttpClient client_{platform::HttpStack::kCurl};
  std::string url_;
  std::string uri_ = "/";
  std::string prot_;
  std::string host_;
  std::string port_;
  std::string method_ = "GET";
  std::string profile_bypass_;  // the hosts that the profile's proxy leaves out
  std::string traced_headers_;  // the request's headers as the trace shows them
  int http_result_code_ = 0;
  int internal_error_code_ = 0;
  std::string last_error_text_;
};

// WinHTTP: TLS by SSLType; local addresses bypass the proxy.
class TZarqWinHTTPReqResp : public TZarqWinReqResp {
 public:
  TZarqWinHTTPReqResp() : TZarqWinReqResp(platform::HttpStack::kWinHttp) {}

 protected:
  std::string_view Agent() const override { return "WinHTTP Zarq/1.0"; }
  std::string_view ProxyBypass() const override { return "localhost"; }
};

// WinINet: the system's own TLS settings apply.
class TZarqWinINetReqResp : public TZarqWinReqResp {
 public:
  TZarqWinINetReqResp() : TZarqWinReqResp(platform::HttpStack::kWinINet) {}

 protected:
  std::string_view Agent() const override { return "WinINet Zarq/1.0"; }
  TSSLType ProtocolFor(TSSLType) const override { return LT_all; }
};

// The pipeline over another stack, for the back-ends that reach neither WinHTTP nor WinINet by name.
class TZarqStackReqResp : public TZarqWinReqResp {
 public:
  // With `double_quotes`, a double quote inside the action is doubled.
  TZarqStackReqResp(platform::HttpStack stack, std::string agent, bool double_quotes)
      : TZarqWinReqResp(stack), agent_(std::move(agent)), double_quotes_(double_quotes) {}

 protected:
  std::string_view Agent() const override { return agent_; }
  std::string QuotedAction() const override;

 private:
  std::string agent_;
  bool double_quotes_;
};

}  // namespace tarvo
