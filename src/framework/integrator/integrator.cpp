#include "framework/integrator/integrator.h"

#include <algorithm>

#include "foundation/core/ascii.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "framework/integrator/log_masking.h"
#include "platform/clock.h"
#include "platform/code_page.h"

namespace tarvo {
namespace {

constexpr int kSessionRange = 999999;
constexpr std::string_view kCdataStart = "<![CDATA[";
constexpr std::string_view kCdataEnd = "]]>";

// Only a value that is one whole CDATA section goes out as it stands; anything else is escaped, so that no value
// can end its element and add markup of its own.
bool IsWholeCdata(std::string_view value) {
  if (!value.starts_with(kCdataStart) || !value.ends_with(kCdataEnd)) return false;
  if (value.size() < kCdataStart.size() + kCdataEnd.size()) return false;
  const std::string_view inside =
      value.substr(kCdataStart.size(), value.size() - kCdataStart.size() - kCdataEnd.size());
  return inside.find(kCdataEnd) == std::string_view::npos;
}

std::pair<std::string_view, std::string_view> NameAndValue(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {line, {}};
  return {line.substr(0, equals), line.substr(equals + 1)};
}

}  // namespace

void TZarqIntegrador::Clear() {
  NumeroSessao = 0;
  NomeMetodo.clear();
  NomeComponente.clear();
  Parametros.clear();
}

void TZarqIntegrador::SetNomeMetodo(std::string_view name, bool Homologacao) {
  NomeMetodo = (Homologacao ? "H" : "") + std::string(name);
}

void TZarqIntegrador::SetParametro(std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + "=" + std::string(value);
  const auto found = std::find_if(Parametros.begin(), Parametros.end(),
                                  [&](const std::string& item) { return SameText(NameAndValue(item).first, name); });
  if (found == Parametros.end()) {
    Parametros.push_back(line);
  } else {
    *found = line;
  }
}

int TZarqIntegrador::GerarNumeroSessao() {
  const int drawn = static_cast<int>(platform::RandomNumber() % kSessionRange);
  NumeroSessao = drawn;
  if (OnGetNumeroSessao) OnGetNumeroSessao(NumeroSessao);
  if (NumeroSessao < 1) NumeroSessao = drawn;
  return NumeroSessao;
}

std::string TZarqIntegrador::GerarArquivo() const {
  TGerador gerador;
  TMetodo metodo(gerador);
  metodo.GerarMetodo(NumeroSessao, NomeComponente, NomeMetodo);
  TParametro parametro(gerador);
  for (const std::string& line : Parametros) {
    const auto [name, value] = NameAndValue(line);
    parametro.GerarParametro(name, value, tcStr, !IsWholeCdata(value));
  }
  metodo.FinalizarMetodo();
  return gerador.ArquivoFormatoXML;
}

void TZarqIntegrador::Fail(const std::string& message) {
  DoLog("EIntegradorException: " + message);
  throw EIntegradorException(message);
}

std::string TZarqIntegrador::Enviar(bool AdicionarNumeroSessao) {
  Respostas.clear();
  ComandoIntegrador.Clear();
  const std::string session = std::to_string(GerarNumeroSessao());
  if (AdicionarNumeroSessao) Parametros.insert(Parametros.begin(), "numeroSessao=" + session);
  const std::string command = GerarArquivo();
  if (NomeMetodo.empty()) Fail("NomeMetodo não definido");
  const std::string base = NomeMetodo + "-" + FormatDateTimeMask(DateTime::Now(), "yyyymmddhhnnss", '/', ':');
  DoLog("Sessão: " + session + ", Dados: " + command);
  std::string answer = ComandoIntegrador.EnviaComando(NumeroSessao, base, command, 0);
  DoLog("Sessão: " + session + ", Resposta: " + answer);
  if (answer.empty()) Fail(ComandoIntegrador.Erro.empty() ? "Sem resposta do Integrador" : ComandoIntegrador.Erro);
  if (answer.starts_with("\\\"")) answer.erase(0, 2);
  Respostas = Split('|', answer);
  return answer;
}

std::string TZarqIntegrador::ConsultarNumeroSessaoIntegrador(int ANumeroSessao) {
  DoLog("ConsultarNumeroSessaoIntegrador( " + std::to_string(ANumeroSessao) + " )");
  Clear();
  NomeComponente = "ConsultaNumeroSessao";
  NomeMetodo = "numeroSessao";
  SetParametro("numeroSessao", std::to_string(ANumeroSessao));
  return Enviar(false);
}

template <typename Reply, typename Request>
Reply TZarqIntegrador::AskValidator(const std::string& method, Request& request) {
  Reply reply;
  request.Identificador = GerarNumeroSessao();
  const std::string command = request.AsXMLString();
  DoLog(method + "( " + command + " )");
  ComandoIntegrador.EnviaComando(request.Identificador, method, command, 0);
  reply.SetAsXMLString(ComandoIntegrador.Resposta);
  return reply;
}

TRespostaPagamento TZarqIntegrador::EnviarPagamento(TEnviarPagamento& Pagamento) {
  return AskValidator<TRespostaPagamento>("EnviarPagamento", Pagamento);
}

TRespostaStatusPagamento TZarqIntegrador::EnviarStatusPagamento(TStatusPagamento& StatusPagamento) {
  return AskValidator<TRespostaStatusPagamento>("EnviarStatusPagamento", StatusPagamento);
}

TRespostaVerificarStatusValidador TZarqIntegrador::VerificarStatusValidador(
    TVerificarStatusValidador& AVerificarStatusValidador) {
  return AskValidator<TRespostaVerificarStatusValidador>("VerificarStatusValidador", AVerificarStatusValidador);
}

TRetornoRespostaFiscal TZarqIntegrador::RespostaFiscal(TRespostaFiscal& ARespostaFiscal) {
  return AskValidator<TRetornoRespostaFiscal>("RespostaFiscal", ARespostaFiscal);
}

void TZarqIntegrador::DoLog(std::string_view line) {
  // Commands and replies are logged whole: their line breaks stay inside the record.
  const std::string masked = LogLine(MaskValidatorSecrets(line));
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(masked, tratado);
  if (tratado || ArqLOG.empty()) return;
  const std::string stamp = FormatDateTimeMask(DateTime::Now(), "dd/mm/yy hh:nn:ss:zzz", '/', ':');
  WriteLog(ArqLOG, platform::Utf8ToHost(stamp + " - " + masked));
}

}  // namespace tarvo
