// The CT-e component: what a host creates to issue CT-e, CT-e OS and GTV-e documents and to talk to the authorisers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cte/document/codes.h"
#include "cte/document/model.h"
#include "cte/document/service_names.h"
#include "cte/services/configuration.h"
#include "cte/services/container.h"
#include "cte/services/errors.h"
#include "cte/services/printer_interface.h"
#include "framework/component/dfe_component.h"

namespace tarvo {

// The event and voiding requests, declared by cte/services/events/events.h; both are default-constructible.
class TEventoCTe;
class TinutCTe;
namespace cte {
class TWebServices;
}

// Owns its configuration, container, event and voiding requests and web-service set; the printer is linked, not
// owned. Every operation runs on the caller's thread, one at a time.
class TZarqCTe : public TZarqDFe, public TZarqCTeDACTEHost {
 public:
  TZarqCTe();
  ~TZarqCTe() override;

  // The configuration as its CT-e class; the name hides the base's, which is the same object.
  TConfiguracoesCTe& Configuracoes = static_cast<TConfiguracoesCTe&>(TZarqDFe::Configuracoes);

  TConhecimentos& Conhecimentos() { return conhecimentos_; }
  const TConhecimentos& Conhecimentos() const { return conhecimentos_; }
  TEventoCTe& EventoCTe() const { return *evento_cte_; }
  TinutCTe& InutCTe() const { return *inut_cte_; }
  cte::TWebServices& WebServices() const { return *web_services_; }

  // The linked printer, or null. Linking sets the printer's side as well and unlinks the one before; a freed
  // printer unlinks itself.
  TZarqCTeDACTEClass* DACTE() const override { return dacte_.get(); }
  void SetDACTE(TZarqCTeDACTEClass* value) override;
  // The linked printer; throws EZarqCTeException "Componente DACTE não associado." without one.
  TZarqCTeDACTEClass& DACTEAssociado() const;
  // What the printer reads of the component.
  TZarqCTe* ZarqCTe() override { return this; }
  const cte::TCTe* PrimeiroConhecimento() const override;
  TArquivosConf& ArquivosCTe() override { return Configuracoes.Arquivos; }
  bool EmissaoPathCTe() const override { return Configuracoes.Arquivos.EmissaoPathCTe; }
  std::string NomeModeloDFe() const override { return GetNomeModeloDFe(); }

  cte::TStatusZarqCTe Status() const { return status_; }
  // OnStatusChange hears every change.
  void SetStatus(cte::TStatusZarqCTe value);

  // "CTe", "CTeOS" or "GTVe", by Geral.ModeloDF.
  std::string GetNomeModeloDFe() const override;
  std::string GetNameSpaceURI() const override;
  // The authoriser's section in the service table for the configured emission type and state; empty for EPEC from a
  // state that has no contingency authoriser.
  std::string GetUFFormaEmissao() const;

  using TZarqDFe::LerServicoDeParams;
  using TZarqDFe::LerVersaoDeParams;
  // A service of the configured layout, model, authoriser and environment. Throws EZarqDFeException when the table
  // has no address for it.
  void LerServicoDeParams(cte::TLayOutCTe layout, double& versao, std::string& url, std::string& servico,
                          std::string& soap_action);
  void LerServicoDeParams(cte::TLayOutCTe layout, double& versao, std::string& url);
  // The service's version in the configured state, as "4.00".
  std::string LerVersaoDeParams(cte::TLayOutCTe layout);
  // The public consultation page of the state; `versao` is not used.
  std::string GetURLConsulta(int cuf, TkfnTipoAmbiente tipo_ambiente, double versao = 0);

  static bool cStatConfirmado(int value);
  static bool cStatProcessado(int value);
  static bool cStatCancelado(int value);

  // The 36-digit key printed on the DACTE of a document issued in contingency. Never fails.
  std::string GerarChaveContingencia(const cte::TCTe& cte) const;
  // The text of the QR code: the state's page, the key and the environment, and for EPEC and FS-DA a SHA-1 RSA
  // signature of the key. Throws what the service lookup and the certificate throw.
  std::string GetURLQRCode(int cuf, TkfnTipoAmbiente tipo_ambiente, TkfnTipoEmissao tipo_emissao,
                           std::string_view chave_cte, double versao = 0);

  // Schemas: the stem of a service's messages, and the files of a service, of a modal part and of an event detail.
  std::string NomeServicoToNomeSchema(std::string_view nome_servico) const override;
  std::string GerarNomeArqSchema(cte::TLayOutCTe layout, double versao_servico);
  std::string GerarNomeArqSchemaModal(std::string_view xml, double versao_servico) const;
  std::string GerarNomeArqSchemaEvento(cte::TSchemaCTe schema_evento, double versao_servico) const;
  cte::TSchemaCTe IdentificaSchema(std::string_view xml) const;
  static cte::TSchemaCTe IdentificaSchemaModal(std::string_view xml);
  static cte::TSchemaCTe IdentificaSchemaEvento(std::string_view /*xml*/) { return cte::schErro; }

  // Signs, validates and sends the container as one batch (at most 1 document when synchronous, else 50), then prints
  // the authorised ones when asked and a printer is linked. Limits are reported through GerarException.
  bool Enviar(std::string_view lote, bool imprimir = true, bool sincrono = false);
  bool Enviar(std::int64_t lote, bool imprimir = true, bool sincrono = false) {
    return Enviar(std::to_string(lote), imprimir, sincrono);
  }
  // Queries `chave` (emptying the container), or else every loaded document, merging the replies into them.
  bool Consultar(std::string_view chave = {}, bool extrair_eventos = false);
  // Queries and then cancels every loaded document. Throws Exception with the query's or the reply's reason.
  bool Cancelamento(std::string_view justificativa, std::int64_t lote = 0);
  // Sends the events of EventoCTe (at most 20), completing them from the loaded documents.
  bool EnviarEvento(std::int64_t id_lote);
  // Voids a range of numbers of the configured model; refused from layout 4.00.
  bool Inutilizar(std::string_view cnpj, std::string_view justificativa, int ano, int serie, int num_inicial,
                  int num_final);
  bool Distribuicao(int cuf_autor, std::string_view cnpj_cpf, std::string_view ult_nsu, std::string_view nsu,
                    std::string_view ch_cte);
  bool DistribuicaoDFe(int cuf_autor, std::string_view cnpj_cpf, std::string_view ult_nsu, std::string_view nsu,
                       std::string_view ch_nfe = {});
  bool DistribuicaoDFePorUltNSU(int cuf_autor, std::string_view cnpj_cpf, std::string_view ult_nsu);
  bool DistribuicaoDFePorNSU(int cuf_autor, std::string_view cnpj_cpf, std::string_view nsu);
  bool DistribuicaoDFePorChaveCTe(int cuf_autor, std::string_view cnpj_cpf, std::string_view ch_cte);

  // The base's mailing, with Status stCTeEmail while it runs.
  void EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem = {},
                   const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                   std::optional<std::string_view> stream = {}, std::string_view nome_arq = {},
                   const std::vector<std::string>& reply_to = {}, const std::vector<std::string>& bcc = {}) override;
  // Mails the processed event of the last sending, as the authoriser registered it, and its PDF. Throws
  // EZarqCTeException without an event or without a processed one (an unsigned request is never mailed), and
  // "Componente DACTE não associado." without a printer.
  void EnviarEmailEvento(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem = {},
                         const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                         const std::vector<std::string>& reply_to = {});
  // Replaces `stream` by the event request's XML, generating it when needed.
  bool GravarStream(std::string& stream);

  // Through the linked printer; throw EZarqCTeException "Componente DACTE não associado." without one.
  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();

 private:
  // Reports through GerarException; returns false when the log handler took it.
  bool Refuse(std::string_view msg) {
    GerarException(msg);
    return false;
  }

  TConhecimentos conhecimentos_{*this};
  std::unique_ptr<TEventoCTe> evento_cte_;
  std::unique_ptr<TinutCTe> inut_cte_;
  std::unique_ptr<cte::TWebServices> web_services_;
  Link<TZarqCTeDACTEClass> dacte_;
  cte::TStatusZarqCTe status_ = cte::stCTeIdle;
};

// The element of a modal's schema, "rodo" for schcteModalRodoviario; empty for any other schema.
std::string_view ElementoDoModal(cte::TSchemaCTe schema);

// The check digit of a contingency key: true when `chave` has exactly 35 digits. `digito` is 0 when it is shorter.
bool GerarDigito_Contingencia(int& digito, std::string_view chave);

}  // namespace tarvo
