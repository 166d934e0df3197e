// The MDF-e component: what a host creates to issue, transmit, query, cancel and close manifests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/component/dfe_component.h"
#include "mdfe/document/codes.h"
#include "mdfe/services/configuration.h"
#include "mdfe/services/container.h"
#include "mdfe/services/errors.h"
#include "mdfe/services/event_model.h"

namespace tarvo::mdfe {

class TWebServices;
class TZarqMDFeDAMDFeClass;

// Owns its configuration, container, event request and web-service set; the printer is linked, not owned. Every
// operation runs on the caller's thread, one at a time.
class TZarqMDFe : public TZarqDFe {
 public:
  TZarqMDFe();
  ~TZarqMDFe() override;

  // The configuration as its MDF-e class; the name hides the base's, which is the same object.
  TConfiguracoesMDFe& Configuracoes = static_cast<TConfiguracoesMDFe&>(TZarqDFe::Configuracoes);
  TManifestos Manifestos{*this};
  TEventoMDFe EventoMDFe;
  TWebServices& WebServices() const { return *web_services_; }

  // The linked printer, or null. Linking sets the printer's side as well and unlinks the one before.
  TZarqMDFeDAMDFeClass* DAMDFE() const { return damdfe_.get(); }
  void SetDAMDFE(TZarqMDFeDAMDFeClass* value);

  TStatusZarqMDFe Status() const { return status_; }
  // OnStatusChange hears every change, and nothing when the value stays.
  void SetStatus(TStatusZarqMDFe value);

  std::string GetNomeModeloDFe() const override { return "MDFe"; }
  std::string GetNameSpaceURI() const override;

  static bool cStatConfirmado(int value);
  static bool cStatProcessado(int value);
  static bool cStatCancelado(int value);

  using TZarqDFe::LerServicoDeParams;
  using TZarqDFe::LerVersaoDeParams;
  // A service of the configured state, environment and layout. `versao` starts as the configured layout and ends as
  // the one found. Throws EZarqDFeException when the table has no address for it.
  void LerServicoDeParams(TLayOutMDFe layout, double& versao, std::string& url);
  // The service's version in the configured state, as "3.00".
  std::string LerVersaoDeParams(TLayOutMDFe layout);

  // The text of the QR code: the table's page, the key and the environment, and in contingency a SHA-1 RSA
  // signature of the key. `versao` is not used.
  std::string GetURLQRCode(int cuf, TkfnTipoAmbiente tipo_ambiente, TkfnTipoEmissao tipo_emissao,
                           std::string_view chave_mdfe, double versao = 0);
  // The public consultation page; `versao` is not used.
  std::string GetURLConsulta(int cuf, TkfnTipoAmbiente tipo_ambiente, double versao = 0);

  // Schemas: the stem of a service's messages, and the files of a service, of a modal part and of an event detail.
  std::string NomeServicoToNomeSchema(std::string_view nome_servico) const override;
  std::string GerarNomeArqSchema(TLayOutMDFe layout, double versao_servico);
  std::string GerarNomeArqSchemaModal(std::string_view xml, double versao_servico);
  std::string GerarNomeArqSchemaEvento(TSchemaMDFe schema_evento, double versao_servico);
  static TSchemaMDFe IdentificaSchema(std::string_view xml);
  static TSchemaMDFe IdentificaSchemaModal(std::string_view xml);

  // Signs, validates and sends the one document of the container as a lot (or synchronously), waits for its
  // receipt, and prints it when asked, authorised and a printer is linked. Limits go through GerarException.
  bool Enviar(std::string_view lote, bool imprimir = true, bool sincrono = false);
  bool Enviar(std::int64_t lote, bool imprimir = true, bool sincrono = false) {
    return Enviar(std::to_string(lote), imprimir, sincrono);
  }
  // Sends the one event of EventoMDFe, completing it from the loaded documents. A refusal is reported.
  bool EnviarEvento(std::int64_t id_lote);
  // Queries and then cancels every loaded document. Throws Exception with the query's or the reply's reason.
  bool Cancelamento(std::string_view justificativa, std::int64_t lote = 0);
  // Queries `chave` (emptying the container), or else every loaded document, merging the replies into them; with
  // `extrair_eventos` the processed events of the answers are stored too.
  bool Consultar(std::string_view chave = {}, bool extrair_eventos = false);
  bool ConsultarMDFeNaoEnc(std::string_view cnpj_cpf);
  bool Distribuicao(std::string_view cnpj_cpf, std::string_view ult_nsu, std::string_view nsu,
                    std::string_view ch_mdfe);
  bool DistribuicaoDFePorUltNSU(std::string_view cnpj_cpf, std::string_view ult_nsu);
  bool DistribuicaoDFePorNSU(std::string_view cnpj_cpf, std::string_view nsu);
  // Not offered by the authoriser: reported, and false.
  bool DistribuicaoDFePorChaveMDFe(std::string_view cnpj_cpf, std::string_view ch_mdfe);

  // The base's mailing, with Status stMDFeEmail while it runs.
  void EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem = {},
                   const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                   std::optional<std::string_view> stream = {}, std::string_view nome_arq = {},
                   const std::vector<std::string>& reply_to = {}, const std::vector<std::string>& bcc = {}) override;
  // Mails the processed event of the last sending (the request when none was processed) and its PDF.
  void EnviarEmailEvento(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem = {},
                         const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                         const std::vector<std::string>& reply_to = {});
  // Replaces `stream` by the event request's XML, generating it when needed.
  bool GravarStream(std::string& stream);
  // Through the linked printer; throw EZarqMDFeException "Componente DAMDFE não associado." without one.
  void ImprimirEvento();
  void ImprimirEventoPDF();

 private:
  friend class TZarqMDFeDAMDFeClass;
  // The loaded document an event refers to; null when none is loaded. Reported when a key is given but not loaded.
  Manifesto* DocumentOfEvent(TInfEvento& evento);
  TZarqMDFeDAMDFeClass& Printer() const;

  std::unique_ptr<TWebServices> web_services_;
  Link<TZarqMDFeDAMDFeClass> damdfe_;
  TStatusZarqMDFe status_ = stMDFeIdle;
};

}  // namespace tarvo::mdfe
