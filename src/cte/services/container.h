// The documents a CT-e component works on: each item holds one CT-e, CT-e OS or GTV-e with its writer and reader,
// its texts and the messages of its last checks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cte/document/model.h"
#include "cte/document/reader.h"
#include "cte/document/writer.h"
#include "framework/documents/document_container.h"

namespace tarvo {

class TConfiguracoesCTe;
class TConhecimentos;
class TZarqCTe;

// One document of the container. It lives until the container is cleared or its component is freed.
class Conhecimento {
 public:
  // The document gets the component's model and layout, tpCTe normal, verProc "ZarqCTe", the configured environment
  // and emission type, both indicators "no" and, with a printer linked, its print type.
  explicit Conhecimento(TConhecimentos& collection);
  Conhecimento(const Conhecimento&) = delete;
  Conhecimento& operator=(const Conhecimento&) = delete;
  ~Conhecimento();

  cte::TCTe& CTe() { return *cte_; }
  const cte::TCTe& CTe() const { return *cte_; }
  cte::TCTeW& CTeW() { return *writer_; }

  // The text as last written or loaded; setting it loads the text (LerXML).
  const std::string& XML() const { return xml_original_; }
  void SetXML(std::string_view value) { LerXML(value); }
  const std::string& XMLOriginal() const { return xml_original_; }
  // Stores the text in UTF-8 under a UTF-8 declaration; XMLAssinado follows: the text when it is signed, else empty.
  void SetXMLOriginal(std::string_view value);
  // Signs first (and may save) while it is empty.
  const std::string& XMLAssinado();
  void SetXMLAssinado(std::string_view value) { xml_assinado_ = value; }

  const std::string& Alertas() const { return alertas_; }
  const std::string& ErroValidacao() const { return erro_validacao_; }
  const std::string& ErroValidacaoCompleto() const { return erro_validacao_completo_; }
  const std::string& ErroRegrasdeNegocios() const { return erro_regras_de_negocios_; }

  // The protocol's status and reason, and the component's verdicts on that status.
  int cStat() const;
  std::string Msg() const;
  bool Confirmado() const;
  bool Processado() const;
  bool Cancelado() const;
  // The digits of infCTe.Id: the access key once written.
  std::string NumID() const;

  // Writes the document (computing its key) and returns the text, which also becomes XMLOriginal. When the key
  // changed, a NomeArq that was set keeps its folder and takes the new default name.
  std::string GerarXML();
  // Checks the issuer against the certificate (unless the host signs), signs, adds the QR-code text and writes the
  // document again; with Arquivos.Salvar and not SalvarApenasCTeProcessados the signed text is saved, except over a
  // processed document of the same key, which is kept. Failures of the facade are thrown.
  void Assinar();
  // Validates the modal part (where the layout has one) and then the document against their schemas. Throws
  // EZarqCTeException with ErroValidacao, or with ErroValidacaoCompleto when Geral.ExibirErroSchema is set.
  void Validar();
  // Whether the signature of the signed text holds. An unsigned document is false and stays unsigned. The reason of
  // a failure is in ErroValidacao.
  bool VerificarAssinatura();
  // The rules 502, 897, 252, 503 and 226; the broken ones are listed in ErroRegrasdeNegocios.
  bool ValidarRegrasdeNegocios();
  // Whether infCTe.Id is made of the document's fields (the check digit is not compared).
  bool ValidarConcatChave() const;
  // Replaces the document with the one in `xml` (bare, signed or processed). Throws what the reader throws.
  bool LerXML(std::string_view xml);
  // Writes XMLOriginal (generating it first when empty) to CalcularNomeArquivoCompleto, which becomes NomeArq, under
  // the saving rule (framework/documents/saving_rule.h): an authorised file there is never replaced by another text,
  // and that is reported like a failure. False when the log handler took a failure.
  bool GravarXML(std::string_view nome_arquivo = {}, std::string_view path_arquivo = {});
  // Replaces `stream` by XMLOriginal, generating it first when empty.
  bool GravarStream(std::string& stream);
  // The INI form of the document (cte/ini/cte_ini.h). GerarCTeIni throws EZarqCTeException when infCTe.Id holds no
  // valid key. LerArqIni takes INI text or an INI file's name, switches the component's model and layout to the
  // text's, fills the document and writes its XML; a failure is thrown and leaves the document as it was.
  std::string GerarCTeIni() const;
  bool LerArqIni(std::string_view ini_or_file);
  // Mails the document, and its PDF when asked and a printer is linked. Throws EZarqCTeException "Componente
  // ZarqMail não associado" without a mail component.
  void EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem = {},
                   bool envia_pdf = true, const std::vector<std::string>& cc = {},
                   const std::vector<std::string>& anexos = {}, const std::vector<std::string>& reply_to = {});
  // Through the linked printer; throw EZarqCTeException "Componente DACTE não associado." without one.
  void Imprimir();
  void ImprimirPDF();

  // NumID + "-cte.xml"; throws EZarqCTeException "ID Inválido. Impossível Salvar XML" without a key.
  std::string CalcularNomeArquivo() const;
  // The CT-e folder of the issuer and of the emission date (EmissaoPathCTe) or today, with a trailing delimiter.
  std::string CalcularPathArquivo() const;
  // A name with its own folder keeps it; else `path_arquivo`, else CalcularPathArquivo. An empty name is the default.
  std::string CalcularNomeArquivoCompleto(std::string_view nome_arquivo = {}, std::string_view path_arquivo = {}) const;

  std::string NomeArq;     // the file of the document, with its folder
  std::string NomeArqPDF;  // kept for the host
  // Why the processed document that the last answer brought was not stored; empty when it was, or none came. The
  // answer stands all the same: the authority has the document.
  std::string FalhaAoGravar;

 private:
  TZarqCTe& Component() const;
  TConfiguracoesCTe& Configuracoes() const;
  // The document element of the model: CTe, CTeOS or GTVe.
  std::string Grupo() const;

  TConhecimentos& collection_;
  std::unique_ptr<cte::TCTe> cte_;
  std::unique_ptr<cte::TCTeW> writer_;
  std::unique_ptr<cte::TCTeR> reader_;
  std::string xml_assinado_;
  std::string xml_original_;
  std::string alertas_;
  std::string erro_validacao_;
  std::string erro_validacao_completo_;
  std::string erro_regras_de_negocios_;
};

// The component's documents, in order.
class TConhecimentos : public DocumentContainer<Conhecimento, TConhecimentos> {
 public:
  explicit TConhecimentos(TZarqCTe& owner) : DocumentContainer("Nenhum CTe carregado"), owner_(owner) {}

  TZarqCTe& ZarqCTe() const { return owner_; }
  TConfiguracoesCTe& Configuracoes() const;

  // Each item's GerarXML, in order; the first failure is thrown and stops the loop.
  void GerarCTe() { GerarTodos(); }
  // Every document through the linked printer; EZarqCTeException "Componente DACTE não associado." without one.
  void Imprimir();
  void ImprimirPDF();
  void ImprimirPDF(std::string& stream);

  // Adds every document of the text: bare, signed or processed, one or several in a row, each cut at its own end.
  // Regenerates each when `gerar_cte`. True when the container holds any document. Throws what the reader throws.
  bool LoadFromString(std::string_view xml, bool gerar_cte = false);
  // The INI text of the first item; empty without one.
  std::string GerarIni() const;
  // Adds an item filled from INI text or an INI file; a read that fails takes the item out again and is thrown.
  // True when the container holds any item.
  bool LoadFromIni(std::string_view ini_or_file);

 private:
  TZarqCTe& owner_;
};

}  // namespace tarvo
