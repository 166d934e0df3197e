/*
 * Holds the settings of the web service calls and turns the service table into the lines of
 * Params. Setters for the TLS type, timeouts and proxy store a value and pass a change on to the
 * security facade when there is one, while the other setters only check or adjust what they store.
 * LerParams picks the source of the table, and SetParamsText settles its encoding before splitting
 * it.
 */
#include "framework/config/web_service_settings.h"

#include <algorithm>

#include "foundation/core/files.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "framework/config/configuration.h"
#include "framework/resources.h"
#include "framework/security/ssl.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tarvo {

namespace {

// Forwards a changed text to the facade field that mirrors it.
void ForwardText(std::string& stored, std::string_view value, TDFeSSL* facade, std::string TDFeSSL::*field) {
  // An equal value stops here, so the facade's field is written only on a change, not on every
  // call.
  if (stored == value) return;
  stored = value;
  // Without a facade the value stays in this group alone.
  if (facade) facade->*field = stored;
}

template <typename T>
void ForwardValue(T& stored, T value, TDFeSSL* facade, T TDFeSSL::*field) {
  if (stored == value) return;
  stored = value;
  if (facade) facade->*field = value;
}

// Accepts CR LF, a lone CR or a lone LF as a break. Blank lines inside the text are kept, but a
// final break adds none: "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return lines;
}

}  // namespace

// Mirrored values go through their setters so that this object's own facade follows the copy;
// plain assignment to the fields would leave it behind.
void TWebServicesConf::Assign(const TWebServicesConf& source) {
  ResourceName = source.ResourceName;
  Visualizar = source.Visualizar;
  SetUF(source.UF());
  Ambiente = source.Ambiente;
  SetProxyHost(source.ProxyHost());
  SetProxyPort(source.ProxyPort());
  SetProxyUser(source.ProxyUser());
  SetProxyPass(source.ProxyPass());
  AguardarConsultaRet = source.AguardarConsultaRet;
  SetTentativas(source.Tentativas());
  SetIntervaloTentativas(source.IntervaloTentativas());
  AjustaAguardaConsultaRet = source.AjustaAguardaConsultaRet;
  Salvar = source.Salvar;
  QuebradeLinha = source.QuebradeLinha;
  SetSSLType(source.SSLType());
  SetTimeOut(source.TimeOut());
  SetTimeOutPorThread(source.TimeOutPorThread());
  Params = source.Params;
  TimeZoneConf.Assign(source.TimeZoneConf);
}

void TWebServicesConf::LerParams() {
  std::string text = LerParamsIniServicos();
  // An empty override file counts the same as a missing one. When the built-in table is missing
  // too, the exception leaves Params as it was.
  if (text.empty()) text = LerParamsInterno();
  SetParamsText(text);
}

void TWebServicesConf::SetParamsText(std::string_view bytes) {
  // An editor may save the table as UTF-16 ("Unicode"), or as UTF-8 with or without its byte-order mark.
  if (std::string decoded; bytes.substr(0, 3) != "\xEF\xBB\xBF" && DecodeUtf16(bytes, decoded)) {
    Params = SplitLines(decoded);
    return;
  }
  const std::string_view text = WithoutUtf8Bom(bytes);
  // A shorter text means that a mark was removed, which settles UTF-8 without the validity check:
  // 13 bytes with a mark leave 10. Unmarked bytes must pass the check or are converted from the
  // host's code page.
  const bool utf8 = text.size() < bytes.size() || platform::IsValidUtf8(text);
  Params = SplitLines(utf8 ? std::string(text) : platform::HostToUtf8(text));
}

std::string TWebServicesConf::LerParamsIniServicos() const {
  const std::string file(tarvo::Trim(Configuration().Arquivos.IniServicos()));
  if (file.empty() || !platform::FileExists(file)) return {};
  return platform::ReadWholeFile(file);
}

std::string TWebServicesConf::LerParamsInterno() const {
  const std::string_view text = EmbeddedResource(ResourceName);
  if (text.empty()) throw EResNotFound("Resource " + ResourceName + " not found");
  return std::string(text);
}

void TWebServicesConf::SetUF(std::string_view value) {
  // Only an exact abbreviation counts: "sp", " SP" and "EX" change nothing.
  if (const StateInfo* state = FindState(value); state && state->uf == value) uf_ = value;
}

// The lookup can be dereferenced because uf_ starts as "SP" and SetUF stores only abbreviations
// that FindState knows.
int TWebServicesConf::UFCodigo() const { return FindState(uf_)->code; }

int TWebServicesConf::AmbienteCodigo() const { return std::stoi(TpAmbToStr(Ambiente)); }

void TWebServicesConf::SetSSLType(TSSLType value) { ForwardValue(ssl_type_, value, Facade(), &TDFeSSL::SSLType); }
void TWebServicesConf::SetTimeOut(int value) { ForwardValue(time_out_, value, Facade(), &TDFeSSL::TimeOut); }
void TWebServicesConf::SetTimeOutPorThread(bool value) {
  ForwardValue(time_out_por_thread_, value, Facade(), &TDFeSSL::TimeOutPorThread);
}
void TWebServicesConf::SetProxyHost(std::string_view value) {
  ForwardText(proxy_host_, value, Facade(), &TDFeSSL::ProxyHost);
}
void TWebServicesConf::SetProxyPort(std::string_view value) {
  ForwardText(proxy_port_, value, Facade(), &TDFeSSL::ProxyPort);
}
void TWebServicesConf::SetProxyUser(std::string_view value) {
  ForwardText(proxy_user_, value, Facade(), &TDFeSSL::ProxyUser);
}
void TWebServicesConf::SetProxyPass(std::string_view value) {
  ForwardText(proxy_pass_, value, Facade(), &TDFeSSL::ProxyPass);
}

// For example, 0 and -3 both store 5, while 1 stays 1.
void TWebServicesConf::SetTentativas(int value) { tentativas_ = value <= 0 ? kDefaultTries : value; }

void TWebServicesConf::SetIntervaloTentativas(std::uint32_t value) {
  // A pause of 200 becomes 1000; 1500 is kept.
  intervalo_tentativas_ = std::max(value, kShortestInterval);
}

}  // namespace tarvo
