#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/component.h"
#include "framework/integrator/exchange.h"
#include "framework/integrator/payment_messages.h"

namespace tarvo {

class EIntegradorException : public Exception {
 public:
  using Exception::Exception;
};

// Sends commands through the fiscal integrator, the local program by which some states route a taxpayer's requests.
// Every operation blocks until the reply, and raises EIntegradorException or EComandoIntegradorException.
class TZarqIntegrador : public TZarqComponent {
 public:
  // The next command.
  std::string NomeComponente;
  std::string NomeMetodo;
  std::vector<std::string> Parametros;  // "name=value"
  int NumeroSessao = 0;

  std::vector<std::string> Respostas;  // the last answer, split at "|"
  TComandoIntegrador ComandoIntegrador{[this](const std::string& line) { DoLog(line); }};

  std::string ArqLOG;  // no log file when empty
  std::function<void(const std::string& ALogLine, bool& Tratado)> OnGravarLog;
  std::function<void(int& NumeroSessao)> OnGetNumeroSessao;

  const std::string& PastaInput() const { return ComandoIntegrador.PastaInput(); }
  void SetPastaInput(std::string_view folder) { ComandoIntegrador.SetPastaInput(folder); }
  const std::string& PastaOutput() const { return ComandoIntegrador.PastaOutput(); }
  void SetPastaOutput(std::string_view folder) { ComandoIntegrador.SetPastaOutput(folder); }
  const std::string& PastaBackup() const { return ComandoIntegrador.PastaBackup; }
  void SetPastaBackup(std::string_view folder) { ComandoIntegrador.PastaBackup = folder; }
  int Timeout() const { return ComandoIntegrador.Timeout; }
  void SetTimeout(int seconds) { ComandoIntegrador.Timeout = seconds; }
  bool ErroTimeout() const { return ComandoIntegrador.ErroTimeout; }
  const std::string& ErroResposta() const { return ComandoIntegrador.Erro; }
  const std::string& UltimaResposta() const { return ComandoIntegrador.Resposta; }

  // Forgets the next command; the last answer stays.
  void Clear();
  // The homologation methods carry an "H" in front.
  void SetNomeMetodo(std::string_view name, bool Homologacao);
  // Replaces the line of that name, in any letter case, or appends one.
  void SetParametro(std::string_view name, std::string_view value);
  int GerarNumeroSessao();

  // Sends the command under a new session number, returns the answer and fills Respostas.
  std::string Enviar(bool AdicionarNumeroSessao = true);
  std::string ConsultarNumeroSessaoIntegrador(int ANumeroSessao);

  // The payment validator's operations. Each stores its session number in the request's Identificador.
  TRespostaPagamento EnviarPagamento(TEnviarPagamento& Pagamento);
  TRespostaStatusPagamento EnviarStatusPagamento(TStatusPagamento& StatusPagamento);
  TRespostaVerificarStatusValidador VerificarStatusValidador(TVerificarStatusValidador& AVerificarStatusValidador);
  TRetornoRespostaFiscal RespostaFiscal(TRespostaFiscal& ARespostaFiscal);

  // Hands the line, with the validator's access key and card data masked, to OnGravarLog and then to ArqLOG.
  void DoLog(std::string_view line);

 private:
  std::string GerarArquivo() const;
  template <typename Reply, typename Request>
  Reply AskValidator(const std::string& method, Request& request);
  [[noreturn]] void Fail(const std::string& message);
};

}  // namespace tarvo
