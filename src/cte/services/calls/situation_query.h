// TCTeConsulta: the current state of one CT-e by its access key - its authorisation, its cancellation and its events
// - merged into the loaded document with that key, which is then saved by the processed-document rule.
#pragma once

#include <string>
#include <string_view>

#include "cte/services/calls/cte_web_service.h"
#include "cte/services/calls/situation_messages.h"

namespace tarvo::cte {

class TCTeConsulta : public TCTeWebService {
 public:
  TCTeConsulta(TZarqCTe& owner, TConhecimentos& conhecimentos);

  void Clear() override;
  std::string ClassName() const override { return "TCTeConsulta"; }

  const std::string& CTeChave() const { return chave_; }
  // Keeps the digits; throws EZarqCTeException "Chave "<value>" inválida." (keeping the key before) for a key that
  // fails its check.
  void SetCTeChave(std::string_view value);

  bool ExtrairEventos = false;
  std::string Protocolo;
  DateTime DhRecbto;
  std::string XMotivo;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string RetCTeDFe;
  // Why the processed document of the key was not stored, when the answer brought one; the answer stands.
  std::string FalhaAoGravar;
  TProcCTe protCTe;
  TRetCancCTe retCancCTe;
  TRetEventoCTeCollection procEventoCTe;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarUFSoap() override;
  std::string GerarPrefixoArquivo() override;

 private:
  void MergeDocument(const TRetConsSitCTe& reply, Conhecimento& doc);
  void SalvarEventos();

  TConhecimentos& conhecimentos_;
  std::string chave_;
};

}  // namespace tarvo::cte
