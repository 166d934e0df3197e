/*
 * Keeps each document as both a model and its XML text, and carries it through generating,
 * signing, validating, naming, saving, mailing and printing. GerarXML turns the model into text
 * and LerXML does the reverse; both store the text through SetXMLOriginal, which also decides
 * whether it counts as signed. Signing generates the text twice, first to sign it and then to add
 * the signature and QR code. Settings, certificate, printer and mailer are reached through the
 * collection's component, which must therefore outlive the documents. The collection loads texts
 * by splitting them into documents.
 */
#include "cte/services/container.h"

#include <exception>
#include <string>

#include "cte/document/codes.h"
#include "cte/services/component.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/document_split.h"
#include "framework/documents/saving_rule.h"
#include "framework/documents/signature_check.h"
#include "platform/file_system.h"

namespace tarvo {

namespace {

// Texts of the line break that the messages put between their parts.
constexpr std::string_view kQuebra = "\r\n";

// Each entry gives the document's element and then the names of the processed wrappers it may
// arrive in.
const DocumentTags kTagsCTe{"CTe", {"cteProc", "procCTe"}};
const DocumentTags kTagsCTeOS{"CTeOS", {"cteOSProc", "procCTeOS"}};
const DocumentTags kTagsGTVe{"GTVe", {"GTVeProc", "procGTVe"}};

// The document element of a model number.
std::string_view GrupoDoModelo(int modelo) {
  // The ok flag is not consulted: whatever is not recognised as CT-e OS or GTV-e takes the CTe
  // element.
  bool ok = false;
  switch (cte::StrToModeloCTe(ok, std::to_string(modelo))) {
    case cte::moCTeOS:
      return "CTeOS";
    case cte::moGTVe:
      return "GTVe";
    default:
      return "CTe";
  }
}

}  // namespace

// Conhecimento ---------------------------------------------------------------------------------------------------

Conhecimento::Conhecimento(TConhecimentos& collection)
    : collection_(collection),
      cte_(std::make_unique<cte::TCTe>()),
      writer_(std::make_unique<cte::TCTeW>(*cte_)),
      reader_(std::make_unique<cte::TCTeR>(*cte_)) {
  // These are starting values, copied once from the configuration when the document is created.
  // The writer and the reader were built on the object that cte_ owns, so that object may be
  // changed but must not be replaced by another.
  const TConfiguracoesCTe& configuracoes = Configuracoes();
  cte::TCTe& cte = *cte_;
  cte.ide.modelo = configuracoes.Geral.ModeloDFCodigo();
  cte.infCTe.versao = cte::VersaoCTeToDbl(configuracoes.Geral.VersaoDF);
  cte.ide.tpCTe = cte::tcNormal;
  cte.ide.verProc = "ZarqCTe";
  cte.ide.tpAmb = configuracoes.WebServices.Ambiente;
  cte.ide.tpEmis = configuracoes.Geral.FormaEmissao;
  cte.ide.indGlobalizado = tiNao;
  cte.infCTeNorm.infCteSub.indAlteraToma = tiNao;
  if (TZarqCTeDACTEClass* printer = Component().DACTE()) cte.ide.tpImp = printer->TipoDACTE;
}

Conhecimento::~Conhecimento() = default;

TZarqCTe& Conhecimento::Component() const { return collection_.ZarqCTe(); }
TConfiguracoesCTe& Conhecimento::Configuracoes() const { return collection_.Configuracoes(); }
std::string Conhecimento::Grupo() const { return std::string(GrupoDoModelo(cte_->ide.modelo)); }

void Conhecimento::SetXMLOriginal(std::string_view value) {
  xml_original_ = ConverteXMLtoUTF8(value);
  // The signed text is either identical to the original or empty. Storing an unsigned text thus
  // drops an earlier signed one, and XMLAssinado will sign again when next asked.
  xml_assinado_ = XmlEstaAssinado(xml_original_) ? xml_original_ : std::string();
}

const std::string& Conhecimento::XMLAssinado() {
  // Asking for the signed text of an unsigned document runs the whole signing, so this accessor
  // can use the certificate, rewrite the model's QR code, save a file and throw.
  if (xml_assinado_.empty()) Assinar();
  return xml_assinado_;
}

int Conhecimento::cStat() const { return cte_->procCTe.cStat; }
std::string Conhecimento::Msg() const { return cte_->procCTe.xMotivo; }
bool Conhecimento::Confirmado() const { return TZarqCTe::cStatConfirmado(cStat()); }
bool Conhecimento::Processado() const { return TZarqCTe::cStatProcessado(cStat()); }
bool Conhecimento::Cancelado() const { return TZarqCTe::cStatCancelado(cStat()); }
std::string Conhecimento::NumID() const { return std::string(Trim(OnlyNumber(cte_->infCTe.Id))); }

std::string Conhecimento::GerarXML() {
  // The writer may give the document another Id, so the old one is kept to tell below whether the
  // file name still fits.
  const std::string id_anterior = cte_->infCTe.Id;
  const TConfiguracoesCTe& configuracoes = Configuracoes();
  ConfigureWriter(*writer_, configuracoes);

  writer_->GerarXml();
  SetXMLOriginal(writer_->Gerador.ArquivoFormatoXML);

  // A changed Id moves the name but not the folder: a file name built from the old key becomes the
  // new key followed by -cte.xml in the same folder. A document without a name yet gets none here.
  if (!NomeArq.empty() && cte_->infCTe.Id != id_anterior) {
    std::string folder, name, extension;
    ParseNomeArquivo(NomeArq, folder, name, extension);
    NomeArq = CalcularNomeArquivoCompleto({}, folder);
  }

  // The alerts belong to the latest generation only; Validar puts them in its error messages.
  alertas_.clear();
  for (const std::string& alerta : writer_->Gerador.ListaDeAlertas) alertas_ += alerta + std::string(kQuebra);
  return xml_original_;
}

// The order matters: the text is generated and signed, the signature is read back into the model,
// the QR code is built from the key, and the text is generated again with both. Model changes made
// after this are not covered by the signature.
void Conhecimento::Assinar() {
  TZarqCTe& component = Component();
  cte::TCTe& cte = *cte_;
  if (!component.OnAntesDeAssinar()) component.SSL.ValidarCNPJCertificado(cte.emit.CNPJ);

  const std::string xml = ConverteXMLtoUTF8(GerarXML());
  const std::string assinado = component.SSL.Assinar(xml, Grupo(), "infCte");
  xml_assinado_ = assinado;
  xml_original_ = assinado;

  // The second GerarXML writes from the model. Without the signature there, its text would be
  // unsigned and SetXMLOriginal would clear xml_assinado_.
  cte.signature.ReadFrom(XmlElement::Document(assinado));

  // The key is read from the model only after the first generation, which may have changed it. The
  // QR code lies outside infCte, so adding it now leaves the signed content as it was.
  cte.infCTeSupl.qrCodCTe =
      component.GetURLQRCode(cte.ide.cUF, cte.ide.tpAmb, cte.ide.tpEmis, cte.infCTe.Id, cte.infCTe.versao);
  // The authoriser compares digests, so the second write must reproduce infCte byte for byte.
  GerarXML();

  const TConfiguracoesCTe& configuracoes = Configuracoes();
  // With SalvarApenasCTeProcessados set, the signed but not yet authorised document is not
  // written. The calculated destination is not kept in NomeArq.
  if (configuracoes.Arquivos.Salvar && !configuracoes.Arquivos.SalvarApenasCTeProcessados) {
    const std::string destino = NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq;
    StoreDocument(component, destino, xml_assinado_, kStoredCTe, false);
  }
}

// Checks the text against the schemas, first the modal's part on its own and then the whole
// document, and throws at the first failure. It does not sign: an unsigned document is checked
// from its original text.
void Conhecimento::Validar() {
  TZarqCTe& component = Component();
  const TConfiguracoesCTe& configuracoes = Configuracoes();
  const cte::TCTe& cte = *cte_;
  std::string xml = xml_assinado_.empty() ? xml_original_ : xml_assinado_;
  const std::string ns = cte::kNamespaceCTe;

  // The cut begins right after the element's name, so the text still starts with the attributes of
  // infModal. They disappear when the modal's own group is cut out below.
  std::string modal(Trim(RetornarConteudoEntre(xml, "<infModal", "</infModal>")));
  // The search for the modal's group below looks for its opening tag without attributes, so a
  // namespace declared on it has to go first.
  modal = FastStringReplace(modal, " xmlns=\"" + ns + "\"", "", true, true);
  // The modal's own group, under the namespace that the cut-out text no longer inherits.
  const std::string tag(ElementoDoModal(TZarqCTe::IdentificaSchemaModal(xml)));
  if (!tag.empty()) {
    modal = "<" + tag + " xmlns=\"" + ns + "\">" +
            std::string(Trim(RetornarConteudoEntre(modal, "<" + tag + ">", "</" + tag + ">"))) + "</" + tag + ">";
  }
  modal = R"(<?xml version="1.0" encoding="UTF-8" ?>)" + modal;

  bool ok = false;
  const cte::TModeloCTe modelo = cte::StrToModeloCTe(ok, std::to_string(cte.ide.modelo));
  const cte::TLayOutCTe layout = modelo == cte::moCTeOS  ? cte::LayCTeRecepcaoOS
                                 : modelo == cte::moGTVe ? cte::LayCTeRecepcaoGTVe
                                                         : cte::LayCTeRecepcao;
  const std::string grupo(GrupoDoModelo(cte.ide.modelo));
  // Reduces the text to the document's own element, leaving out a processed wrapper. An empty
  // result means that the element for this model is not there, which is reported before any schema
  // is used.
  xml = ObterDFeXML(xml, grupo, ns);

  const auto fail = [&](std::string_view prefixo, std::string_view erro) {
    // Both messages are stored before the throw, so the full one can be read even when
    // ExibirErroSchema is off and the exception carries only the short one, with the document
    // number and the alerts.
    erro_validacao_ = std::string(prefixo) + std::to_string(cte.ide.nCT) + std::string(kQuebra) + alertas_;
    erro_validacao_completo_ = erro_validacao_ + std::string(kQuebra) + std::string(erro);
    throw EZarqCTeException(configuracoes.Geral.ExibirErroSchema ? erro_validacao_completo_ : erro_validacao_);
  };

  std::string erro;
  if (xml.empty()) fail("Falha na validação dos dados do Conhecimento: ", grupo + " não encontrada no XML");

  // Only normal and substitute documents have their modal checked. Model 57 is checked for every
  // modal, model 67 only for road transport other than carriage of valuables, and model 64 not at
  // all.
  const bool com_modal = (cte.ide.tpCTe == cte::tcNormal || cte.ide.tpCTe == cte::tcSubstituto) &&
                         (cte.ide.modelo == 57 || (cte.ide.modelo == 67 && cte.ide.modal == mdRodoviario &&
                                                   cte.ide.tpServ != cte::tsTranspValores));
  if (com_modal && !component.SSL.Validar(modal, component.GerarNomeArqSchemaModal(xml, cte.infCTe.versao), erro)) {
    fail("Falha na validação do Modal do Conhecimento: ", erro);
  }
  if (!component.SSL.Validar(xml, component.GerarNomeArqSchema(layout, cte.infCTe.versao), erro)) {
    fail("Falha na validação dos dados do Conhecimento: ", erro);
  }
}

bool Conhecimento::VerificarAssinatura() {
  const cte::TCTe& cte = *cte_;
  std::string erro;
  // Reads the field and not XMLAssinado(), so checking never signs the document as a side effect.
  // On failure only the short message is replaced.
  const bool valida =
      VerifyDocumentSignature(Component().SSL, xml_assinado_, Grupo(), cte::kNamespaceCTe, "infCte", erro);
  if (!valida) {
    erro_validacao_ = "Falha na validação da assinatura do Conhecimento: " + std::to_string(cte.ide.nCT) +
                      std::string(kQuebra) + erro;
  }
  return valida;
}

// Compares the Id with the fields it is built from. Positions count from 1 and include the three
// letters CTe, so the state is at 4. For state 35, March 2024, series 1 and number 123, the parts
// are 35, 24, 03, then the issuer and model, then 001 and 000000123. The final check digit, at 47,
// is not compared.
bool Conhecimento::ValidarConcatChave() const {
  const cte::TCTe& cte = *cte_;
  const DateTime::Parts emissao = cte.ide.dhEmi.Decode();
  const std::string& id = cte.infCTe.Id;
  const auto at = [&](std::size_t position, std::size_t length) {
    // A position past the end gives an empty text, so a short or missing Id fails the comparison
    // instead of making substr throw.
    return position - 1 < id.size() ? id.substr(position - 1, length) : std::string();
  };
  // As the key holds it: a CNPJ, or a CPF filled with zeros on the left.
  const std::string emitente = OnlyNumber(cte.emit.CNPJ);
  // An 11-digit CPF gains three zeros in front; digits beyond the fourteenth are dropped.
  const std::string documento = emitente.size() >= 14 ? emitente.substr(0, 14) : Poem_Zeros(emitente, 14);
  return at(4, 2) == IntToStrZero(cte.ide.cUF, 2) && at(6, 2) == IntToStrZero(emissao.year, 4).substr(2, 2) &&
         at(8, 2) == IntToStrZero(emissao.month, 2) && at(10, 14) == documento &&
         at(24, 2) == std::to_string(cte.ide.modelo) && at(26, 3) == IntToStrZero(cte.ide.serie, 3) &&
         at(29, 9) == IntToStrZero(cte.ide.nCT, 9) && at(38, 1) == TpEmisToStr(cte.ide.tpEmis) &&
         at(39, 8) == IntToStrZero(cte.ide.cCT, 8);
}

bool Conhecimento::ValidarRegrasdeNegocios() {
  const cte::TCTe& cte = *cte_;
  const TConfiguracoesCTe& configuracoes = Configuracoes();
  // Each flag is true when its rule is broken. All are evaluated, so the user sees every problem
  // at once. The last one relies on a municipality code starting with its state's code: 3550308
  // gives 35, which must equal the configured state.
  const std::pair<bool, std::string_view> regras[] = {
      {!ValidarConcatChave(),
       "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
      {!ValidarCodigoDFe(cte.ide.cCT, cte.ide.nCT, 8), "897-Rejeição: Código numérico em formato inválido "},
      {configuracoes.WebServices.Ambiente != cte.ide.tpAmb,
       "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente do CT-e difere do "
       "ambiente do Web Service)"},
      {cte.ide.serie > 889, "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)"},
      {std::to_string(cte.emit.enderEmit.cMun).substr(0, 2) != std::to_string(configuracoes.WebServices.UFCodigo()),
       "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
  };
  std::string erros;
  for (const auto& [quebrada, texto] : regras) {
    if (quebrada) erros += std::string(texto) + std::string(kQuebra);
  }
  // Assigned on success too, so errors of an earlier check do not remain.
  erro_regras_de_negocios_ = erros.empty()
                                 ? std::string()
                                 : "Erro(s) nas Regras de negócios do Conhecimento: " + std::to_string(cte.ide.nCT) +
                                       std::string(kQuebra) + erros;
  return erros.empty();
}

std::string Conhecimento::CalcularNomeArquivo() const {
  const std::string id = NumID();
  // Without digits in the Id there is no key to name the file by, so GerarXML or LerXML must have
  // filled it first.
  if (id.empty()) throw EZarqCTeException("ID Inválido. Impossível Salvar XML");
  return id + "-cte.xml";
}

std::string Conhecimento::CalcularPathArquivo() const {
  const TConfiguracoesCTe& configuracoes = Configuracoes();
  // Dating by issue keeps a document in the same folder whenever it is saved; otherwise the folder
  // follows the day of saving.
  const DateTime data = configuracoes.Arquivos.EmissaoPathCTe ? cte_->ide.dhEmi : DateTime::Now();
  // The 0 asks for the component's configured model, so the folder name does not follow this
  // document's own ide.modelo.
  return PathWithDelim(Configuracoes().Arquivos.GetPathCTe(cte_->emit.CNPJ, cte_->emit.IE, data, 0));
}

std::string Conhecimento::CalcularNomeArquivoCompleto(std::string_view nome_arquivo,
                                                      std::string_view path_arquivo) const {
  // Name and folder are handed over as functions, so merely building the arguments neither demands
  // a key nor creates a folder.
  return DocumentFileName(
      nome_arquivo, path_arquivo, [this] { return CalcularNomeArquivo(); }, [this] { return CalcularPathArquivo(); });
}

bool Conhecimento::LerXML(std::string_view xml) {
  // Stored first because the reader takes the converted text. A signed document is recognised
  // here, so it is not signed again when its signed text is asked for.
  SetXMLOriginal(xml);
  // The reader unescapes every value once, so it is given the text as it stands.
  reader_->Leitor.SetArquivo(xml_original_);
  reader_->LerXml();
  // There is no false result: a failure to read can show only as an exception.
  return true;
}

bool Conhecimento::GravarXML(std::string_view nome_arquivo, std::string_view path_arquivo) {
  // Existing text is saved as it stands. Changes made to the model since it was loaded or
  // generated reach the file only after another GerarXML.
  if (xml_original_.empty()) GerarXML();
  // NomeArq is set before the write, so it holds the intended name even when storing fails, and
  // later saves by Assinar go there.
  NomeArq = CalcularNomeArquivoCompleto(nome_arquivo, path_arquivo);
  return StoreDocument(Component(), NomeArq, xml_original_, kStoredCTe, true);
}

bool Conhecimento::GravarStream(std::string& stream) {
  if (xml_original_.empty()) GerarXML();
  stream = xml_original_;
  return true;
}

void Conhecimento::EnviarEmail(std::string_view para, std::string_view assunto,
                               const std::vector<std::string>& mensagem, bool envia_pdf,
                               const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                               const std::vector<std::string>& reply_to) {
  TZarqCTe& component = Component();
  // Checked first, so that no PDF is produced for a message that cannot be sent.
  if (!component.MAIL.get()) throw EZarqCTeException("Componente ZarqMail não associado");
  std::vector<std::string> anexos_envio = anexos;
  std::string stream;
  GravarStream(stream);
  // A missing printer only leaves the PDF out; the message still goes with the XML. This differs
  // from Imprimir, which throws without a printer.
  if (envia_pdf && component.DACTE()) {
    TZarqCTeDACTEClass& printer = *component.DACTE();
    printer.ImprimirDACTePDF(cte_.get());
    // The file just written, wherever NomeDocumento put it: a file of the default name may be an older one.
    const std::vector<std::string> printed = printer.ArquivosPDF();
    if (printed.empty()) throw EZarqCTeException("Erro ao gerar PDF: o DACTE não foi gravado");
    // The caller's attachments stay first and the list passed in is not changed, because the files
    // are added to a copy.
    anexos_envio.insert(anexos_envio.end(), printed.begin(), printed.end());
  }
  component.EnviarEmail(para, assunto, mensagem, cc, anexos_envio, stream, NumID() + "-cte.xml", reply_to);
}

void Conhecimento::Imprimir() { Component().DACTEAssociado().ImprimirDACTe(cte_.get()); }

void Conhecimento::ImprimirPDF() { Component().DACTEAssociado().ImprimirDACTePDF(cte_.get()); }

// TConhecimentos -------------------------------------------------------------------------------------------------

TConfiguracoesCTe& TConhecimentos::Configuracoes() const { return owner_.Configuracoes; }

// The null stands in place of a single document, where Conhecimento::Imprimir passes its own.
void TConhecimentos::Imprimir() { owner_.DACTEAssociado().ImprimirDACTe(nullptr); }

void TConhecimentos::ImprimirPDF() { owner_.DACTEAssociado().ImprimirDACTePDF(nullptr); }

void TConhecimentos::ImprimirPDF(std::string& stream) { owner_.DACTEAssociado().ImprimirDACTePDF(stream, nullptr); }

bool TConhecimentos::LoadFromString(std::string_view xml, bool gerar_cte) {
  const std::string texto = ConverteXMLtoNativeString(xml);
  // The kind is told by the closing tag and decided once for the whole text, so all its documents
  // are split as one kind. CT-e OS is tried first, then GTV-e, and a text with neither is split as
  // CT-e. The closing bracket is part of the search, so the end of a GTVeProc wrapper alone does
  // not count as a GTVe.
  const DocumentTags& tags = texto.find("</CTeOS>") != std::string::npos  ? kTagsCTeOS
                             : texto.find("</GTVe>") != std::string::npos ? kTagsGTVe
                                                                          : kTagsCTe;
  return LoadDocuments(SplitDocuments(texto, tags), gerar_cte);
}

}  // namespace tarvo
