// TCTeEnvEvento: registers the first event of the component's event request with the authority - writes, signs and
// validates it, sends it in its own envelope, and for an accepted event (134, 135, 136) builds and keeps the processed
// event from the reply's answer for that event (its key, and its type and sequence where given), and stores it when it
// is that event's own registration (framework/documents/registered_store.h), never over a stored one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cte/services/calls/cte_web_service.h"
#include "cte/services/events/event_reply.h"
#include "cte/services/events/event_request.h"

namespace tarvo::cte {

class TCTeEnvEvento : public TCTeWebService {
 public:
  TCTeEnvEvento(TZarqCTe& owner, TEventoCTe& evento);

  void Clear() override;
  std::string ClassName() const override { return "TCTeEnvEvento"; }

  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  TRetEventoCTe EventoRetorno;
  // The processed events (procEventoCTe) of the last sending.
  std::vector<std::string> ProcEventos;
  // Why the processed event of a registered event was not stored; empty when it was, or when nothing was to be.
  // The registration stands all the same: the call answers it.
  std::string FalhaAoGravar;
  // Whether the last sending stopped before the authority at what the event holds (the schema, or a key whose state
  // has no authority), which refuses the same event again.
  bool RecusadoPeloConteudo = false;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  // Throws EZarqCTeException "Falha na validação dos dados do Evento: ..." when the event or its detail fails its
  // schema; nothing is sent then.
  void DefinirDadosMsg() override;
  void DefinirEnvelopeSoap() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }

 private:
  std::string ProcessedEvent(int reply_index, const std::string& versao) const;

  TEventoCTe& evento_;
};

}  // namespace tarvo::cte
