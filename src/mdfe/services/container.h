// The documents an MDF-e component works on: each item holds one manifest with its writer and reader, its texts and
// the messages of its last checks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/documents/document_container.h"
#include "mdfe/document/model.h"
#include "mdfe/document/reader.h"
#include "mdfe/document/writer.h"

namespace tarvo::mdfe {

class TConfiguracoesMDFe;
class TManifestos;
class TZarqMDFe;

// One manifest of the container. It lives until the container is cleared or its component is freed.
class Manifesto {
 public:
  // The document gets model 58, verProc "ZarqMDFe", the configured layout, environment and emission type.
  explicit Manifesto(TManifestos& collection);
  Manifesto(const Manifesto&) = delete;
  Manifesto& operator=(const Manifesto&) = delete;
  ~Manifesto();

  TMDFe& MDFe() { return *mdfe_; }
  const TMDFe& MDFe() const { return *mdfe_; }
  TMDFeW& MDFeW() { return *writer_; }

  // The text as last written or loaded; setting it loads the text (LerXML).
  const std::string& XML() const { return xml_original_; }
  void SetXML(std::string_view value) { LerXML(value); }
  const std::string& XMLOriginal() const { return xml_original_; }
  // Stores the text in UTF-8 form; XMLAssinado follows: the text when it is signed, else empty.
  void SetXMLOriginal(std::string_view value);
  // Signs first (and may save) while it is empty.
  const std::string& XMLAssinado();
  void SetXMLAssinado(std::string_view value) { xml_assinado_ = value; }

  const std::string& Alertas() const { return alertas_; }
  // The alerts of the last write about documents of the host's that the layout leaves out, under a line naming the
  // manifest ("Documentos informados não gerados no MDF-e N:"); empty when it leaves none out. A send refuses such
  // a manifest.
  std::string DocumentosNaoGerados() const;
  const std::string& ErroValidacao() const { return erro_validacao_; }
  const std::string& ErroValidacaoCompleto() const { return erro_validacao_completo_; }
  const std::string& ErroRegrasdeNegocios() const { return erro_regras_de_negocios_; }

  // The protocol's status and reason, and the component's verdicts on that status.
  int cStat() const { return mdfe_->procMDFe.cStat; }
  const std::string& Msg() const { return mdfe_->procMDFe.xMotivo; }
  bool Confirmado() const;
  bool Processado() const;
  bool Cancelado() const;
  // The digits of infMDFe.Id: the access key once written.
  std::string NumID() const;

  // Writes the document (computing its key) and returns the text, which also becomes XMLOriginal. When the key
  // changed, a NomeArq that was set keeps its folder and takes the new default name.
  std::string GerarXML();
  // Checks the issuer against the certificate (unless the host signs), signs, adds the QR-code text and writes again;
  // with Arquivos.Salvar and not SalvarApenasMDFeProcessados the signed text is saved, except over a processed
  // document, which is kept. Failures of the facade are thrown.
  void Assinar();
  // Validates the modal part and then the document against their schemas. Throws EZarqMDFeException with
  // ErroValidacao, or with ErroValidacaoCompleto when Geral.ExibirErroSchema is set.
  void Validar();
  // Whether the signature of the signed text holds. An unsigned document is false and stays unsigned. The reason of
  // a failure is in ErroValidacao.
  bool VerificarAssinatura();
  // The rules 897, 252, 226, 247, 227, 666 and 458; the broken ones are listed in ErroRegrasdeNegocios.
  bool ValidarRegrasdeNegocios();
  // Whether infMDFe.Id is made of the document's fields (the check digit is not compared).
  bool ValidarConcatChave() const;
  // Replaces the document with the one in `xml` (bare, signed or processed). Throws what the reader throws.
  bool LerXML(std::string_view xml);
  // Writes XMLOriginal (generating it first when empty) to CalcularNomeArquivoCompleto, which becomes NomeArq, under
  // the saving rule (framework/documents/saving_rule.h): an authorised manifest there is never replaced by another
  // text, nor a processed one by an unprocessed text, and that is reported. False when the log handler took a failure.
  bool GravarXML(std::string_view nome_arquivo = {}, std::string_view path_arquivo = {});
  // Replaces `stream` by XMLOriginal, generating it first when empty.
  bool GravarStream(std::string& stream);
  // The INI form of the document (mdfe/ini/mdfe_ini.h). GerarMDFeIni throws EZarqMDFeException when infMDFe.Id
  // holds no valid key. LerArqIni takes INI text or an INI file's name, sets the component's layout to the text's,
  // fills the document and writes its XML; a failure is thrown and leaves the document as it was.
  std::string GerarMDFeIni() const;
  bool LerArqIni(std::string_view ini_or_file);
  // Makes XMLOriginal the mdfeProc of `documento` (a signed text) and `protocolo` (the protMDFe element as
  // received). Throws EZarqMDFeException, keeping the document as it was, when they make no processed document.
  void JuntarProtocolo(std::string_view documento, std::string_view protocolo, std::string_view versao);
  // Saves the processed text over NomeArq and under the computed name, as Arquivos asks; a processed document on
  // disk is never replaced by an unprocessed one. False when a report went to the log handler and nothing was stored.
  bool SalvarProcessado();
  // JuntarProtocolo and SalvarProcessado for a manifest whose answer the authority gave: what fails there is kept in
  // FalhaAoGravar rather than thrown, so that the answer reaches the host and the rest of a lot goes on.
  void JuntarESalvar(std::string_view documento, std::string_view protocolo, std::string_view versao);
  // Mails the document, and its PDF when asked and a printer is linked.
  void EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem = {},
                   bool envia_pdf = true, const std::vector<std::string>& cc = {},
                   const std::vector<std::string>& anexos = {}, const std::vector<std::string>& reply_to = {});
  // Through the linked printer; throw EZarqMDFeException "Componente DAMDFE não associado." without one.
  void Imprimir();
  void ImprimirPDF();

  // NumID + "-mdfe.xml"; throws EZarqMDFeException "ID Inválido. Impossível Salvar XML" without a key.
  std::string CalcularNomeArquivo() const;
  // The MDF-e folder of the issuer and of the emission date (EmissaoPathMDFe) or today, with a trailing delimiter.
  std::string CalcularPathArquivo() const;
  // A name with its own folder keeps it; else `path_arquivo`, else CalcularPathArquivo. An empty name is the default.
  std::string CalcularNomeArquivoCompleto(std::string_view nome_arquivo = {}, std::string_view path_arquivo = {}) const;

  std::string NomeArq;  // the file of the document, with its folder
  // Why the processed document that the last answer brought was not stored; empty when it was, or none came. The
  // answer stands all the same: the authority has the document.
  std::string FalhaAoGravar;

 private:
  TZarqMDFe& Component() const;
  TConfiguracoesMDFe& Configuracoes() const;
  // Saves `text` as `path` under the saving rule (framework/documents/saving_rule.h): an authorised manifest stored
  // there stays, quietly; a refusal (an unreadable file, a signature that fails) is reported.
  bool SaveUnlessProcessedThere(const std::string& path, const std::string& text);
  void ValidationFailure(std::string_view prefix, std::string_view detail);

  TManifestos& collection_;
  std::unique_ptr<TMDFe> mdfe_;
  std::unique_ptr<TMDFeW> writer_;
  std::unique_ptr<TMDFeR> reader_;
  std::string xml_assinado_;
  std::string xml_original_;
  std::string alertas_;
  std::string nao_gerados_;
  std::string erro_validacao_;
  std::string erro_validacao_completo_;
  std::string erro_regras_de_negocios_;
};

// The component's documents, in order.
class TManifestos : public DocumentContainer<Manifesto, TManifestos> {
 public:
  explicit TManifestos(TZarqMDFe& owner) : DocumentContainer("Nenhum MDFe carregado"), owner_(owner) {}

  TZarqMDFe& ZarqMDFe() const { return owner_; }
  TConfiguracoesMDFe& Configuracoes() const;

  // The first item whose NumID is `chave`; null when none.
  Manifesto* Find(std::string_view chave);

  // The INI text of the first item; empty without one.
  std::string GerarIni() const;
  // Adds an item filled from INI text or an INI file; a read that fails takes the item out again and is thrown.
  // True when the container holds any item.
  bool LoadFromIni(std::string_view ini_or_file);

  // Each item's GerarXML, in order; the first failure is thrown and stops the loop.
  void GerarMDFe() { GerarTodos(); }
  // Every document through the linked printer; EZarqMDFeException "Componente DAMDFE não associado." without one.
  void Imprimir();
  void ImprimirPDF();

  // Adds every manifest of the text: bare, signed or processed, one or several in a row, each cut at its own end.
  // Regenerates each when `gerar_mdfe`. True when the container holds any document. Throws what the reader throws,
  // and the manifest it could not read is not kept.
  bool LoadFromString(std::string_view xml, bool gerar_mdfe = false);

 private:
  TZarqMDFe& owner_;
};

// When nothing is loaded (after a restart), the authorisation `xml_prot` of `chave` completes the signed manifest
// that the store holds under that key (the issuer's MDF-e folders of the key's month and of today's), through the
// saving rule (framework/documents/saving_rule.h: CompleteStoredDocument): the text whose digest is the protocol's
// `dig_val`, in whichever of those folders, the file's or one kept aside when the key was signed again; when another
// signed text of the key is stored too, `notice` gets what the host is told. A failure, and no text of that key or
// digest found, is reported through GerarException. With Arquivos.Salvar only; true when a processed manifest was
// stored.
bool CompletarArmazenado(TZarqMDFe& component, std::string_view chave, std::string_view xml_prot,
                         std::string_view dig_val, std::string_view versao, std::string* notice = nullptr);

// Whether ValidarDigest is set, the protocol's `dig_val` and the loaded `item`'s own digest are both there, and they
// differ (ignoring letter case when `ignore_case`).
bool DigestDiffers(const TZarqMDFe& component, const Manifesto& item, std::string_view dig_val, bool ignore_case);

// A protocol of the loaded `item`'s key whose `dig_val` is not the loaded manifest's digest: a host that signed the
// key again after a crash, or one that generated it again without signing. When the store holds the text it attests
// (where `item` is stored, or as CompletarArmazenado looks, in every folder and every copy kept aside), that text is
// completed and stored as processed unless it is already, and the result is true: the loaded manifest does not take
// the protocol. `notice` then says that the loaded manifest is not the authorised one, unless it is that very text
// unsigned (framework/documents/kept_documents.h: CompleteOtherDocument). False, and nothing done, otherwise;
// `notice` then names any stored file that could not be read.
bool AutorizouOutroManifesto(TZarqMDFe& component, Manifesto& item, std::string_view dig_val, std::string_view xml_prot,
                             std::string_view versao, std::string& notice);

}  // namespace tarvo::mdfe
