/*
 * Builds the event report entirely during construction: titles are chosen first, then margins are
 * applied and the bands added in printing order. TitlesOf and ConditionsOf turn the event's kind
 * into wording; the Add methods place that wording and the event's fields, mostly in tables made
 * by Grid. The known flag set by TitlesOf later decides whether the conditions text is printed. A
 * null CT-e drops the party blocks and the document details.
 */
#include "printing/dacte/event_form.h"

#include <algorithm>

#include "foundation/fiscal/access_key.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/validation/formatters.h"
#include "foundation/values/date_text.h"
#include "printing/dacte/dacte_form.h"
#include "printing/dacte/dacte_values.h"
#include "printing/engine/controls.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// The report title heads the page and the block title heads the event's data. They differ only for
// teEPEC, whose report title ends in "- EPEC".
struct KindTitles {
  TkfnTpEvento tipo;
  const char* report;
  const char* block;
};

// Being listed here is what makes a kind known. The list must stay in step with the cases of
// ConditionsOf: a kind added only here prints a conditions band without text, and one added only
// there has its lines left out.
constexpr KindTitles kTitles[] = {
    {teCCe, "CARTA DE CORREÇÃO ELETRÔNICA", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "CANCELAMENTO", "CANCELAMENTO"},
    {teEPEC, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC", "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA"},
    {teMultiModal, "REGISTROS DO MULTIMODAL", "REGISTROS DO MULTIMODAL"},
    {tePrestDesacordo, "PRESTAÇÃO DE SERVIÇO EM DESACORDO", "PRESTAÇÃO DE SERVIÇO EM DESACORDO"},
    {teGTV, "INFORMAÇÕES DA GTV", "INFORMAÇÕES DA GTV"},
    {teComprEntrega, "COMPROVANTE DE ENTREGA", "COMPROVANTE DE ENTREGA"},
    {teCancComprEntrega, "CANCELAMENTO DO COMPROVANTE DE ENTREGA", "CANCELAMENTO DO COMPROVANTE DE ENTREGA"},
    {teCancPrestDesacordo, "CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO",
     "CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO"},
};

// Each element is one printed line. Adjacent literals without a comma join into one element, so
// these make five lines, and a dropped comma would silently merge two.
constexpr const char* kCondicoesCCe[] = {
    "A Carta de Correção e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de carta "
    "de correcao, para regularização",
    "de erro ocorrido na emissão de documentos fiscais relativos a prestação de serviço de transporte, desde que o "
    "erro "
    "nao esteja relacionado com:",
    "I - as variaveis que determinam o valor do imposto tais como: base de calculo, alíquota, diferença de preço, "
    "quantidade, valor da prestação;",
    "II - a correção de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatário;",
    "III - a data de emissão ou de saída.",
};

std::string Money(Currency value) { return FormatFloatBr(value, "#0.00"); }
std::string Degrees(double value) { return FormatFloatBr(value, "#0.000000"); }

}  // namespace

// Searches kTitles by kind; on a miss, both titles become the event's own description in capitals
// and known stays false.
EventTitles TitlesOf(const PrintedEvent& event) {
  for (const KindTitles& kind : kTitles) {
    if (kind.tipo == event.tpEvento) return {kind.report, kind.block, true};
  }
  // Another kind is titled by what it is, never as a correction letter.
  std::string own = UpperLatin1(event.DescEvento);
  // With no description the code stands in: TipoEvento "110999" gives "EVENTO 110999".
  if (own.empty()) own = "EVENTO " + event.TipoEvento;
  return {own, own, false};
}

// Uses the detail fields that belong to the kind; an empty field still prints its label. The
// spaces before the colons are layout, because AddConditions sets this text in a fixed-width face.
EventConditions ConditionsOf(const PrintedEvent& e) {
  switch (e.tpEvento) {
    case teCCe:
      return {"CONDIÇÕES DE USO", {std::begin(kCondicoesCCe), std::end(kCondicoesCCe)}};
    case teCancelamento:
      return {"DESCRIÇÃO",
              {"Protocolo do CTe Cancelado: " + e.nProt, "Motivo do Cancelamento    : " + e.xJust,
               "Chave do CTe Cancelado    : " + e.chCTe}};
    case teEPEC:
      return {"DESCRIÇÃO",
              {"Motivo do EPEC     : " + e.xJust, "Valor do ICMS      : " + Money(e.vICMS),
               "Valor da Prestação : " + Money(e.vTPrest), "Valor da Carga     : " + Money(e.vCarga),
               "UF de inicio/fim da prestação: " + e.UFIni + " / " + e.UFFim}};
    case teMultiModal:
      return {"DESCRIÇÃO", {"Registro : " + e.xRegistro, "Documento: " + e.nDoc}};
    case tePrestDesacordo:
      return {"JUSTIFICATIVA", {e.xOBS}};
    case teGTV:
      // Entry 0 is read below, so an empty list has to return the caption alone. Of several
      // entries only the first is printed.
      if (e.infGTV.empty()) return {"INFORMAÇÕES DO GTV", {}};
      return {"INFORMAÇÕES DO GTV", {"Documento    : " + e.infGTV[0].nDoc, "Identificador: " + e.infGTV[0].id}};
    case teComprEntrega:
      return {"DESCRIÇÃO",
              {"Documento: " + e.nDoc, "Nome     : " + e.xNome, "Latitude : " + Degrees(e.latitude),
               "Longitude: " + Degrees(e.longitude)}};
    case teCancComprEntrega:
      return {"DESCRIÇÃO", {"Protocolo do Evento Cancelado: " + e.nProtCE}};
    case teCancPrestDesacordo:
      return {"DESCRIÇÃO", {"Protocolo do Evento de Prestação Cancelado: " + e.nProt}};
    default:
      return {"DESCRIÇÃO", {}};
  }
}

// The initializer list fills titles_ because AddTitle, AddEvent and AddConditions read it while
// the body runs.
EventReport::EventReport(const PrintedEvent& event, const TCTe* cte, const TZarqCTeDACTEClass& printer,
                         bool printer_margins)
    : Report(kA4Width, kA4Height), event_(event), cte_(cte), printer_(printer), titles_(TitlesOf(event)) {
  // Margins come before any band, since the Add methods compute their widths from BandWidth() at
  // the moment they run.
  if (printer_margins) ApplyMargins(*this, printer);
  info.title = "Evento: " + Numero9(event.nSeqEvento);
  AddTitle();
  AddDocument();
  if (cte_) {
    AddParty("rlb_03_Emitente", "EMITENTE", "CNPJ", true);
    AddParty("rlb_04_Tomador", "TOMADOR DO SERVIÇO", "CNPJ / CPF", false);
  }
  AddEvent();
  AddConditions();
  AddCorrections();
  AddSystem();
}

// Starts a table 4 units down the band with height 0. The band is set to grow because the rows are
// added by the caller afterwards.
CellTable& EventReport::Grid(Band& band) {
  CellTable& grid = band.Add<CellTable>(Box{0, 4, BandWidth(), 0});
  grid.caption_font = Font{Typeface::kSans, 5.5, false, false};
  grid.value_font = Font{Typeface::kSans, 8, false, false};
  grid.stroke_width = 0.6;
  band.grows = true;
  return grid;
}

void EventReport::AddTitle() {
  Band& band = AddBand(BandType::kHeader, 0, "rlb_01_Titulo");
  band.grows = true;
  const double w = BandWidth();
  band.Add<Label>(Box{0, 4, w, 20}, titles_.report, Font{Typeface::kSans, 13, true, false}, Align::kCenter);
  band.Add<Label>(Box{0, 28, w, 14}, "Não possui valor fiscal, simples representação do evento indicado abaixo.",
                  Font{Typeface::kSans, 8, false, false}, Align::kCenter);
  band.Add<Label>(Box{0, 44, w, 14}, "CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA.",
                  Font{Typeface::kSans, 8, false, false}, Align::kCenter);
  band.Add<Frame>(Box{0, 0, w, 62}, 0.6);
}

void EventReport::AddDocument() {
  Band& band = AddBand(BandType::kTitle, 0, "rlb_02_Documento");
  CellTable& grid = Grid(band);
  // The barcode takes a fixed 357 plus a gap of 4 and the table gets the rest: in a band 555 wide,
  // left is 194 and the barcode runs from 198 to 555.
  const double w = BandWidth(), barcode = 357, left = w - barcode - 4;
  grid.box.width = left;
  // Without the CT-e, the event still names the document it belongs to by its key.
  const std::string key = cte_ ? Chave(*cte_) : OnlyNumber(event_.chCTe);
  if (cte_) {
    Heading(grid, "CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e").size = 0;
    grid.AddRow();
    grid.AddCell("MODELO", std::to_string(cte_->ide.modelo), left * 0.15);
    grid.AddCell("SÉRIE", std::to_string(cte_->ide.serie), left * 0.15);
    grid.AddCell("NÚMERO", Numero9(cte_->ide.nCT), left * 0.3);
    grid.AddCell("DATA E HORA DE EMISSÃO", DataHora(cte_->ide.dhEmi));
  }
  grid.AddRow(24);
  Cell& cell = grid.AddCell("Chave de acesso", FormatarChaveAcesso(key));
  cell.bold = true;
  // An access key has 44 digits. A key of another length still prints as text, but without frame
  // and barcode.
  if (key.size() == 44) {
    band.Add<Frame>(Box{left + 4, 4, barcode, 56}, 0.6);
    band.Add<Barcode128>(Box{left + 4, 8, barcode, 48}, key);
  }
}

// Fills the same three rows for issuer or taker from a Party. It needs a non-null cte_, which the
// constructor checks before calling.
void EventReport::AddParty(const char* name, const char* title, const char* doc_caption, bool issuer) {
  Band& band = AddBand(BandType::kColumnHeader, 0, name);
  // True on page 1 alone, so the pages a long correction letter runs on to do not show the party
  // again.
  band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  CellTable& grid = Grid(band);
  const double w = BandWidth();
  Heading(grid, title).size = 0;
  Party p;
  if (issuer) {
    const TEnderEmit& e = cte_->emit.enderEmit;
    p.nome = cte_->emit.xNome;
    p.cnpjcpf = FormatarCNPJouCPF(cte_->emit.CNPJ);
    p.endereco1 = e.xLgr + ", " + e.nro;
    p.endereco2 = e.xBairro;
    p.cep = Cep(e.CEP);
    p.municipio = e.xMun + " - " + e.UF;
    p.fone = FormatarFone(e.fone);
    p.ie = cte_->emit.IE;
  } else if (cte_->ide.modelo == 57 || cte_->ide.modelo == 67) {
    // Tomador supplies the Party, and only its two address lines are replaced below. For models
    // other than 57 and 67, p stays empty and the captions print without values.
    p = Tomador(*cte_);
    // The block has its own district cell: the address is the street and number.
    const TEndereco* e = nullptr;
    // Finds whose address to print. Model 67 has its own taker block; in model 57 a named toma4
    // wins over the role in toma03. With toma4.xNome empty and Toma equal to tmRecebedor, the
    // address is that of receb.
    if (cte_->ide.modelo == 67)
      e = &cte_->toma.enderToma;
    else if (!cte_->ide.toma4.xNome.empty())
      e = &cte_->ide.toma4.enderToma;
    else if (cte_->ide.toma03.Toma == tmRemetente)
      e = &cte_->rem.enderReme;
    else if (cte_->ide.toma03.Toma == tmExpedidor)
      e = &cte_->exped.enderExped;
    else if (cte_->ide.toma03.Toma == tmRecebedor)
      e = &cte_->receb.enderReceb;
    else if (cte_->ide.toma03.Toma == tmDestinatario)
      e = &cte_->dest.enderDest;
    // A role outside the four leaves e null, and the address stays as Tomador returned it.
    if (e) {
      p.endereco1 = e->xLgr + ", " + e->nro;
      p.endereco2 = e->xBairro;
    }
  }
  grid.AddRow();
  grid.AddCell("NOME / RAZÃO SOCIAL", p.nome, w * 0.7);
  grid.AddCell(doc_caption, p.cnpjcpf);
  grid.AddRow();
  grid.AddCell("ENDEREÇO", p.endereco1, w * 0.5);
  grid.AddCell("BAIRRO", p.endereco2, w * 0.3);
  grid.AddCell("CEP", p.cep);
  grid.AddRow();
  grid.AddCell("MUNICÍPIO", p.municipio, w * 0.5);
  grid.AddCell("FONE / FAX", p.fone, w * 0.2);
  grid.AddCell("INSCRIÇÃO ESTADUAL", p.ie);
}

void EventReport::AddEvent() {
  Band& band = AddBand(BandType::kColumnHeader, 0, "rlb_05_Evento");
  band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  CellTable& grid = Grid(band);
  const double w = BandWidth();
  Heading(grid, titles_.block).size = 0;
  grid.AddRow();
  // The given widths take 10 + 30 + 25 = 65% of the band, so EVENTO starts at the same edge as the
  // last cells of the next two rows.
  grid.AddCell("ORGÃO", std::to_string(event_.cOrgao), w * 0.1);
  grid.AddCell("AMBIENTE", event_.tpAmb == taHomologacao ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "PRODUÇÃO", w * 0.3);
  grid.AddCell("DATA E HORA DE EMISSÃO DO EVENTO", DataHora(event_.dhEvento), w * 0.25);
  grid.AddCell("EVENTO", event_.TipoEvento);
  grid.AddRow();
  grid.AddCell("DESCRIÇÃO DO EVENTO", event_.DescEvento, w * 0.65);
  grid.AddCell("SEQUÊNCIA DO EVENTO", std::to_string(event_.nSeqEvento));
  grid.AddRow();
  grid.AddCell("STATUS", std::to_string(event_.cStat) + " - " + event_.xMotivo, w * 0.65);
  // This is the protocol of the reply to this event; nProt, printed by ConditionsOf, is that of
  // the document or event being cancelled.
  grid.AddCell("N° PROTOCOLO", event_.nProtReply + " " + DataHora(event_.dhRegEvento));
}

void EventReport::AddConditions() {
  const bool homologation = event_.tpAmb == taHomologacao;
  Band& band = AddBand(BandType::kColumnHeader, 0, "rlb_06_Condicoes");
  // An unknown kind has no text to show in production. In homologation the band stays whatever the
  // kind, because it carries the stamp.
  band.visible = titles_.known || homologation;
  band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  CellTable& grid = Grid(band);
  const EventConditions conditions = ConditionsOf(event_);
  Heading(grid, conditions.caption).size = 0;
  std::string text;
  if (titles_.known) {
    for (const std::string& line : conditions.lines) text += (text.empty() ? "" : "\n") + line;
  }
  grid.AddRow(60);
  Cell& memo = grid.AddCell({}, text);
  memo.face = Typeface::kMono;  // the padded labels line up
  memo.size = 7;
  if (homologation) {
    grid.AddRow(30);
    Cell& stamp = grid.AddCell({}, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    stamp.size = 16;
    stamp.bold = true;
    stamp.align = Align::kCenter;
    stamp.color = Rgb{150, 150, 150};
  }
}

void EventReport::AddCorrections() {
  Band& band = AddBand(BandType::kColumnHeader, 0, "rlb_07_Correcao");
  // Rows are built from whatever infCorrecao holds; this flag alone limits the band to correction
  // letters.
  band.visible = event_.tpEvento == teCCe;
  band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  CellTable& grid = Grid(band);
  const double w = BandWidth();
  Heading(grid, "CORREÇÃO").size = 0;
  grid.AddRow();
  // The braced list needs a single pair type, so the last width is 0.0: an int 0 would not
  // compile. The first three columns take 8 + 20 + 20 = 48%, and the rows below must repeat these
  // widths to line up with the captions.
  for (const auto& [caption, width] : {std::pair{"ITEM", w * 0.08}, std::pair{"GRUPO", w * 0.2},
                                       std::pair{"CAMPO", w * 0.2}, std::pair{"VALOR", 0.0}}) {
    Cell& cell = grid.AddCell(caption, {}, width);
    cell.fill = Rgb{245, 245, 245};
  }
  // One row a correction: a long letter breaks between rows and goes on over the following pages.
  for (const PrintedEvent::Correction& c : event_.infCorrecao) {
    grid.AddRow(14);
    // A correction of a group that does not repeat names no item.
    grid.AddCell({}, c.nroItemAlterado > 0 ? std::to_string(c.nroItemAlterado) : std::string(), w * 0.08);
    grid.AddCell({}, c.grupoAlterado, w * 0.2);
    grid.AddCell({}, c.campoAlterado, w * 0.2);
    grid.AddCell({}, c.valorAlterado);
  }
}

void EventReport::AddSystem() {
  Band& band = AddBand(BandType::kSummary, 19, "rlb_10_Sistema");
  band.align_to_bottom = true;
  band.may_use_margin = true;  // the print-time line never takes a sheet of its own
  const double w = BandWidth();
  const Font font{Typeface::kSans, 6.5, false, false};
  // The clock is read during construction, so a report output later still shows the time it was
  // built.
  band.Add<Label>(Box{0, 4, w / 2, 12}, "DATA E HORA DA IMPRESSÃO: " + FormatDateTimeBr(DateTime::Now()), font);
  band.Add<Label>(Box{w / 2, 4, w / 2, 12}, printer_.Sistema + " - " + printer_.Usuario, font, Align::kRight);
}

}  // namespace tarvo::printing::dacte
