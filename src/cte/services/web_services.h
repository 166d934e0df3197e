// The CT-e web-service set: one object of every call of a component, made with it and reused for every call, and the
// send sequences that chain them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvo {

class TZarqCTe;

namespace cte {

// The calls live in cte/services/calls/, whose umbrella header calls.h declares them all. Each is constructed as
// T(TZarqCTe&), or T(TZarqCTe&, TConhecimentos&) for the four that read the container, or T(TZarqCTe&, TEventoCTe&)
// for the event service. The send sequences below rely on these members of theirs:
//   every call:        Executar() -> bool, Clear(), GerarException(msg), Msg, cStat (int)
//   TCTeRecepcao:      Lote (std::string), Sincrono (bool), Recibo (std::string)
//   TCTeRetRecepcao:   Recibo (std::string)
//   TCTeConsulta:      CTeChave (std::string), ExtrairEventos (bool), Protocolo (std::string)
//   TCTeInutilizacao:  CNPJ (std::string), Modelo, Serie, Ano, NumeroInicial, NumeroFinal (int),
//                      SetJustificativa(std::string_view), which checks it
//   TCTeEnvEvento:     idLote (int64_t), EventoRetorno.xMotivo (std::string), ProcEventos (std::vector of the
//                      processed events of the last sending, procEventoCTe texts cut from the reply)
// and of the event request TEventoCTe: Gerador, GerarXML(), Evento (an owning list: New, Clear, Count, [i]) whose
// items hold InfEvento with CNPJ, cOrgao (int), dhEvento, tpEvento, chCTe, nSeqEvento (int), tpAmb, Id and detEvento
// with nProt and xJust.
//   TDistribuicaoDFe:  cUFAutor (int), CNPJCPF, ultNSU, NSU, chCTe (std::string)
class TCTeStatusServico;
class TCTeRecepcao;
class TCTeRetRecepcao;
class TCTeRecibo;
class TCTeConsulta;
class TCTeInutilizacao;
class TCTeConsultaCadastro;
class TCTeEnvEvento;
class TDistribuicaoDFe;
class TCTeEnvioWebService;

// Owns every call object; the component owns the set. Failures of a sequence go through the call's
// GerarException: the log handler sees "ERRO: " and the message, and unless it marks it handled, it is thrown.
class TWebServices {
 public:
  explicit TWebServices(TZarqCTe& owner);
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;
  ~TWebServices();

  TZarqCTe& ZarqCTe() const { return owner_; }
  TCTeStatusServico& StatusServico() const { return *status_servico_; }
  TCTeRecepcao& Enviar() const { return *enviar_; }
  TCTeRetRecepcao& Retorno() const { return *retorno_; }
  TCTeRecibo& Recibo() const { return *recibo_; }
  TCTeConsulta& Consulta() const { return *consulta_; }
  TCTeInutilizacao& Inutilizacao() const { return *inutilizacao_; }
  TCTeConsultaCadastro& ConsultaCadastro() const { return *consulta_cadastro_; }
  TCTeEnvEvento& EnvEvento() const { return *env_evento_; }
  TDistribuicaoDFe& DistribuicaoDFe() const { return *distribuicao_dfe_; }
  TCTeEnvioWebService& EnvioWebService() const { return *envio_web_service_; }

  // Sends the container as one batch. The receipt is polled when `sincrono` is false, or when the reply was 103
  // with a receipt; an error that the log handler took ends the sequence with false.
  bool Envia(std::string_view lote, bool sincrono = false);
  bool Envia(std::int64_t lote, bool sincrono = false) { return Envia(std::to_string(lote), sincrono); }
  // The CT-e OS reception, which has no receipt step.
  bool EnviaOS(std::string_view lote);
  bool EnviaOS(std::int64_t lote) { return EnviaOS(std::to_string(lote)); }
  // Voids a range of numbers. Throws EZarqCTeException "CNPJ: <digits>, inválido." before sending anything.
  void Inutiliza(std::string_view cnpj, std::string_view justificativa, int ano, int modelo, int serie,
                 int numero_inicial, int numero_final);

 private:
  TZarqCTe& owner_;
  std::unique_ptr<TCTeStatusServico> status_servico_;
  std::unique_ptr<TCTeRecepcao> enviar_;
  std::unique_ptr<TCTeRetRecepcao> retorno_;
  std::unique_ptr<TCTeRecibo> recibo_;
  std::unique_ptr<TCTeConsulta> consulta_;
  std::unique_ptr<TCTeInutilizacao> inutilizacao_;
  std::unique_ptr<TCTeConsultaCadastro> consulta_cadastro_;
  std::unique_ptr<TCTeEnvEvento> env_evento_;
  std::unique_ptr<TDistribuicaoDFe> distribuicao_dfe_;
  std::unique_ptr<TCTeEnvioWebService> envio_web_service_;
};

}  // namespace cte
}  // namespace tarvo
