/*
 * Turns manifests and events into prepared pages, then prints, previews or saves them as PDF. The
 * public calls go through Prepare or PrepareEvento, which load the template, fill the datasets and
 * variables, and let Render lay out the pages into prepared_. While a template is laid out it
 * reads its values back through the nested Data class, which looks into the printer's current
 * datasets, manifest pointer and flags. That state is shared and replaced by each preparation, so
 * the template has to be loaded before the data, and the data has to be in place before Render.
 */
#include "printing/damdfe/printer.h"

#include <algorithm>
#include <cctype>

#include "foundation/core/files.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "mdfe/services/component.h"
#include "platform/file_system.h"
#include "printing/engine/output.h"
#include "printing/engine/pdf_writer.h"

namespace tarvo::printing::damdfe {
namespace {

// The variable names a template may use, checked while it is parsed. Variavel gives the values, so
// a new name needs an entry here and a branch there; a name without a branch reads as false.
constexpr std::string_view kVariaveis[] = {"CANCELADO", "ENCERRADO", "PREVISAO", "MUNDESCARGA", "HOMOLOGACAO"};

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::string Upper(std::string text) {
  // The cast to unsigned char is required: toupper is undefined for the negative values a plain
  // char can take with accented letters.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The datasets and variables as the template's references read them.
class TZarqMDFeDAMDFEFR::Data : public TemplateData {
 public:
  // Keeps a reference only. The printer owns this object through data_, so the reference holds as
  // long as the printer stays where it was built.
  explicit Data(const TZarqMDFeDAMDFEFR& printer) : printer_(printer) {}

  int RecordCount(std::string_view dataset) const override {
    const Dataset* d = printer_.datasets_.Find(dataset);
    return d ? d->RecordCount() : 0;
  }

  // Gives the printed text of one field. Unknown datasets, unknown fields and null values print as
  // nothing. The format is either a kind and a mask, such as "number #,##0.00", or one of the
  // words "upper" and "digits".
  std::string FieldText(const ValueRef& ref, int record) const override {
    const Dataset* d = printer_.datasets_.Find(ref.dataset);
    if (!d) return {};
    const int index = d->FieldIndex(ref.name);
    const FieldValue& value = d->Value(record, index);
    if (value.null || index < 0) return {};
    // Takes what follows the first blank, so "date DD/MM/YYYY" gives "DD/MM/YYYY". Without a
    // blank, find returns npos, npos + 1 wraps to 0 and the mask is the whole format; that does no
    // harm because neither prefix test below then matches.
    const std::string mask = ref.format.substr(ref.format.find(' ') + 1);
    const bool number_format = ref.format.rfind("number ", 0) == 0;
    const bool date_format = ref.format.rfind("date ", 0) == 0;
    std::string text;
    switch (d->Fields()[static_cast<std::size_t>(index)].kind) {
      case FieldKind::kInteger:
        text = number_format ? FormatFloatBr(Currency::FromInt(value.integer), mask) : std::to_string(value.integer);
        break;
      case FieldKind::kCurrency:
        text = FormatFloatBr(value.currency, number_format ? mask : std::string_view("#,##0.00"));
        break;
      case FieldKind::kDateTime:
        // A zero date means no date and prints blank, not as the first day of the calendar.
        if (value.date.IsZero()) return {};
        text = FormatDateTimeBr(value.date, date_format ? mask : std::string_view("DD/MM/YYYY hh:nn:ss"));
        break;
      default:
        text = value.text;
        break;
    }
    if (ref.format == "upper") text = UpperLatin1(text);
    if (ref.format == "digits") text = OnlyNumber(text);
    return text;
  }

  // The numeric view of a field; dates count as their number of days. Text, memo and picture
  // fields return false and leave number as it was.
  bool FieldNumber(const ValueRef& ref, int record, double& number) const override {
    const Dataset* d = printer_.datasets_.Find(ref.dataset);
    if (!d) return false;
    const int index = d->FieldIndex(ref.name);
    const FieldValue& value = d->Value(record, index);
    if (value.null || index < 0) return false;
    switch (d->Fields()[static_cast<std::size_t>(index)].kind) {
      case FieldKind::kInteger:
        number = static_cast<double>(value.integer);
        return true;
      case FieldKind::kCurrency:
        number = value.currency.ToDouble();
        return true;
      case FieldKind::kDateTime:
        number = value.date.Days();
        return true;
      default:
        return false;
    }
  }

  bool Variable(std::string_view name) const override { return printer_.Variavel(name); }

  std::string PictureBytes(const ValueRef& ref) const override {
    const Dataset* d = printer_.datasets_.Find(ref.dataset);
    // Pictures are read from the first record whatever record is being printed, which suits
    // Parametros with its single record.
    return d ? d->Value(0, ref.name).text : std::string();
  }

  std::string QrCodeText() const override {
    const mdfe::TMDFe* mdfe = printer_.mdfe_;
    // Trimming serves the test alone; the text goes out exactly as the manifest holds it. With no
    // manifest loaded, as in an event print without one, there is no code.
    if (!mdfe || Trim(mdfe->infMDFeSupl.qrCodMDFe).empty()) return {};
    return mdfe->infMDFeSupl.qrCodMDFe;
  }

 private:
  const TZarqMDFeDAMDFEFR& printer_;
};

TZarqMDFeDAMDFEFR::TZarqMDFeDAMDFEFR() : data_(std::make_unique<Data>(*this)) {}
// Defaulted here and not in the class because the unique_ptr needs the complete Data type to
// destroy it.
TZarqMDFeDAMDFEFR::~TZarqMDFeDAMDFEFR() = default;

// CANCELADO is true through the printer's setting or through the manifest's own status, and needs
// a loaded manifest only for the second.
bool TZarqMDFeDAMDFEFR::Variavel(std::string_view name) const {
  if (name == "CANCELADO") {
    if (Cancelada) return true;
    // Cancelled, and cancelled or refused after the deadline of its authorisation.
    return mdfe_ && (mdfe_->procMDFe.cStat == 101 || mdfe_->procMDFe.cStat == 151 || mdfe_->procMDFe.cStat == 155);
  }
  if (name == "ENCERRADO") return Encerrado;
  if (name == "MUNDESCARGA") return mun_descarga_;
  if (name == "HOMOLOGACAO") return homologacao_;
  return false;  // PREVISAO
}

// The setting is either the path of an .FR3 file or the template text itself. The two callbacks
// let the parser check each name it meets against the real datasets and variables; an empty field
// name asks about the dataset alone.
const Template& TZarqMDFeDAMDFEFR::LoadTemplate(const std::string& setting, bool evento) {
  const std::string what = evento ? "EVENTO" : "DAMDFe";
  if (Trim(setting).empty()) throw EZarqMDFeDAMDFEFR("Caminho do arquivo de impressão do " + what + " não assinalado.");
  const TemplateNames names{[this](std::string_view dataset, std::string_view field) {
                              const Dataset* d = datasets_.Find(dataset);
                              return d && (field.empty() || d->FieldIndex(field) >= 0);
                            },
                            [](std::string_view variable) {
                              return std::find(std::begin(kVariaveis), std::end(kVariaveis), variable) !=
                                     std::end(kVariaveis);
                            }};
  homologacao_ = false;  // each load starts from the template's own state: no homologation event known yet
  // The length test protects size() - 4, which would wrap round on shorter text. Upper makes
  // "damdfe.fr3" count as a file as well.
  const bool is_file = setting.size() >= 4 && Upper(setting.substr(setting.size() - 4)) == ".FR3";
  if (!is_file) {
    template_ = ParseTemplate(setting, names);
    return template_;
  }
  if (!platform::FileExists(setting))
    throw EZarqMDFeDAMDFEFR("Caminho do arquivo de impressão do " + what + " \"" + setting + "\" inválido.");
  try {
    template_ = ParseTemplate(platform::ReadWholeFile(setting), names);
  } catch (const ETemplateError& error) {
    // The parser knows only the text, so the file name is put in front of its message here.
    throw ETemplateError(setting + ": " + error.what());
  }
  return template_;
}

mdfe::TZarqMDFe& TZarqMDFeDAMDFEFR::Componente() const {
  if (!ZarqMDFe()) throw EZarqMDFeDAMDFEFR("Propriedade ZarqMDFe não assinalada.");
  return *ZarqMDFe();
}

// Collects pointers into the component's container, not copies, so they hold only while its
// manifests stay in place.
std::vector<const mdfe::TMDFe*> TZarqMDFeDAMDFEFR::Manifestos() const {
  const mdfe::TManifestos& manifestos = Componente().Manifestos;
  std::vector<const mdfe::TMDFe*> list;
  list.reserve(static_cast<std::size_t>(manifestos.Count()));
  for (int i = 0; i < manifestos.Count(); ++i) list.push_back(&manifestos.Items(i).MDFe());
  return list;
}

// Makes one manifest current. Its pointer is kept because the status variable and the QR code are
// read from it later, during Render. The settings are passed by position and must follow the order
// of ConfiguracaoDados.
void TZarqMDFeDAMDFEFR::Carrega(const mdfe::TMDFe& mdfe) {
  mdfe_ = &mdfe;
  ConfiguracaoDados config{Protocolo, Logo, Sistema, Usuario, Site, nullptr};
  if (mdfe::TZarqMDFe* componente = ZarqMDFe()) {
    config.UrlConsulta = [componente](int uf, TkfnTipoAmbiente ambiente, double versao) {
      return componente->GetURLConsulta(uf, ambiente, versao);
    };
  }
  datasets_.CarregaDados(mdfe, config);
  mun_descarga_ = ExibirMunicipioDescarregamento;
}

void TZarqMDFeDAMDFEFR::Render(bool append) {
  std::unique_ptr<Report> report = BuildReport(template_, *data_);
  // A margin setting of zero keeps the template's own margin; only positive values, in
  // millimetres, replace it.
  if (MargemSuperior > 0) report->margins.top = MmToUnits(MargemSuperior);
  if (MargemInferior > 0) report->margins.bottom = MmToUnits(MargemInferior);
  if (MargemEsquerda > 0) report->margins.left = MmToUnits(MargemEsquerda);
  if (MargemDireita > 0) report->margins.right = MmToUnits(MargemDireita);
  PageDocument pages = printing::Prepare(*report);
  // Without append the earlier pages go and the new ones take their place; with it they follow on.
  if (!append) prepared_.pages.clear();
  for (Page& page : pages.pages) prepared_.pages.push_back(std::move(page));
}

// A manifest, or every manifest of the container. The pointer and the data of an earlier preparation are dropped
// first: the manifests they came from may have been freed since.
bool TZarqMDFeDAMDFEFR::Prepare(const mdfe::TMDFe* mdfe, bool append) {
  mdfe_ = nullptr;
  datasets_.LimpaDados();
  if (!append) prepared_ = PageDocument{};
  LoadTemplate(FastFile, false);
  std::vector<const mdfe::TMDFe*> manifestos = mdfe ? std::vector<const mdfe::TMDFe*>{mdfe} : Manifestos();
  bool first = true;
  for (const mdfe::TMDFe* manifesto : manifestos) {
    Carrega(*manifesto);
    // The first manifest respects the caller's choice and the later ones always append. For three
    // manifests and append false the values are false, true, true, so all three end up in one
    // document.
    Render(append || !first);
    first = false;
  }
  // An empty container ends here with no pages and false, and the callers then print nothing.
  return !prepared_.pages.empty();
}

// The order matters. LoadTemplate resets homologacao_, so the events are loaded after it. The
// manifest comes after the events, and its CarregaDados leaves Eventos untouched.
bool TZarqMDFeDAMDFEFR::PrepareEvento() {
  mdfe_ = nullptr;
  datasets_.LimpaDados();
  prepared_ = PageDocument{};
  LoadTemplate(FastFileEvento, true);
  mdfe::TZarqMDFe& componente = Componente();
  evento_ = &componente.EventoMDFe;
  homologacao_ = datasets_.CarregaDadosEventos(*evento_);
  // The first manifest supplies the issuer and the other details. Without one the event is still
  // printed, with those datasets empty.
  if (componente.Manifestos.Count() > 0) Carrega(componente.Manifestos.Items(0).MDFe());
  Render(false);
  return !prepared_.pages.empty();
}

void TZarqMDFeDAMDFEFR::Output() {
  platform::PrinterSettings settings;
  settings.printer = Impressora;
  settings.copies = NumCopias();
  settings.show_dialog = MostraSetup;
  if (MostraPreview) {
    PreviewDocument(prepared_, settings);
  } else {
    PrintDocument(prepared_, settings);
  }
}

void TZarqMDFeDAMDFEFR::ImprimirDAMDFe(const mdfe::TMDFe* mdfe) {
  if (Prepare(mdfe, false)) Output();
}

// A document name set on the printer replaces the default name; a blank one does not.
void TZarqMDFeDAMDFEFR::WritePdf(const std::string& default_name, const std::string& title) {
  prepared_.info = DocumentInfo{title, title, title, Sistema, Sistema};
  const std::string nome = Trim(NomeDocumento());
  const std::string file = PathWithDelim(PathPDF()) + (nome.empty() ? default_name : nome);
  const std::string path = PreparePdfPath(file);
  SavePdfFile(prepared_, path);
  arquivo_pdf_ = path;  // only once the file is written
}

// Writes one file per manifest: each Prepare starts a new document. A manifest that gives no pages
// is skipped without stopping the rest, and arquivo_pdf_ ends as the last file written.
void TZarqMDFeDAMDFEFR::ImprimirDAMDFePDF(const mdfe::TMDFe* mdfe) {
  arquivo_pdf_.clear();
  std::vector<const mdfe::TMDFe*> manifestos = mdfe ? std::vector<const mdfe::TMDFe*>{mdfe} : Manifestos();
  for (const mdfe::TMDFe* manifesto : manifestos) {
    if (!Prepare(manifesto, false)) continue;
    WritePdf(OnlyNumber(manifesto->infMDFe.Id) + "-mdfe.pdf", "Manifesto de Documento Eletrônico");
  }
}

// The argument is ignored, since the events and the manifest come from the component.
void TZarqMDFeDAMDFEFR::ImprimirEVENTO(const mdfe::TMDFe*) {
  if (PrepareEvento()) Output();
}

void TZarqMDFeDAMDFEFR::ImprimirEVENTOPDF(const mdfe::TMDFe*) {
  arquivo_pdf_.clear();
  // The file is named after the first event: without one there is nothing to name it after, nor to print.
  if (Componente().EventoMDFe.Evento.Count() == 0) throw EZarqMDFeDAMDFEFR("Evento não foi assinalado.");
  if (!PrepareEvento()) return;
  // The event count was checked above, so begin() points at a real event.
  const std::string id = evento_->Evento.begin()->InfEvento.Id;
  WritePdf(OnlyNumber(id) + "-procEventoMDFe.pdf", "Manifesto de Documento Eletrônico - Evento");
}

// A blank template setting returns null here, where LoadTemplate would throw. The result points at
// the printer's own prepared_ and is overwritten by the next preparation.
const PageDocument* TZarqMDFeDAMDFEFR::PreparedReport() {
  if (Trim(FastFile).empty()) return nullptr;
  return Prepare(nullptr, false) ? &prepared_ : nullptr;
}

const PageDocument* TZarqMDFeDAMDFEFR::PreparedReportEvento() {
  if (Trim(FastFileEvento).empty()) return nullptr;
  return PrepareEvento() ? &prepared_ : nullptr;
}

}  // namespace tarvo::printing::damdfe
