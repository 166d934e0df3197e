// TCTeRecepcao: sends signed documents to the authoriser - a batch answered by a receipt (before layout 4.00), or
// one document, compressed, answered at once with its protocol (always from 4.00, and for CT-e OS and GTV-e) - and
// merges the authorisation into the loaded document. TretEnvCTe reads the reply to a batch.
#pragma once

#include <memory>
#include <string>

#include "cte/services/calls/cte_web_service.h"
#include "cte/services/calls/situation_messages.h"

namespace tarvo::cte {

struct TInfREC {
  std::string nRec;
  DateTime dhRecbto;
  int tMed = 0;
};

class TretEnvCTe {
 public:
  TLeitor Leitor;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TInfREC infRec;

  // Reads retEnviCte (or retEnviCTe); false without one. Never throws.
  bool LerXml();
};

class TCTeRecepcao : public TCTeWebService {
 public:
  TCTeRecepcao(TZarqCTe& owner, TConhecimentos& conhecimentos);

  void Clear() override;
  std::string ClassName() const override { return "TCTeRecepcao"; }

  std::string Lote;
  std::string Recibo;
  bool Sincrono = false;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  DateTime dhRecbto;
  int TMed = 0;
  std::string Protocolo;
  const std::string& MsgUnZip() const { return msg_unzip_; }
  const TRetConsSitCTe& CTeRetornoSincrono() const { return *retorno_sincrono_; }

 protected:
  void InicializarServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override;
  // The signed document as XML, where the message carries it packed (gzip and Base64).
  std::string_view CopiaDadosMsg() const override { return msg_unzip_.empty() ? DadosMsg : msg_unzip_; }

 private:
  bool EnvioEmLote() const { return Config().Geral.ModeloDF() == moCTe && !Sincrono; }
  // The document element of the first document: CTe, CTeOS or GTVe as the model names it.
  std::string DocumentElement(Conhecimento& doc) const;
  void Compactar();
  void LimitarUmDocumento(std::string_view descricao);
  bool MergeSincrono();

  TConhecimentos& conhecimentos_;
  TVersaoCTe versao_df_ = ve400;
  std::string msg_unzip_;
  std::unique_ptr<TretEnvCTe> retorno_;
  std::unique_ptr<TRetConsSitCTe> retorno_sincrono_;
};

}  // namespace tarvo::cte
