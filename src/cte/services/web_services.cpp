#include "cte/services/web_services.h"

#include "cte/services/calls_link.h"
#include "cte/services/component.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/text/strings.h"

namespace tarvo::cte {

namespace {

template <class T>
void Free(T* p) {
  delete p;
}

#ifndef TARVO_CTE_CALLS
[[noreturn]] void NotBuilt() { throw EZarqCTeException("Os serviços do CT-e não fazem parte desta compilação"); }
#endif

}  // namespace

TWebServices::TWebServices(TZarqCTe& owner) : owner_(owner) {
#ifdef TARVO_CTE_CALLS
  TConhecimentos& conhecimentos = owner.Conhecimentos();
  status_servico_ = {new TCTeStatusServico(owner), Free<TCTeStatusServico>};
  enviar_ = {new TCTeRecepcao(owner, conhecimentos), Free<TCTeRecepcao>};
  retorno_ = {new TCTeRetRecepcao(owner, conhecimentos), Free<TCTeRetRecepcao>};
  recibo_ = {new TCTeRecibo(owner, conhecimentos), Free<TCTeRecibo>};
  consulta_ = {new TCTeConsulta(owner, conhecimentos), Free<TCTeConsulta>};
  inutilizacao_ = {new TCTeInutilizacao(owner), Free<TCTeInutilizacao>};
  consulta_cadastro_ = {new TCTeConsultaCadastro(owner), Free<TCTeConsultaCadastro>};
  env_evento_ = {new TCTeEnvEvento(owner, owner.EventoCTe()), Free<TCTeEnvEvento>};
  distribuicao_dfe_ = {new TDistribuicaoDFe(owner), Free<TDistribuicaoDFe>};
  envio_web_service_ = {new TCTeEnvioWebService(owner), Free<TCTeEnvioWebService>};
#endif
}

TWebServices::~TWebServices() = default;

#ifdef TARVO_CTE_CALLS

bool TWebServices::Envia(std::string_view lote, bool sincrono) {
  enviar_->Clear();
  retorno_->Clear();
  enviar_->Lote = std::string(lote);
  enviar_->Sincrono = sincrono;
  // A refusal is reported; when the log handler takes it, the sequence ends there.
  if (!enviar_->ExecuteOrReport()) return false;
  // Only a batch that the authoriser queued has a receipt to poll; an authorised synchronous reply has none.
  if (!enviar_->Recibo.empty() && enviar_->cStat == 103) {
    retorno_->Recibo = enviar_->Recibo;
    if (!retorno_->ExecuteOrReport()) return false;
  }
  return true;
}

bool TWebServices::EnviaOS(std::string_view lote) {
  enviar_->Clear();
  retorno_->Clear();
  enviar_->Lote = std::string(lote);
  return enviar_->ExecuteOrReport();
}

void TWebServices::Inutiliza(std::string_view cnpj, std::string_view justificativa, int ano, int modelo, int serie,
                             int numero_inicial, int numero_final) {
  const std::string digits = OnlyNumber(cnpj);
  if (!ValidarCNPJ(digits)) throw EZarqCTeException("CNPJ: " + digits + ", inválido.");
  TCTeInutilizacao& inutilizacao = *inutilizacao_;
  inutilizacao.CNPJ = digits;
  inutilizacao.Modelo = modelo;
  inutilizacao.Serie = serie;
  inutilizacao.Ano = ano;
  inutilizacao.NumeroInicial = numero_inicial;
  inutilizacao.NumeroFinal = numero_final;
  inutilizacao.SetJustificativa(justificativa);
  inutilizacao.ExecuteOrReport();
}

#else

bool TWebServices::Envia(std::string_view, bool) { NotBuilt(); }
bool TWebServices::EnviaOS(std::string_view) { NotBuilt(); }
void TWebServices::Inutiliza(std::string_view, std::string_view, int, int, int, int, int) { NotBuilt(); }

#endif

}  // namespace tarvo::cte
