// The receipt of an asynchronous batch: TCTeRetRecepcao polls it (waiting, asking again while the batch is in
// processing) and merges every protocol of the final answer; TCTeRecibo asks once and only reports.
#pragma once

#include <memory>
#include <string>

#include "cte/services/calls/cte_web_service.h"
#include "foundation/messages/receipt_query.h"

namespace tarvo::cte {

// What both receipt calls share: the request, the reply and the address.
class TCTeReciboBase : public TCTeWebService {
 public:
  TCTeReciboBase(TZarqCTe& owner, TConhecimentos& conhecimentos);

  void Clear() override;

  std::string Recibo;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  const TRetConsReciDFe& CTeRetorno() const { return *retorno_; }

 protected:
  void InicializarServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  // Reads the reply into the fields.
  void LerResposta();
  // The first `lines` lines of the log.
  std::string LogDaResposta(int lines) const;

  TConhecimentos& conhecimentos_;
  TVersaoCTe versao_df_ = ve300;
  std::unique_ptr<TRetConsReciDFe> retorno_;
};

class TCTeRetRecepcao : public TCTeReciboBase {
 public:
  using TCTeReciboBase::TCTeReciboBase;

  // Waits AguardarConsultaRet, then asks at most Tentativas + 1 times, at least 1000 ms apart, while the authoriser
  // answers 105. True when the final answer (104) authorised at least one loaded document. A failure that the log
  // handler took ends the polling with false.
  bool Executar() override;
  void Clear() override;
  std::string ClassName() const override { return "TCTeRetRecepcao"; }
  void GerarException(std::string_view msg, const std::exception* cause = nullptr) override;

  std::string Protocolo;
  std::string ChaveCTe;

 protected:
  bool TratarResposta() override;
  void FinalizarServico() override {}
  std::string GerarMsgLog() override { return LogDaResposta(9); }
  std::string GerarPrefixoArquivo() override { return DigitsForFileName(Recibo); }

 private:
  bool TratarRespostaFinal();

  bool failure_handled_ = false;
};

class TCTeRecibo : public TCTeReciboBase {
 public:
  using TCTeReciboBase::TCTeReciboBase;

  void Clear() override;
  std::string ClassName() const override { return "TCTeRecibo"; }

 protected:
  bool TratarResposta() override;
  std::string GerarMsgLog() override { return LogDaResposta(7); }
};

}  // namespace tarvo::cte
