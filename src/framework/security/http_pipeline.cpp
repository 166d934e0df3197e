#include "framework/security/http_pipeline.h"

#include <cstdio>

#include "foundation/http/url.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/values/date_time.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

using platform::HttpStep;

struct StepText {
  HttpStep step;
  std::string_view failure;
};

constexpr StepText kSteps[] = {
    {HttpStep::kOpenSession, "Falha abrindo Sessão HTTP. %s"},
    {HttpStep::kSetTimeOut, "Falha ajustando Timeout da Conexão. %s"},
    {HttpStep::kSetTlsVersion, "Falha ajustando SSL. %s"},
    {HttpStep::kOpenConnection, "Falha abrindo Conexão HTTP. %s"},
    {HttpStep::kOpenRequest, "Falha abrindo Requisição HTTP. %s"},
    {HttpStep::kSetCertificate, "Falha ajustando certificado na Conexão. %s"},
    {HttpStep::kSetSecurityFlags, "Falha ajustando parâmetros de segurança na Conexão. %s"},
    {HttpStep::kSetProxyUser, "Falha ajustando Usuário no Proxy. %s"},
    {HttpStep::kSetProxyPassword, "Falha ajustando Usuário no Proxy. %s"},
    {HttpStep::kSetHeaders, "Falha ajustando o Cabeçalho da Requisição. %s"},
    {HttpStep::kSend, "Falha Enviando a Requisição. %s"},
    {HttpStep::kReceive, "Falha ao Receber Resposta. %s"},
    {HttpStep::kRead, "Falha ao Ler Dados da Resposta. %s"},
};

const StepText& TextOf(HttpStep step) {
  for (const StepText& text : kSteps) {
    if (text.step == step) return text;
  }
  return kSteps[0];
}

std::string_view BoolText(bool value) { return value ? "True" : "False"; }

struct CodeText {
  int code;
  std::string_view text;
  // The transports give this number to a failure they told apart themselves, which the system's words for the
  // number do not describe.
  bool over_system = false;
};

constexpr CodeText kCodeTexts[] = {
    {12002, "TimeOut de Requisição"},
    {12007, "O nome do servidor não pode ser resolvido"},
    {12029, "Conexão com o Servidor falhou"},
    {12030, "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível foi encontrado"},
    {12031, "A conexão com o servidor foi redefinida"},
    {12044,
     "O servidor recusou o Certificado Digital do cliente (certificado de cliente SSL), ou exige um que não foi "
     "apresentado",
     true},
    {12045, "Certificado raiz não é confiável pelo provedor de confiança"},
    {12057, "Revogação do Certificado não pode ser verificada porque o servidor de revogação está offline"},
    {12157, "Erro relacionado ao Canal Seguro"},
    {12175, "Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) enviado pelo servidor"},
    {12185,
     "O contexto para o certificado de cliente SSL não tem uma chave privada associada a ele. O certificado de "
     "cliente pode ter sido importado para o computador sem a chave privada"},
    {12186, "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
};

// The trace shows which headers went out, never a credential's value.
std::string MaskedHeaders(const std::string& text) {
  std::string masked;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const std::string name = UpperLatin1(line.substr(0, line.find(':')));
    if (name == "AUTHORIZATION" || name == "PROXY-AUTHORIZATION" || name == "COOKIE") {
      line = line.substr(0, line.find(':')) + ": ****";
    }
    masked += line + "\r\n";
    start = end + 2;
  }
  return masked;
}

}  // namespace

void TZarqWinReqResp::Clear() {
  TimeOut = 10000;
  SetMethod("GET");
  MimeType = "text/html";
  Charsets = "utf-8";
  SOAPAction.clear();
  Data.clear();
  CertContext.reset();
  EncodeDataToUTF8 = false;
  SSLType = LT_all;
  http_result_code_ = 0;
  internal_error_code_ = 0;
  last_error_text_.clear();
  HeaderReq.Clear();
  HeaderResp.Clear();
}

void TZarqWinReqResp::SetURL(std::string_view url) {
  if (url == url_) return;
  url_ = url;
  const size_t scheme_end = url.find("://");
  prot_ = scheme_end == std::string_view::npos ? "http" : std::string(url.substr(0, scheme_end));
  std::string_view rest = scheme_end == std::string_view::npos ? url : url.substr(scheme_end + 3);
  const size_t path = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, path);
  uri_ = "/" + std::string(path == std::string_view::npos ? std::string_view() : rest.substr(path));
  if (uri_.size() > 1 && uri_[1] == '/') uri_.erase(0, 1);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  port_.clear();
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    host_ = std::string(authority.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    if (close != std::string_view::npos && close + 1 < authority.size() && authority[close + 1] == ':') {
      port_ = std::string(authority.substr(close + 2));
    }
  } else {
    const size_t colon = authority.find(':');
    host_ = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port_ = std::string(authority.substr(colon + 1));
  }
  if (host_.empty()) host_ = "localhost";
  if (port_.empty()) port_ = UpperLatin1(prot_) == "HTTPS" ? "443" : "80";
}

unsigned TZarqWinReqResp::PortNumber() const {
  try {
    const int port = std::stoi(port_);
    if (port > 0 && port < 65536) return static_cast<unsigned>(port);
  } catch (const std::exception&) {
  }
  return UseSSL() ? 443 : 80;
}

bool TZarqWinReqResp::UseSSL() const { return UpperLatin1(prot_) == "HTTPS"; }

void TZarqWinReqResp::SetMethod(std::string_view method) { method_ = UpperLatin1(method); }

std::string TZarqWinReqResp::QuotedAction() const {
  std::string quoted = "\"";
  for (char c : SOAPAction) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string TZarqStackReqResp::QuotedAction() const {
  return double_quotes_ ? TZarqWinReqResp::QuotedAction() : "\"" + SOAPAction + "\"";
}

std::string TZarqWinReqResp::CalculateHeaderReq() {
  const bool default_port = (port_ == "80" && !UseSSL()) || (port_ == "443" && UseSSL());
  const std::string host = default_port ? host_ : host_ + ":" + port_;
  HeaderReq.RemoveHeader("Host");
  HeaderReq.Lines.insert(HeaderReq.Lines.begin(), "Host: " + host);
  if (!MimeType.empty()) {
    HeaderReq.AddHeader("Content-Type", Charsets.empty() ? MimeType : MimeType + "; charset=" + Charsets);
  }
  if (!Charsets.empty()) HeaderReq.AddHeader("Accept-Charset", Charsets);
  if (!SOAPAction.empty()) HeaderReq.AddHeader("SOAPAction", QuotedAction());
  return HeaderReq.Text();
}

std::string TZarqWinReqResp::GetWinInetError(int ErrorCode) {
  const CodeText* own = nullptr;
  for (const CodeText& known : kCodeTexts) {
    if (known.code == ErrorCode) own = &known;
  }
  std::string text = own && own->over_system ? std::string() : platform::SystemErrorText(ErrorCode);
  if (text.empty() && own) text = own->text;
  if (ErrorCode > 0) text += " - " + std::to_string(ErrorCode);
  return text.empty() ? text : "Erro: " + text;
}

void TZarqWinReqResp::DoLog(std::string_view message) const {
  if (LogFile.empty()) return;
  const DateTime::Parts now = DateTime::Now().Decode();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d:%03d - ", now.hour, now.minute, now.second, now.millisecond);
  try {
    platform::AppendToFile(LogFile, stamp + std::string(message) + "\r\n");
  } catch (const std::exception&) {
    // The trace never stops a request.
  }
}

void TZarqWinReqResp::CheckProxyParams() {
  profile_bypass_.clear();
  if (ProxyHost.empty()) {
    const platform::HttpProxy user = platform::UserProxySettings();
    // The profile's text may name one server for each scheme.
    const ProxyServer server = ProxyForScheme(user.server, UpperLatin1(prot_) == "HTTPS" ? "https" : "http");
    ProxyHost = server.host;
    ProxyPort = server.port;
    profile_bypass_ = user.bypass;
    DoLog("  FindIEProxy: " + user.server);
  }
  DoLog("  CheckProxyParams: " + ProxyHostAndPort());
}

platform::HttpRequest TZarqWinReqResp::BuildRequest() {
  platform::HttpRequest request;
  request.method = method_;
  request.url = url_;
  traced_headers_ = MaskedHeaders(CalculateHeaderReq());
  for (const std::string& line : HeaderReq.Lines) request.headers.push_back(line);
  request.body = EncodeDataToUTF8 ? Cp1252ToUtf8(Data) : Data;
  request.user_agent = Agent();
  request.proxy.server = ProxyHostAndPort();
  request.proxy.user = ProxyUser;
  request.proxy.password = ProxyPass;
  // The profile's own exceptions come with the profile's proxy.
  request.proxy.bypass = ProxyBypass();
  if (!profile_bypass_.empty()) {
    request.proxy.bypass += (request.proxy.bypass.empty() ? "" : ",") + profile_bypass_;
  }
  request.timeout_ms = TimeOut > 0 ? TimeOut : 0;
  request.tls = ProtocolFor(SSLType);
  request.certificate = UseSSL() ? CertContext : nullptr;
  return request;
}

void TZarqWinReqResp::TraceStep(HttpStep step, const platform::HttpRequest& request) const {
  switch (step) {
    case HttpStep::kOpenSession:
    case HttpStep::kSetProxyPassword:
      return;
    case HttpStep::kSetTimeOut:
      return DoLog("  SetConnectionTimeOut " + std::to_string(TimeOut));
    case HttpStep::kSetTlsVersion:
      return DoLog("  SetConnectionSSL, UseSSL: " + std::string(BoolText(UseSSL())));
    case HttpStep::kOpenConnection:
      return DoLog("OpenConnection, Port: " + port_ + ", Host: " + host_);
    case HttpStep::kOpenRequest:
      return DoLog("OpenRequest, Method: " + method_ + ", URI: " + uri_ +
                   ", UseSSL: " + std::string(BoolText(UseSSL())));
    case HttpStep::kSetCertificate:
      return DoLog("  SetConnectionCertificate, UseSSL: " + std::string(BoolText(UseSSL())));
    case HttpStep::kSetSecurityFlags:
      return DoLog("  SetConnectionSecurityFlags, UseSSL: " + std::string(BoolText(UseSSL())));
    case HttpStep::kSetProxyUser:
      return DoLog("  SetProxyUser, User: " + ProxyUser);
    case HttpStep::kSetHeaders:
      DoLog("Send");
      return DoLog("  SetHeaderReq:\r\n" + traced_headers_);
    case HttpStep::kSend:
      return DoLog("  SendData: " + std::to_string(request.body.size()) + " bytes\r\n" + request.body);
    case HttpStep::kReceive:
      DoLog("Receive");
      return DoLog("  ReceiveResponse");
    case HttpStep::kRead:
      return DoLog("  ReadData, BufferSize: " + std::to_string(platform::kHttpReadSize));
  }
}

void TZarqWinReqResp::Fail(const HttpFailure& failure) {
  internal_error_code_ = failure.code;
  std::string reason = GetWinInetError(failure.code);
  if (!failure.detail.empty() && reason.find(failure.detail) == std::string::npos) {
    reason += (reason.empty() ? "" : " (") + failure.detail + (reason.empty() ? "" : ")");
  }
  last_error_text_ = reason;
  if (failure.aborted) throw EZarqWinReqResp("Conexão foi abortada");
  std::string message(TextOf(failure.step).failure);
  message.replace(message.find("%s"), 2, reason);
  DoLog(message);
  throw EZarqWinReqResp(message);
}

std::string TZarqWinReqResp::Execute(std::string_view DataToPost) {
  Data = DataToPost;
  SetMethod("POST");
  return Execute();
}

std::string TZarqWinReqResp::Execute() {
  HeaderResp.Clear();
  http_result_code_ = 0;
  internal_error_code_ = 0;
  last_error_text_.clear();
  DoLog("OpenSession, URL: " + url_ + ", Proxy: " + ProxyHostAndPort());
  CheckProxyParams();
  platform::HttpRequest request = BuildRequest();
  HttpHooks hooks;
  if (!LogFile.empty()) {
    hooks.before_step = [this, &request](HttpStep step) {
      // A redirection has pointed the request elsewhere by the time its connection opens.
      if (step == HttpStep::kOpenConnection) {
        SetURL(request.url);
        SetMethod(request.method);
      }
      TraceStep(step, request);
    };
    hooks.after_step = [this](HttpStep step, const platform::RawHttpReply& reply, size_t added) {
      if (step == HttpStep::kReceive) {
        // The server's lines, on the trace's one: none of them can pass for a line of the trace.
        DoLog("  Response Header: " + std::to_string(reply.header_text.size()) +
              " bytes: " + LogLine(reply.header_text));
      } else if (step == HttpStep::kRead) {
        DoLog("  BytesRead: " + std::to_string(added));
      }
    };
    hooks.on_redirect = [this](const HttpReply& reply) {
      DoLog("AdjustForRedirection - " + std::to_string(reply.status));
      const std::string location = reply.headers.GetHeaderValue("Location");
      DoLog("  Location: " + LogLine(Trim(std::string_view(location).substr(0, location.find(';')))));
    };
  }
  HttpReply reply = client_.Send(request, hooks);
  // The address is where the last redirection led.
  SetURL(request.url);
  SetMethod(request.method);
  HeaderResp = reply.headers;
  http_result_code_ = reply.status;
  if (reply.failure) Fail(*reply.failure);
  // A connection that ended without a status line carried no reply, whatever the stack made of it.
  if (reply.status == 0) Fail({HttpStep::kReceive, platform::kHttpInvalidResponse, "no HTTP reply", false});
  if (!reply.body.empty()) DoLog("  Response Data: " + std::to_string(reply.body.size()) + " bytes");
  return reply.body;
}

}  // namespace tarvo
