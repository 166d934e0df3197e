// The SOAP calls of the MDF-e component: each is a TMDFeWebService, which adapts the framework's call to the
// MDF-e's header and body elements, its service table and the component's status. TWebServices owns one of each.
//
// Use a call by setting its inputs, calling Executar and reading its fields; a refusal is false with the reason in
// Msg, a transport or reading failure is reported through the component's GerarException.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/object_list.h"
#include "foundation/messages/distribution.h"
#include "foundation/messages/receipt_query.h"
#include "foundation/values/date_time.h"
#include "framework/documents/registered_store.h"
#include "framework/services/web_service.h"
#include "mdfe/document/codes.h"
#include "mdfe/document/processed.h"
#include "mdfe/document/query_replies.h"
#include "mdfe/services/event_reply.h"

namespace tarvo::mdfe {

class TConfiguracoesMDFe;
class TEventoMDFe;
class TManifestos;
class TZarqMDFe;

class TMDFeWebService : public TDFeWebService {
 public:
  explicit TMDFeWebService(TZarqMDFe& owner);
  void Clear() override;

  TStatusZarqMDFe Status = stMDFeIdle;
  TLayOutMDFe Layout = LayMDFeStatusServico;

 protected:
  void InicializarServico() override;
  // From the configured state, environment and layout.
  void DefinirURL() override;
  void FinalizarServico() override;
  std::string GerarVersaoDadosSoap() override;

  // The address and version of `Layout` for the state `cuf`, environment and version wanted.
  void LookUp(int cuf, TkfnTipoAmbiente ambiente, double versao);
  // The message is what `request` writes with the configured generator options.
  template <class Request>
  void SetMessage(Request& request) {
    AjustarOpcoes(request.Gerador.Opcoes);
    request.GerarXML();
    DadosMsg = request.Gerador.ArquivoFormatoXML;
  }
  // The reply's payload, parsed for a reader: the content of the first result element found.
  std::string ReplyText(const std::vector<std::string_view>& result_elements);

  TZarqMDFe& Owner() const { return owner_; }
  TConfiguracoesMDFe& Configuracoes() const;

 private:
  TZarqMDFe& owner_;
};

class TMDFeStatusServico : public TMDFeWebService {
 public:
  using TMDFeWebService::TMDFeWebService;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeStatusServico"; }

  std::string versao;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  DateTime dhRecbto;
  int TMed = 0;
  DateTime dhRetorno;
  std::string xObs;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& cause) override;
};

// The reception of the container's documents: a lot answered by a receipt, or one document answered by its protocol.
class TMDFeRecepcao : public TMDFeWebService {
 public:
  TMDFeRecepcao(TZarqMDFe& owner, TManifestos& manifestos);
  void Clear() override;
  std::string ClassName() const override { return "TMDFeRecepcao"; }

  std::string Lote;
  bool Sincrono = false;
  TVersaoMDFe VersaoDF = ve300;
  std::string Recibo;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  DateTime dhRecbto;
  int TMed = 0;
  std::string Protocolo;
  std::string MsgUnZip;
  std::unique_ptr<TRetConsSitMDFe> MDFeRetornoSincrono;
  std::unique_ptr<TretEnvMDFe> MDFeRetorno;

 protected:
  void InicializarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override;
  // The signed manifest as XML, where the synchronous message carries it packed (gzip and Base64).
  std::string_view CopiaDadosMsg() const override { return Sincrono && !MsgUnZip.empty() ? MsgUnZip : DadosMsg; }

 private:
  TManifestos& manifestos_;
};

// What both receipt queries share: the request for a receipt, the address of the container's first document, and the
// answer's fields.
class TMDFeReceiptQuery : public TMDFeWebService {
 public:
  std::string Recibo;
  TVersaoMDFe VersaoDF = ve300;
  std::unique_ptr<TRetConsReciDFe> MDFeRetorno;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;

 protected:
  TMDFeReceiptQuery(TZarqMDFe& owner, TManifestos& manifestos) : TMDFeWebService(owner), manifestos_(manifestos) {}
  // The base clear and the call's `status`; the answer emptied, environment and state as configured, a new reader.
  void ClearQuery(TStatusZarqMDFe status);
  void InicializarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  // Reads the reply into the answer's fields, and xMotivo into Msg.
  void ReadAnswer();
  // The log lines of the answer; `messages` adds cMsg and xMsg.
  std::string LogText(bool messages) const;

  TManifestos& manifestos_;
};

// The receipt query of a lot, repeated while the lot is in process, which merges the protocols into the documents.
class TMDFeRetRecepcao : public TMDFeReceiptQuery {
 public:
  TMDFeRetRecepcao(TZarqMDFe& owner, TManifestos& manifestos) : TMDFeReceiptQuery(owner, manifestos) {}
  void Clear() override;
  std::string ClassName() const override { return "TMDFeRetRecepcao"; }
  // The wait, then one request and as many more as Tentativas allows while the answer is 105 (in process). True when
  // the lot was processed (104) and a document of the container is now authorised.
  bool Executar() override;

  std::string Protocolo;
  std::string ChaveMDFe;

 protected:
  bool TratarResposta() override;
  void FinalizarServico() override {}
  std::string GerarMsgLog() override { return LogText(true); }
  std::string GerarPrefixoArquivo() override;

 private:
  bool TratarRespostaFinal();
};

// One receipt query; the documents are not touched.
class TMDFeRecibo : public TMDFeReceiptQuery {
 public:
  TMDFeRecibo(TZarqMDFe& owner, TManifestos& manifestos) : TMDFeReceiptQuery(owner, manifestos) {}
  void Clear() override { ClearQuery(stMDFeRecibo); }
  std::string ClassName() const override { return "TMDFeRecibo"; }

 protected:
  bool TratarResposta() override;
  std::string GerarMsgLog() override { return LogText(false); }
};

// The situation of one manifest by key; merges its protocol into a loaded document and can save its events.
class TMDFeConsulta : public TMDFeWebService {
 public:
  TMDFeConsulta(TZarqMDFe& owner, TManifestos& manifestos);
  void Clear() override;
  std::string ClassName() const override { return "TMDFeConsulta"; }

  const std::string& MDFeChave() const { return chave_; }
  // A new key must be valid: EZarqMDFeException "Chave "…" inválida." otherwise, and one that says the manifest has
  // no key yet for the empty text. Only its digits are kept.
  void SetMDFeChave(std::string_view value);
  bool ExtrairEventos = false;

  std::string Protocolo;
  DateTime DhRecbto;
  std::string XMotivo;
  std::string versao;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  std::string RetMDFeDFe;
  // Why the processed document of the key was not stored, when the answer brought one; the answer stands.
  std::string FalhaAoGravar;
  TProcMDFe protMDFe;
  // The events of the key asked about; another manifest's events that a reply lists are left out.
  TZarqObjectList<TRetEventoMDFe> procEventoMDFe;
  // Why events of the reply, or the combined file, were not stored, a line each; empty when all were. The query
  // answers what the authority answered all the same.
  std::string FalhaAoGravarEventos;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarUFSoap() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override;

 private:
  void SaveEvents();
  static bool OfKey(const TRetEventoMDFe& event, std::string_view key);
  RegistrationCheck EventCheck() const;
  void NoteFailure(const std::string& failure);
  TManifestos& manifestos_;
  std::string chave_;
  // For each of procEventoMDFe: empty when it is a registration of its own, else why it is not.
  std::vector<std::string> event_failures_;
};

// The manifests not yet closed of an issuer.
class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
 public:
  using TMDFeWebService::TMDFeWebService;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeConsultaMDFeNaoEnc"; }

  std::string CNPJCPF;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TRetInfMDFeCollection InfMDFe;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& cause) override;
};

// The documents and events of interest to a party, from an NSU on.
class TDistribuicaoDFe : public TMDFeWebService {
 public:
  using TMDFeWebService::TMDFeWebService;
  void Clear() override;
  std::string ClassName() const override { return "TDistribuicaoDFe"; }

  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string chMDFe;
  std::string NomeArq;
  std::vector<std::string> ListaArqs;
  std::unique_ptr<TRetDistDFeInt> retDistDFeInt = std::make_unique<TRetDistDFeInt>("MDFe");

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& cause) override;
};

// Posts caller-built XML to a caller-given address and action; the reply's body is RetWS.
class TMDFeEnvioWebService : public TMDFeWebService {
 public:
  using TMDFeWebService::TMDFeWebService;
  void Clear() override;
  std::string ClassName() const override { return "TMDFeEnvioWebService"; }

  std::string XMLEnvio;
  std::string URLEnvio;
  std::string Versao;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarVersaoDadosSoap() override;
  std::string GerarMsgErro(const std::exception& cause) override;
};

// Sends the component's event request: writes, signs and validates it, and keeps the processed event of each event
// the reply answers (its key, and its type and sequence where given); a registered one is stored when it is that
// event's own registration (framework/documents/registered_store.h), never over a stored one.
class TMDFeEnvEvento : public TMDFeWebService {
 public:
  TMDFeEnvEvento(TZarqMDFe& owner, TEventoMDFe& evento);
  void Clear() override;
  std::string ClassName() const override { return "TMDFeEnvEvento"; }

  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  TkfnTipoAmbiente TpAmb = taHomologacao;
  std::unique_ptr<TRetEventoMDFe> EventoRetorno = std::make_unique<TRetEventoMDFe>();
  // Why the processed event of a registered event was not stored; empty when it was, or when nothing was to be.
  // The registration stands all the same: the call answers it.
  std::string FalhaAoGravar;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }

 private:
  TEventoMDFe& evento_;
  std::string cnpj_;
};

class TWebServices {
 public:
  explicit TWebServices(TZarqMDFe& owner);

  // Reception and then, for a lot, the receipt query; a refusal of either is reported. True otherwise.
  bool Envia(std::string_view lote, bool sincrono = false);
  bool Envia(std::int64_t lote, bool sincrono = false) { return Envia(std::to_string(lote), sincrono); }
  // The not-closed query; a refusal is reported. True otherwise.
  bool ConsultaMDFeNaoEnc(std::string_view cnpj_cpf);

  TZarqMDFe& ZarqMDFe;
  TMDFeStatusServico StatusServico;
  TMDFeRecepcao Enviar;
  TMDFeRetRecepcao Retorno;
  TMDFeRecibo Recibo;
  TMDFeConsulta Consulta;
  TMDFeEnvEvento EnvEvento;
  TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
  TDistribuicaoDFe DistribuicaoDFe;
  TMDFeEnvioWebService EnvioWebService;
};

}  // namespace tarvo::mdfe
