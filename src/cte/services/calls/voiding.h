// TCTeInutilizacao: voids a range of CT-e numbers of a series (layouts before 4.00) and writes the processed voiding.
#pragma once

#include <string>
#include <string_view>

#include "cte/services/calls/cte_web_service.h"
#include "framework/documents/registered_store.h"

namespace tarvo::cte {

// The processed voiding (ProcInutCTe) as a kind of registration: stored once, only for 102, never replaced.
extern const RegistrationKind kInutCTe;

// What differs between the range that the signed `request` (inutCTe) asks to void and the one that `answer` (a
// retInutCTe, or its infInut) voided: environment, CNPJ, model, series, year and numbers, each as "name answered
// (pedido asked)", joined by "; ", and a missing protocol. Empty when the answer is a voiding of that very range.
std::string VoidingAnswerDifferences(std::string_view request, std::string_view answer);

class TCTeInutilizacao : public TCTeWebService {
 public:
  using TCTeWebService::TCTeWebService;

  // Forgets the last call's results, its identifier, protocol and file too: a voiding refused before it is sent
  // must not show the one before.
  void Clear() override;
  std::string ClassName() const override { return "TCTeInutilizacao"; }

  // Trimmed; an empty or short text is reported through GerarException, and stored when the handler takes it.
  void SetJustificativa(std::string_view value);
  const std::string& Justificativa() const { return justificativa_; }

  std::string ID;
  std::string Protocolo;
  int Modelo = 57;
  int Serie = 0;
  std::string CNPJ;
  int Ano = 0;
  int NumeroInicial = 0;
  int NumeroFinal = 0;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  DateTime dhRecbto;
  std::string NomeArquivo;  // empty when the file could not be written
  std::string XML_procInutCTe;
  // Why the processed voiding was not stored; empty when it was, or when nothing was to be. The voiding stands all
  // the same: the call answers it.
  std::string FalhaAoGravar;
  // The protocol of the voiding of this range that the file held before and keeps, when the authority voided the
  // range again under another protocol; empty otherwise. The file is never replaced by the repeated voiding.
  std::string ProtocoloMantido;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override { return DigitsForFileName(ID); }

 private:
  std::string GerarPathPorCNPJ();

  std::string justificativa_;
};

}  // namespace tarvo::cte
