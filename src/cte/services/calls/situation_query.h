// TCTeConsulta: the current state of one CT-e by its access key - its authorisation, its cancellation and its events
// - merged into the loaded document with that key, which is then saved by the processed-document rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cte/services/calls/cte_web_service.h"
#include "cte/services/calls/situation_messages.h"
#include "framework/documents/registered_store.h"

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
  // The events of the key asked about; another document's events that a reply lists are left out.
  TRetEventoCTeCollection procEventoCTe;
  // Why events of the reply, or the combined file, were not stored, a line each; empty when all were. The query
  // answers what the authority answered all the same.
  std::string FalhaAoGravarEventos;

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
  // The reason and the message get what the host is told besides the reply, after " - ".
  void Avisar(const std::string& aviso);
  static bool EventoDaChave(const TRetEventoCTe& evento, std::string_view chave);
  RegistrationCheck VerificacaoDoEvento() const;
  void AnotarFalha(const std::string& falha);

  TConhecimentos& conhecimentos_;
  std::string chave_;
  // For each of procEventoCTe: empty when it is a registration of its own, else why it is not.
  std::vector<std::string> falhas_eventos_;
};

}  // namespace tarvo::cte
