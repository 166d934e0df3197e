/*
 * Takes a manifest from its model to XML text, signs and validates it, joins the authority's
 * protocol and stores the result. Two texts carry the state: the original, rewritten from the
 * model by GerarXML, and the signed one, which SetXMLOriginal keeps in step with it. The expected
 * order is writing, signing, validating, then JuntarESalvar once an answer has come. The free
 * functions at the end serve a protocol whose signed text has to be looked for on disk, and pick
 * that text by its digest.
 */
#include "mdfe/services/container.h"

#include <cstddef>
#include <exception>

#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/document_split.h"
#include "framework/documents/kept_documents.h"
#include "framework/documents/saving_rule.h"
#include "framework/documents/signature_check.h"
#include "framework/documents/storing_failure.h"
#include "mdfe/services/component.h"
#include "mdfe/services/printer.h"
#include "platform/file_system.h"

namespace tarvo::mdfe {

namespace {

constexpr std::string_view kQuebra = "\r\n";
// LoadFromString cuts its input by these names: the element of a bare manifest, then the two names
// accepted for the element that wraps it with its protocol.
const DocumentTags kManifestTags{"MDFe", {"mdfeProc", "procMDFe"}};

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // The break goes in only once there is text, so empty lines at the start vanish: "", "a", "b"
    // gives "a" and "b" on two lines.
    if (!text.empty()) text += kQuebra;
    text += line;
  }
  return text;
}

}  // namespace

// The writer and the reader both take *mdfe_, so mdfe_ must stay declared ahead of them in the
// class: members are built in declaration order, whatever the order of this list.
Manifesto::Manifesto(TManifestos& collection)
    : collection_(collection),
      mdfe_(std::make_unique<TMDFe>()),
      writer_(std::make_unique<TMDFeW>(*mdfe_)),
      reader_(std::make_unique<TMDFeR>(*mdfe_)) {
  TConfiguracoesMDFe& configuracoes = Configuracoes();
  TMDFe& mdfe = *mdfe_;
  mdfe.Ide.modelo = "58";
  // The settings are copied when the item is made. A later change of the configuration does not by
  // itself reach this manifest, which is how rule 252 can find two different environments.
  mdfe.infMDFe.versao = VersaoMDFeToDbl(configuracoes.Geral.VersaoDF);
  mdfe.Ide.verProc = "ZarqMDFe";
  mdfe.Ide.tpAmb = configuracoes.WebServices.Ambiente;
  mdfe.Ide.tpEmis = configuracoes.Geral.FormaEmissao;
}

Manifesto::~Manifesto() = default;

TZarqMDFe& Manifesto::Component() const { return collection_.ZarqMDFe(); }
TConfiguracoesMDFe& Manifesto::Configuracoes() const { return collection_.Configuracoes(); }

bool Manifesto::Confirmado() const { return TZarqMDFe::cStatConfirmado(cStat()); }
bool Manifesto::Processado() const { return TZarqMDFe::cStatProcessado(cStat()); }
bool Manifesto::Cancelado() const { return TZarqMDFe::cStatCancelado(cStat()); }

// An Id of "MDFe" and 44 digits gives the 44 digits. An Id without digits gives an empty string,
// which CalcularNomeArquivo refuses.
std::string Manifesto::NumID() const { return std::string(Trim(OnlyNumber(mdfe_->infMDFe.Id))); }

void Manifesto::SetXMLOriginal(std::string_view value) {
  xml_original_ = ConverteXMLtoUTF8(value);
  if (XmlEstaAssinado(xml_original_)) {
    xml_assinado_ = xml_original_;
  } else {
    // A signed text left from before would no longer match the original, and XMLAssinado would
    // return it instead of signing again.
    xml_assinado_.clear();
  }
}

const std::string& Manifesto::XMLAssinado() {
  // Assinar writes the XML anew from the model, so this getter can also change XMLOriginal.
  if (xml_assinado_.empty()) Assinar();
  return xml_assinado_;
}

std::string Manifesto::GerarXML() {
  // Read before the writer runs, because writing computes the key into the model; afterwards the
  // old value is gone.
  const std::string old_id = mdfe_->infMDFe.Id;
  TConfiguracoesMDFe& configuracoes = Configuracoes();
  ConfigureWriter(*writer_, configuracoes);

  writer_->GerarXml();
  SetXMLOriginal(writer_->Gerador.ArquivoFormatoXML);

  if (!NomeArq.empty() && mdfe_->infMDFe.Id != old_id) {
    std::string folder, name, extension;
    ParseNomeArquivo(NomeArq, folder, name, extension);
    // Only the folder of the old name survives: "/out/a.xml" becomes the new key plus "-mdfe.xml"
    // in "/out". A NomeArq without a folder leaves the path empty, and the computed folder is
    // used.
    NomeArq = CalcularNomeArquivoCompleto({}, folder);
  }
  // Both lists are replaced at each write, so Validar judges left-out documents by the last
  // GerarXML.
  alertas_ = JoinLines(writer_->Gerador.ListaDeAlertas);
  nao_gerados_ = JoinLines(writer_->DocumentosNaoGerados);
  return xml_original_;
}

void Manifesto::Assinar() {
  TZarqMDFe& component = Component();
  TMDFe& mdfe = *mdfe_;
  // The check stands before the first write, so an exception here leaves the texts as they were.
  if (!component.SSL.AntesDeAssinar) component.SSL.ValidarCNPJCertificado(mdfe.emit.CNPJCPF);

  // The text is written again from the model first, so that the signature covers the fields as
  // they are now and not an older text.
  GerarXML();
  const std::string signed_text = component.SSL.Assinar(ConverteXMLtoUTF8(xml_original_), "MDFe", "infMDFe");
  xml_assinado_ = signed_text;
  xml_original_ = signed_text;

  const XmlElement document = XmlElement::Document(xml_assinado_);
  // The model needs the signature for the second write below, and DigestDiffers and
  // AutorizouOutroManifesto later compare its DigestValue with the protocol's.
  mdfe.signature.ReadFrom(document);
  // The QR-code text belongs to infMDFeSupl, which stands beside the signed infMDFe and not inside
  // it, so it can be added after signing without changing the digest.
  mdfe.infMDFeSupl.qrCodMDFe =
      component.GetURLQRCode(mdfe.Ide.cUF, mdfe.Ide.tpAmb, mdfe.Ide.tpEmis, mdfe.infMDFe.Id, mdfe.infMDFe.versao);
  // GerarXML ends in SetXMLOriginal, which replaces both texts. xml_assinado_ stays filled because
  // the model now holds the signature, and the text saved below is this second one, with the QR
  // code.
  GerarXML();

  const TArquivosConfMDFe& arquivos = Configuracoes().Arquivos;
  if (arquivos.Salvar && !arquivos.SalvarApenasMDFeProcessados) {
    const std::string path = NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq;
    StoreDocument(Component(), path, xml_assinado_, kStoredMDFe, false);
  }
}

bool Manifesto::SaveUnlessProcessedThere(const std::string& path, const std::string& text) {
  return StoreDocument(Component(), path, text, kStoredMDFe, false);
}

void Manifesto::ValidationFailure(std::string_view prefix, std::string_view detail) {
  // Both messages are stored before the throw, so the host can read the full one even when the
  // short one is thrown. For manifest 12 the first line ends in "Manifesto: 12", the alerts
  // follow, and the full form adds the detail.
  erro_validacao_ = std::string(prefix) + std::to_string(mdfe_->Ide.nMDF) + std::string(kQuebra) + alertas_;
  erro_validacao_completo_ = erro_validacao_ + std::string(kQuebra) + std::string(detail);
  // Validar relies on this throw to stop: it has no return of its own after a failure.
  throw EZarqMDFeException(Configuracoes().Geral.ExibirErroSchema ? erro_validacao_completo_ : erro_validacao_);
}

std::string Manifesto::DocumentosNaoGerados() const {
  if (nao_gerados_.empty()) return {};
  return "Documentos informados não gerados no MDF-e " + std::to_string(mdfe_->Ide.nMDF) + ":" + std::string(kQuebra) +
         nao_gerados_;
}

void Manifesto::Validar() {
  // The schema cannot see a document that is not there: the manifest would go out without it.
  if (const std::string left_out = DocumentosNaoGerados(); !left_out.empty()) throw EZarqMDFeException(left_out);
  TZarqMDFe& component = Component();
  const std::string& xml = xml_assinado_.empty() ? xml_original_ : xml_assinado_;
  // The version comes from the model and not from the text, so the two must belong together, as
  // they do after GerarXML or LerXML.
  const double versao = mdfe_->infMDFe.versao;

  const std::string documento = ObterDFeXML(xml, "MDFe", kMDFeNamespace);
  if (documento.empty()) ValidationFailure("Falha na validação dos dados do Manifesto: ", "MDFe não encontrada no XML");

  std::string erro;
  const TSchemaMDFe modal_schema = TZarqMDFe::IdentificaSchemaModal(xml);
  std::string modal;
  // The modal's schema checks a document of its own, so the group is cut out and wrapped again.
  // For a road manifest, modal is "rodo": what stands between "<rodo>" and "</rodo>" is trimmed
  // and put into a new root "rodo" that carries the MDF-e namespace.
  switch (modal_schema) {
    case schmdfeModalAereo:
      modal = "aereo";
      break;
    case schmdfeModalAquaviario:
      modal = "aquav";
      break;
    case schmdfeModalFerroviario:
      modal = "ferrov";
      break;
    case schmdfeModalRodoviario:
      modal = "rodo";
      break;
    default:
      break;
  }
  // A modal group of no known kind names no schema of its own, and so fails here: the document's schema would let
  // any group through.
  const std::string modal_text =
      R"(<?xml version="1.0" encoding="UTF-8" ?><)" + modal + " xmlns=\"" + std::string(kMDFeNamespace) + "\">" +
      std::string(Trim(RetornarConteudoEntre(xml, "<" + modal + ">", "</" + modal + ">"))) + "</" + modal + ">";
  if (!component.SSL.Validar(modal_text, component.GerarNomeArqSchemaModal(documento, versao), erro)) {
    ValidationFailure("Falha na validação do Modal do Manifesto: ", erro);
  }
  // Reached only when the modal passed, so a manifest with errors in both parts reports those of
  // the modal first.
  if (!component.SSL.Validar(documento, component.GerarNomeArqSchema(LayMDFeRecepcao, versao), erro)) {
    ValidationFailure("Falha na validação dos dados do Manifesto: ", erro);
  }
}

bool Manifesto::VerificarAssinatura() {
  std::string erro;
  // An unsigned document is not signed here: there would be nothing to verify but our own signature.
  const bool valida = VerifyDocumentSignature(Component().SSL, xml_assinado_, "MDFe", kMDFeNamespace, "infMDFe", erro);
  // A true result leaves ErroValidacao untouched, so its text speaks of this check only after a
  // false.
  if (!valida) {
    erro_validacao_ = "Falha na validação da assinatura do Manifesto: " + std::to_string(mdfe_->Ide.nMDF) +
                      std::string(kQuebra) + erro;
  }
  return valida;
}

bool Manifesto::ValidarConcatChave() const {
  const TMDFe& mdfe = *mdfe_;
  const std::string& id = mdfe.infMDFe.Id;
  // Positions count from 1 and include the "MDFe" prefix, so the key starts at 5. A position past
  // the end gives an empty string, where substr alone could throw; a short or empty Id therefore
  // just fails the comparison.
  const auto at = [&](std::size_t position, std::size_t length) {
    return position - 1 < id.size() ? id.substr(position - 1, length) : std::string();
  };
  const DateTime::Parts emissao = mdfe.Ide.dhEmi.Decode();
  // The fields follow each other without a gap: state at 5, year at 7, month at 9, issuer at 11,
  // model at 25, series at 27, number at 30, emission type at 39 and code at 40, which leaves the
  // check digit at 48. The year 2024 is compared as "24", and an 11-digit CPF gets three zeros in
  // front.
  return at(5, 2) == IntToStrZero(mdfe.Ide.cUF, 2) && at(7, 2) == IntToStrZero(emissao.year, 4).substr(2, 2) &&
         at(9, 2) == IntToStrZero(emissao.month, 2) && at(11, 14) == PadLeft(OnlyNumber(mdfe.emit.CNPJCPF), 14, '0') &&
         at(25, 2) == mdfe.Ide.modelo && at(27, 3) == IntToStrZero(mdfe.Ide.serie, 3) &&
         at(30, 9) == IntToStrZero(mdfe.Ide.nMDF, 9) && at(39, 1) == TpEmisToStr(mdfe.Ide.tpEmis) &&
         at(40, 8) == IntToStrZero(mdfe.Ide.cMDF, 8);
}

bool Manifesto::ValidarRegrasdeNegocios() {
  const TMDFe& mdfe = *mdfe_;
  TConfiguracoesMDFe& configuracoes = Configuracoes();
  const std::string& id = mdfe.infMDFe.Id;
  // The same two year digits that ValidarConcatChave reads at position 7. A shorter Id gives an
  // empty string, which sorts before "12", so rule 666 is broken too.
  const std::string ano = id.size() >= 8 ? id.substr(6, 2) : std::string();
  // Every condition is evaluated while the table is built, so one call reports all broken rules
  // and not just the first. Rule 226 takes the state from the first two digits of the city code:
  // 3550308 gives "35". Rule 458 needs all its parts at once: layout 3.00, a transporter type, own
  // cargo, road transport, and a vehicle owner who is absent or the issuer.
  const struct {
    bool fails;
    std::string_view message;
  } rules[] = {
      {!ValidarCodigoDFe(mdfe.Ide.cMDF, mdfe.Ide.nMDF, 8), "897-Rejeição: Código numérico em formato inválido "},
      {mdfe.Ide.tpAmb != configuracoes.WebServices.Ambiente,
       "252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service"},
      {std::to_string(mdfe.emit.enderEmit.cMun).substr(0, 2) != std::to_string(configuracoes.WebServices.UFCodigo()),
       "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
      {mdfe.emit.enderEmit.UF != configuracoes.WebServices.UF(),
       "247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service"},
      {!ValidarConcatChave(),
       "227-Rejeição: Chave de Acesso do Campo Id difere da concatenação dos campos correspondentes"},
      {ano < "12", "666-Rejeição: Ano da chave de acesso é inferior a 2012"},
      {configuracoes.Geral.VersaoDF == ve300 && mdfe.Ide.tpTransp != ttNenhum &&
           mdfe.Ide.tpEmit == teTranspCargaPropria && mdfe.Ide.modal == moRodoviario &&
           (mdfe.rodo.veicTracao.prop.CNPJCPF.empty() || mdfe.rodo.veicTracao.prop.CNPJCPF == mdfe.emit.CNPJCPF),
       "458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido"},
  };
  std::string erros;
  for (const auto& rule : rules) {
    if (rule.fails) erros += std::string(rule.message) + std::string(kQuebra);
  }
  // Set on success as well, so the messages of an earlier check do not linger.
  erro_regras_de_negocios_ = erros.empty()
                                 ? std::string()
                                 : "Erro(s) nas Regras de negócios do Manifesto: " + std::to_string(mdfe.Ide.nMDF) +
                                       std::string(kQuebra) + erros;
  return erros.empty();
}

bool Manifesto::LerXML(std::string_view xml) {
  // Going through SetXMLOriginal gives the reader the UTF-8 form and fills XMLAssinado when the
  // text is signed. The result is true whenever the method returns; failures come as exceptions.
  SetXMLOriginal(xml);
  reader_->Leitor.SetArquivo(TextForReader(xml_original_));
  reader_->LerXml();
  return true;
}

bool Manifesto::GravarXML(std::string_view nome_arquivo, std::string_view path_arquivo) {
  // This has to precede the naming, since the default name needs the key that writing computes. A
  // text that is already there is saved as it is: fields changed since the last write are not in
  // it until GerarXML runs.
  if (xml_original_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nome_arquivo, path_arquivo);
  // The last argument is true here and false in the automatic saves: an explicit save reports that
  // an authorised manifest was kept, while the others keep it quietly.
  return StoreDocument(Component(), NomeArq, xml_original_, kStoredMDFe, true);
}

bool Manifesto::GravarStream(std::string& stream) {
  if (xml_original_.empty()) GerarXML();
  stream = xml_original_;
  return true;
}

void Manifesto::JuntarProtocolo(std::string_view documento, std::string_view protocolo, std::string_view versao) {
  // A protocol whose signature holds in no form would make a document that no verifier takes: the manifest stays
  // as it was signed.
  std::string why;
  const std::string form = ProtocolForm(protocolo, kStoredMDFe, why);
  if (!why.empty()) {
    throw EZarqMDFeException("Protocolo do MDF-e " + NumID() + " não pôde ser juntado ao documento: " + why);
  }
  TProcMDFe builder;
  // The signed text becomes an inner element, and XML allows a declaration only at the very start
  // of a document.
  builder.XML_MDFe = RemoverDeclaracaoXML(documento);
  builder.XML_Prot = form;
  builder.Versao = versao;
  if (!builder.GerarXML()) {
    throw EZarqMDFeException("Protocolo do MDF-e " + NumID() + " não pôde ser juntado ao documento:\r\n" +
                             JoinLines(builder.Gerador.ListaDeAlertas));
  }
  // The texts change only here, after everything that can be refused. As the wrapped manifest
  // carries its signature, XMLAssinado becomes the whole processed text too.
  SetXMLOriginal(builder.Gerador.ArquivoFormatoXML);
}

bool Manifesto::SalvarProcessado() {
  const TArquivosConfMDFe& arquivos = Configuracoes().Arquivos;
  // Having nothing to save counts as success; false is left for a save that did not store.
  if (!arquivos.Salvar || (arquivos.SalvarApenasMDFeProcessados && !Processado())) return true;
  bool stored = true;
  // An existing file under NomeArq is brought up to date first, and the computed name gets a copy
  // when it differs. With NomeArq "/a/x.xml" on disk and a computed folder "/b", both files end up
  // with the processed text.
  if (!NomeArq.empty() && platform::FileExists(NomeArq)) stored = SaveUnlessProcessedThere(NomeArq, xml_original_);
  const std::string computed = CalcularNomeArquivoCompleto();
  // The call stands before "&& stored" so that a failed first save does not skip the second.
  if (NomeArq != computed) stored = SaveUnlessProcessedThere(computed, xml_original_) && stored;
  return stored;
}

void Manifesto::JuntarESalvar(std::string_view documento, std::string_view protocolo, std::string_view versao) {
  FalhaAoGravar = StoringFailure([&] {
    // Both steps share one guard: when the joining throws, nothing is saved, and the manifest
    // keeps its signed text.
    JuntarProtocolo(documento, protocolo, versao);
    return SalvarProcessado();
  });
}

void Manifesto::EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem,
                            bool envia_pdf, const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                            const std::vector<std::string>& reply_to) {
  TZarqMDFe& component = Component();
  if (!component.MAIL) throw EZarqMDFeException("Componente ZarqMail não associado");
  std::vector<std::string> attachments = anexos;
  std::string stream;
  GravarStream(stream);
  // A PDF asked for without a linked printer is left out and the mail still goes.
  if (envia_pdf && component.DAMDFE()) {
    TZarqMDFeDAMDFeClass& printer = *component.DAMDFE();
    printer.ImprimirDAMDFePDF(mdfe_.get());
    // The file just written, wherever NomeDocumento put it: a file of the default name may be an older one.
    const std::vector<std::string> printed = printer.ArquivosPDF();
    // Thrown before the send, so no mail goes out lacking the PDF that the printer was asked for.
    if (printed.empty()) throw EZarqMDFeException("Erro ao gerar PDF: o DAMDFE não foi gravado");
    attachments.insert(attachments.end(), printed.begin(), printed.end());
  }
  component.EnviarEmail(para, assunto, mensagem, cc, attachments, stream, NumID() + "-mdfe.xml", reply_to);
}

void Manifesto::Imprimir() {
  TZarqMDFeDAMDFeClass* printer = Component().DAMDFE();
  if (!printer) throw EZarqMDFeException("Componente DAMDFE não associado.");
  printer->ImprimirDAMDFe(mdfe_.get());
}

void Manifesto::ImprimirPDF() {
  TZarqMDFeDAMDFeClass* printer = Component().DAMDFE();
  if (!printer) throw EZarqMDFeException("Componente DAMDFE não associado.");
  printer->ImprimirDAMDFePDF(mdfe_.get());
}

std::string Manifesto::CalcularNomeArquivo() const {
  const std::string id = NumID();
  if (id.empty()) throw EZarqMDFeException("ID Inválido. Impossível Salvar XML");
  return id + "-mdfe.xml";
}

std::string Manifesto::CalcularPathArquivo() const {
  TConfiguracoesMDFe& configuracoes = Configuracoes();
  // An emission date that is still unset is a zero date, which GetPathMDFe takes as today.
  const DateTime data = configuracoes.Arquivos.EmissaoPathMDFe ? mdfe_->Ide.dhEmi : DateTime::Now();
  return PathWithDelim(configuracoes.Arquivos.GetPathMDFe(data, mdfe_->emit.CNPJCPF, mdfe_->emit.IE));
}

std::string Manifesto::CalcularNomeArquivoCompleto(std::string_view nome_arquivo, std::string_view path_arquivo) const {
  // The defaults are passed as functions, so they need not run when the caller gives a full name;
  // CalcularNomeArquivo would throw for a manifest without a key.
  return DocumentFileName(
      nome_arquivo, path_arquivo, [this] { return CalcularNomeArquivo(); }, [this] { return CalcularPathArquivo(); });
}

// The container ---------------------------------------------------------------------------------------------------

TConfiguracoesMDFe& TManifestos::Configuracoes() const { return owner_.Configuracoes; }

Manifesto* TManifestos::Find(std::string_view chave) {
  for (Manifesto& item : items_) {
    // NumID holds digits only, so chave must come without the "MDFe" prefix. An empty chave
    // matches the first item that has no key yet.
    if (item.NumID() == chave) return &item;
  }
  return nullptr;
}

void TManifestos::Imprimir() {
  TZarqMDFeDAMDFeClass* printer = owner_.DAMDFE();
  if (!printer) throw EZarqMDFeException("Componente DAMDFE não associado.");
  // Null in place of one model stands for every loaded document.
  printer->ImprimirDAMDFe(nullptr);
}

void TManifestos::ImprimirPDF() {
  TZarqMDFeDAMDFeClass* printer = owner_.DAMDFE();
  if (!printer) throw EZarqMDFeException("Componente DAMDFE não associado.");
  printer->ImprimirDAMDFePDF(nullptr);
}

bool TManifestos::LoadFromString(std::string_view xml, bool gerar_mdfe) {
  return LoadDocuments(SplitDocuments(ConverteXMLtoNativeString(xml), kManifestTags), gerar_mdfe);
}

namespace {

// Completes the text of `candidates` that the protocol attests (CompleteStoredDocument).
bool Complete(TZarqMDFe& component, const std::vector<std::string>& candidates, std::string_view xml_prot,
              std::string_view dig_val, std::string_view versao, std::string* notice) {
  // The lambda takes the steps of JuntarProtocolo on a text from the store. It answers false with
  // the reason in `why` instead of throwing, and fills `processed` only on success.
  return CompleteStoredDocument(
      component, candidates,
      [&](const std::string& signed_text, std::string& processed, std::string& why) {
        const std::string form = ProtocolForm(xml_prot, kStoredMDFe, why);
        if (!why.empty()) return false;
        TProcMDFe builder;
        builder.XML_MDFe = RemoverDeclaracaoXML(signed_text);
        builder.XML_Prot = form;
        builder.Versao = std::string(versao);
        // An unsigned text stops before the builder runs, which leaves the alert list empty and
        // gives the reason "Documento não assinado".
        if (!XmlEstaAssinado(signed_text) || !builder.GerarXML()) {
          why = builder.Gerador.ListaDeAlertas.empty() ? "Documento não assinado"
                                                       : JoinLines(builder.Gerador.ListaDeAlertas);
          return false;
        }
        processed = builder.Gerador.ArquivoFormatoXML;
        return true;
      },
      kStoredMDFe, dig_val, notice);
}

// Where signing stores the manifests of the 44-digit `key`, when nothing of it is loaded.
std::vector<std::string> StoredOfKey(TZarqMDFe& component, const std::string& key) {
  TArquivosConfMDFe& arquivos = component.Configuracoes.Arquivos;
  // The issuer's 14 digits follow the state, year and month in the key, hence index 6. The key
  // must have its 44 digits, which both callers check beforehand.
  return StoredDocumentCandidates(key, key + "-mdfe.xml",
                                  [&](DateTime data) { return arquivos.GetPathMDFe(data, key.substr(6, 14)); });
}

}  // namespace

bool CompletarArmazenado(TZarqMDFe& component, std::string_view chave, std::string_view xml_prot,
                         std::string_view dig_val, std::string_view versao, std::string* notice) {
  // Dropping everything but digits lets chave come with its prefix; the length test then guards
  // the cut in StoredOfKey.
  const std::string key = OnlyNumber(chave);
  if (!component.Configuracoes.Arquivos.Salvar || xml_prot.empty() || key.size() != 44) return false;
  return Complete(component, StoredOfKey(component, key), xml_prot, dig_val, versao, notice);
}

bool DigestDiffers(const TZarqMDFe& component, const Manifesto& item, std::string_view dig_val, bool ignore_case) {
  const std::string& own = item.MDFe().signature.DigestValue;
  // False does not mean equal digests: it is also the answer when the check is switched off or
  // either digest is missing.
  if (!component.Configuracoes.Geral.ValidarDigest || dig_val.empty() || own.empty()) return false;
  return ignore_case ? !SameText(dig_val, own) : dig_val != own;
}

bool AutorizouOutroManifesto(TZarqMDFe& component, Manifesto& item, std::string_view dig_val, std::string_view xml_prot,
                             std::string_view versao, std::string& notice) {
  const std::string key = item.NumID();
  // The usual answer, the loaded document's own protocol, costs no look at the store.
  if (dig_val.empty() || UpperLatin1(dig_val) == UpperLatin1(item.MDFe().signature.DigestValue)) return false;
  if (key.size() != 44 || !component.Configuracoes.Arquivos.Salvar || xml_prot.empty()) return false;
  // The item's own file is the first candidate, and the loop leaves it out when the folders of the
  // key yield the same path again.
  std::vector<std::string> candidates{item.NomeArq.empty() ? item.CalcularNomeArquivoCompleto() : item.NomeArq};
  for (const std::string& candidate : StoredOfKey(component, key)) {
    if (candidate != candidates.front()) candidates.push_back(candidate);
  }
  return CompleteOtherDocument(
      candidates, dig_val, item.MDFe().signature.DigestValue, item.XMLOriginal(), kStoredMDFe,
      [&](std::string* what) { return Complete(component, candidates, xml_prot, dig_val, versao, what); }, notice);
}

}  // namespace tarvo::mdfe
