/*
 * Builds the call objects of a component once and runs the sequences that use them. Since the
 * objects are reused, a sequence first clears or overwrites what an earlier call left, then fills
 * the inputs and executes. Sending a batch may take two calls, the receipt of the first feeding
 * the second; the CT-e OS sending and the voiding take one.
 */
#include "cte/services/web_services.h"

#include "cte/services/calls/calls.h"
#include "cte/services/component.h"
#include "cte/services/events/events.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/text/strings.h"

namespace tarvo::cte {

// The owner's container and event request must already exist here, because the calls that use them
// are handed them at once.
TWebServices::TWebServices(TZarqCTe& owner) : owner_(owner) {
  TConhecimentos& conhecimentos = owner.Conhecimentos();
  status_servico_ = std::make_unique<TCTeStatusServico>(owner);
  enviar_ = std::make_unique<TCTeRecepcao>(owner, conhecimentos);
  retorno_ = std::make_unique<TCTeRetRecepcao>(owner, conhecimentos);
  recibo_ = std::make_unique<TCTeRecibo>(owner, conhecimentos);
  consulta_ = std::make_unique<TCTeConsulta>(owner, conhecimentos);
  inutilizacao_ = std::make_unique<TCTeInutilizacao>(owner);
  consulta_cadastro_ = std::make_unique<TCTeConsultaCadastro>(owner);
  env_evento_ = std::make_unique<TCTeEnvEvento>(owner, owner.EventoCTe());
  distribuicao_dfe_ = std::make_unique<TDistribuicaoDFe>(owner);
  envio_web_service_ = std::make_unique<TCTeEnvioWebService>(owner);
}

// Defined here because destroying the unique_ptr members needs the complete call types, which the
// header only declares.
TWebServices::~TWebServices() = default;

// The inputs are set after Clear, so that clearing cannot wipe them.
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
  // Also reached when there was no receipt to poll.
  return true;
}

bool TWebServices::EnviaOS(std::string_view lote) {
  enviar_->Clear();
  // No receipt follows, but the polling object is cleared so that an earlier batch's result does
  // not linger.
  retorno_->Clear();
  enviar_->Lote = std::string(lote);
  return enviar_->ExecuteOrReport();
}

void TWebServices::Inutiliza(std::string_view cnpj, std::string_view justificativa, int ano, int modelo, int serie,
                             int numero_inicial, int numero_final) {
  const std::string digits = OnlyNumber(cnpj);
  // Thrown directly, before any field is set, so the log handler has no say in it.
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

}  // namespace tarvo::cte
