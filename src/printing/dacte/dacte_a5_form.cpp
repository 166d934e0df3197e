// The A5 DACTE: sheet, set-up, receipt stubs, header, originating documents and system line.
#include "printing/dacte/dacte_a5_form.h"

#include <string>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "foundation/validation/formatters.h"
#include "foundation/values/date_text.h"
#include "printing/dacte/dacte_form.h"
#include "printing/engine/form_helpers.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// Holds the one text that ProtocoloCTe writes and ProtocoloA5 reads. The static inside the
// function is built on the first call and then shared by every form in the process, so a text set
// for one DACTE stays in force for the next.
std::string& ProtocolOverride() {
  static std::string text;
  return text;
}

// The length test comes first because substr throws when the start lies past the end. A count that
// runs over the end is just shortened: asking for 9 from offset 25 of a 30-character text gives
// its last 5 characters, and of a 20-character text gives an empty string.
std::string Cut(std::string_view text, std::size_t from, std::size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

std::string Serie(int serie) { return Mascara(serie, "000"); }

}  // namespace

// Copies the text, so the caller's buffer may go away afterwards. Passing an empty text ends the
// replacement and brings back the protocol held in the CT-e.
void DacteA5::ProtocoloCTe(std::string_view protocolo) { ProtocolOverride() = std::string(protocolo); }

// Walks the lists in a fixed order (NF, NF-e, other documents, then earlier transport documents)
// and fills the halves left, right, left across list borders. Five documents therefore give three
// rows, the last with an empty right half. An access key is put in the issuer field with an empty
// number, which AddDocuments takes as the sign to spread it over two columns.
std::vector<DocumentRow> DocumentosA5(const TCTe& cte) {
  std::vector<DocumentRow> rows;
  bool left = true;
  // Texts print whole: a long number wraps in its cell rather than losing its last digits.
  const auto add = [&](std::string tipo, std::string cnpjcpf, std::string documento) {
    // The first call always takes this branch, so the other one can rely on rows.back() being the
    // row its left half opened.
    if (left)
      rows.push_back({std::move(tipo), std::move(cnpjcpf), std::move(documento), {}, {}, {}});
    else
      rows.back().tipo2 = std::move(tipo), rows.back().cnpjcpf2 = std::move(cnpjcpf),
      rows.back().documento2 = std::move(documento);
    left = !left;
  };
  const TInfDoc& infDoc = cte.infCTeNorm.infDoc;
  // Notes and other documents listed here are shown under the sender's CNPJ or CPF, so it is
  // formatted once, before the loops.
  const std::string remetente = FormatarCNPJouCPF(cte.rem.CNPJCPF);
  for (const TInfNFCollectionItem& nf : infDoc.infNF) add("NF", remetente, nf.serie + "-" + nf.nDoc);
  // In a 44-digit access key the state, year and month, CNPJ, model and series take 2 + 4 + 14 + 2
  // + 3 = 25 digits, so the document number is the 9 digits from offset 25.
  for (const TInfNFeCollectionItem& nfe : infDoc.infNFe)
    add("NF-E " + Cut(nfe.chave, 25, 9), FormatarChaveAcesso(nfe.chave), {});
  for (const TInfOutrosCollectionItem& outro : infDoc.infOutros) {
    const std::string desc(Trim(outro.descOutros));
    // A kind not listed here adds nothing and does not flip the side, so the next document takes
    // the half that is still free.
    switch (outro.tpDoc) {
      case tdDeclaracao:
        add("DECLAR", remetente, "Declaração Doc.: " + outro.nDoc);
        break;
      case tdDutoviario:
        add("DUTO", remetente, "Dutoviário Doc.: " + outro.nDoc);
        break;
      case tdCFeSAT:
        add("CF-e SAT", remetente, "CF-e SAT.: " + outro.nDoc);
        break;
      case tdNFCe:
        // The key of an NFC-e is read from the description, not from nDoc. Trimming it beforehand
        // matters, as a leading blank would shift the offset of the number.
        add("NFC-E " + Cut(desc, 25, 9), FormatarChaveAcesso(desc), {});
        break;
      case tdOutros:
        add("Outros", remetente, Cut(desc, 0, 20) + " Doc.: " + outro.nDoc);
        break;
    }
  }
  for (const TEmiDocAntCollectionItem& emitente : cte.infCTeNorm.docAnt.emiDocAnt) {
    // Two passes over the same list put the paper documents of an issuer before its electronic
    // ones; a single loop would mix them entry by entry.
    for (const TIdDocAntCollectionItem& id : emitente.idDocAnt)
      for (const TIdDocAntPapCollectionItem& pap : id.idDocAntPap)
        add(TipoDocAnterior(pap.tpDoc), FormatarCNPJouCPF(emitente.CNPJCPF), pap.serie + "-" + pap.nDoc);
    // The key sits in a different field depending on the layout, so Layout300 picks between chCTe
    // and chave.
    for (const TIdDocAntCollectionItem& id : emitente.idDocAnt)
      for (const TIdDocAntEleCollectionItem& ele : id.idDocAntEle)
        add("CT-E", FormatarChaveAcesso(Layout300(cte) ? ele.chCTe : ele.chave), {});
  }
  return rows;
}

// The emission type decides whether the area shows a protocol, a contingency key, a registration
// text or nothing. The status then refines the caption. The component is used only for the
// contingency key.
ProtocolArea ProtocoloA5(const TCTe& cte, const TZarqCTe* componente) {
  ProtocolArea area;
  area.caption = "N° PROTOCOLO";
  const int cStat = cte.procCTe.cStat;
  // Starts from the neutral caption and replaces it when the status is authorised, cancelled or
  // denied, so any other status keeps "N° PROTOCOLO". The text set through ProtocoloCTe wins over
  // the number and date of the CT-e. If both of those are empty, only the three joining spaces are
  // left, and the loop at the end strips them to an empty line.
  const auto protocol = [&] {
    if (Autorizado(cStat)) area.caption = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
    if (Cancelado(cStat)) area.caption = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
    if (Denegado(cStat)) area.caption = "PROTOCOLO DE DENEGAÇÃO DE USO";
    area.linha =
        !ProtocolOverride().empty() ? ProtocolOverride() : cte.procCTe.nProt + "   " + DataHora(cte.procCTe.dhRecbto);
  };
  switch (cte.ide.tpEmis) {
    case teContingencia:
    case teFSDA:
      // A known status means the authority has already answered, so the protocol replaces the
      // contingency data even though the document was issued in contingency.
      if (StatusConhecido(cStat)) {
        protocol();
      } else {
        area.caption = "DADOS DO CT-E";
        area.linha = FormatarChaveAcesso(ChaveContingencia(cte, componente));
      }
      break;
    // The registration text comes only from ProtocoloCTe. Without a call to it the caption stands
    // over an empty line.
    case teDPEC:
      area.caption = "NÚMERO DE REGISTRO DPEC";
      area.linha = ProtocolOverride();
      break;
    // Off-line issue keeps the neutral caption and an empty line, whatever the status is.
    case teOffLine:
      break;
    default:
      protocol();  // normal, SCAN and the contingency authorisers (SVC) all carry the authority's protocol
      break;
  }
  while (!area.linha.empty() && area.linha.back() == ' ') area.linha.pop_back();
  return area;
}

// The first test that matches wins, so the order is the priority. A cancelled CT-e of the test
// environment is stamped as test, not as cancelled. The flag lets the caller force the cancelled
// stamp when the status in the document does not say so.
std::string CarimboA5(const TCTe& cte, bool cancelada) {
  const int cStat = cte.procCTe.cStat;
  if (cte.ide.tpAmb == taHomologacao) return "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  if (cancelada || Cancelado(cStat)) return "CT-e CANCELADO";
  // Must stand before the last test: a status of 0 is not an authorised one either, and would
  // otherwise print the reason text instead of saying that the CT-e was not sent.
  if (cStat < 1) return "CT-E NÃO ENVIADO PARA SEFAZ";
  if (Denegado(cStat)) return "CT-e DENEGADO";
  // Any other status shows the reason that came with it; an empty reason means no stamp.
  if (!Autorizado(cStat)) return cte.procCTe.xMotivo;
  return {};
}

// Everything is joined into one text and split only at the end, so line breaks within xObs and the
// added notes end up in the same list of lines. The joining break is left out while the text is
// empty, which avoids a blank first line.
std::vector<std::string> ObservacoesA5(const TCTe& cte) {
  std::string text = cte.compl_.xObs;
  const auto add = [&](std::string_view line) { text += (text.empty() ? "" : "\n") + std::string(line); };
  for (const TObsContCollectionItem& obs : cte.compl_.ObsCont) add(obs.xCampo + ": " + obs.xTexto);
  const TkfnTipoEmissao tpEmis = cte.ide.tpEmis;
  // The same test as in ProtocoloA5: the notice appears just when that area shows the contingency
  // key, and goes once a known status arrives. Change both together.
  if ((tpEmis == teContingencia || tpEmis == teFSDA) && !StatusConhecido(cte.procCTe.cStat))
    add("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
  if (tpEmis == teDPEC) add("DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
  return TextLines(text);
}

std::vector<std::string> FiscoA5(const TCTe& cte) {
  std::string text;
  for (const TObsContCollectionItem& obs : cte.compl_.ObsFisco)
    text += (text.empty() ? "" : "\n") + obs.xCampo + ": " + obs.xTexto;
  return TextLines(text);
}

// The order of the steps matters. Margins are applied before the band width is read, and width_
// and rows_ are set before the Add methods, which lay out their cells and count their records from
// them.
DacteA5::DacteA5(const TCTe& cte, const TZarqCTeDACTEClass& printer, bool printer_margins)
    : Report(kA5Width, kA5Height), cte_(cte), printer_(printer) {
  if (printer_margins) ApplyMargins(*this, printer);
  width_ = BandWidth();
  info.title = "CT-e: " + Numero9(cte.ide.nCT);
  rows_ = DocumentosA5(cte);

  const bool air = cte.ide.modal == mdAereo;
  // At most one of the three stubs is visible: this one, the air one or the one in the summary. By
  // air the position setting is not consulted, and a CT-e that is not of the normal type gets no
  // stub.
  AddStub(BandType::kHeader, "rlb_01_Recibo", Normal() && !air && printer.PosCanhoto == prCabecalho);
  AddAirStub();
  AddHeader();
  AddParties();
  AddExpedRec();
  AddCargo();
  AddComplement();
  AddValues();
  AddObservations();
  AddDocumentCaptions();
  AddDocuments();
  AddWater();
  AddAir();
  AddStub(BandType::kSummary, "rlb_18_Recibo", Normal() && !air && printer.PosCanhoto == prRodape);
  AddSystem();
}

CellTable& DacteA5::Grid(Band& band, double left, double top, double width) { return FormGrid(band, left, top, width); }

// A band is as high as its content: its grids size their rows.
Band& DacteA5::PageOneBand(std::string name, bool shown) {
  // A hidden band is created all the same, but with height 0 and no growth, so it takes no room.
  // Header bands are offered on each page, and the handler refuses every page but the first.
  Band& band = AddBand(BandType::kHeader, 0, std::move(name));
  band.grows = shown;
  band.visible = shown;
  band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  return band;
}

// Builds the same receipt for the top of page 1 or for the end of the report. Only the header kind
// needs the page test, because it would otherwise come back on every sheet.
void DacteA5::AddStub(BandType type, std::string name, bool shown) {
  Band& band = AddBand(type, 0, std::move(name));
  band.grows = shown;
  band.visible = shown;
  if (type == BandType::kHeader) band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  CellTable& grid = Grid(band, 0, type == BandType::kHeader ? 0 : 4, width_);
  grid.AddRow(12);
  grid.AddCell(kDeclaracaoRecebimento, {});
  const double nome = width_ * 0.30, sign = width_ * 0.30, time = width_ * 0.20;
  // Top of the signature box: the grid's offset plus its first row of 12. At the head that is 0 +
  // 12 = 12, in the summary 4 + 12 = 16.
  const double top = type == BandType::kHeader ? 12 : 16;
  grid.AddRow(22);
  grid.AddCell("NOME", {}, nome);
  // This cell and the one below it are left without frames so that one box can enclose both. That
  // box is drawn separately with a height of 22 + 22 = 44, so a change to either row height must
  // be carried over to it.
  grid.AddCell({}, {}, sign).frame = false;
  grid.AddCell("CHEGADA DATA/HORA", kPlaceholderHora, time);
  Cell& number = grid.AddCell("CT-E", (type == BandType::kHeader ? "No " : "N° ") + Numero9(cte_.ide.nCT));
  number.bold = true;
  grid.AddRow(22);
  grid.AddCell("RG", {}, nome);
  grid.AddCell({}, {}, sign).frame = false;
  grid.AddCell("SAÍDA DATA/HORA", kPlaceholderHora, time);
  grid.AddCell("SÉRIE:", Serie(cte_.ide.serie)).bold = true;
  band.Add<Frame>(Box{nome, top, sign, 44}, 0.6);
  band.Add<Label>(Box{nome, top + 34, sign, 8}, "ASSINATURA / CARIMBO", Font{Typeface::kSans, 5, false, false},
                  Align::kCenter);
}

void DacteA5::AddAirStub() {
  Band& band = PageOneBand("rlb_01_Recibo_Aereo", Normal() && cte_.ide.modal == mdAereo);
  FillAirStub(Grid(band, 0, 0, width_), width_);
}

// Has no page test, unlike the bands of PageOneBand, so issuer, key and protocol are repeated on
// every sheet. The left block has a fixed width of 330 and the right one takes whatever the
// margins leave.
void DacteA5::AddHeader() {
  Band& band = AddBand(BandType::kHeader, 0, "rlb_02_Cabecalho");
  band.grows = true;
  const double lw = 330, rx = lw, rw = width_ - lw;

  // The issuer, or the logo across the whole area.
  band.Add<Frame>(Box{0, 0, lw, 112}, 0.6);
  Image& logo = band.Add<Image>(Box{2, 26, 90, 60});
  const bool has_logo = LoadLogo(logo, printer_.Logo);
  // The expanded logo takes the whole issuer area, so name, address and site are not printed in
  // that case. Otherwise the text starts at 94, just right of the logo box (2 + 90 + 2), or at 2
  // when no logo was loaded.
  if (printer_.ExpandeLogoMarca) {
    logo.box = Box{2, 3, lw - 4, 106};
    FitLogo(logo, printer_.ExpandeLogoMarcaConfig);
  } else {
    Label& name =
        band.Add<Label>(Box{2, 3, lw - 4, 22}, cte_.emit.xNome, Font{Typeface::kSans, 9, true, false}, Align::kCenter);
    name.min_size = 6;
    std::string lines = EnderecoEmitente(cte_);
    const auto add = [&](const std::string& line) { lines += "\n" + line; };
    if (!Trim(printer_.Site).empty()) add(printer_.Site);
    Label& data = band.Add<Label>(has_logo ? Box{94, 26, lw - 96, 84} : Box{2, 26, lw - 4, 84}, lines,
                                  Font{Typeface::kSans, 6.5, false, false});
    data.min_size = 4.5;
  }
  {
    CellTable& grid = Grid(band, 0, 112, lw);
    grid.AddRow(24);
    grid.AddCell("TIPO DO CT-E", tpCTToStrText(cte_.ide.tpCTe), lw * 0.3);
    grid.AddCell("TIPO DO SERVIÇO", TpServToStrText(cte_.ide.tpServ), lw * 0.3);
    // A CT-e OS names its taker itself (toma); a CT-e names which of its parties takes the service.
    const TkfteTomador taker = cte_.ide.toma4.xNome.empty() ? cte_.ide.toma03.Toma : cte_.ide.toma4.toma;
    grid.AddCell("TOMADOR DO SERVIÇO", cte_.ide.modelo == 67 ? cte_.toma.xNome : TpTomadorToStrText(taker));
  }

  // Title and modal; model, series, number, sheet, issue and SUFRAMA.
  const double modal_width = 90;
  band.Add<Frame>(Box{rx, 0, rw - modal_width, 26}, 0.6);
  band.Add<Label>(Box{rx, 1, rw - modal_width, 12}, "DACTE", Font{Typeface::kSans, 10, true, false}, Align::kCenter);
  band.Add<Label>(Box{rx + 2, 13, rw - modal_width - 4, 12},
                  "Documento Auxiliar do Conhecimento de Transporte Eletrônico", Font{Typeface::kSans, 6, true, false},
                  Align::kCenter)
      .min_size = 4.5;
  {
    CellTable& grid = Grid(band, width_ - modal_width, 0, modal_width);
    grid.AddRow(26);
    Cell& modal = grid.AddCell("MODAL", TpModalToStrText(cte_.ide.modal));
    modal.bold = true;
    modal.align = Align::kCenter;
  }
  {
    // The right-hand blocks are stacked by fixed numbers: 26 + 22 = 48 for the bar code frame, 48
    // + 36 = 84 for the key and protocol. A new height in one block moves all those below it.
    CellTable& grid = Grid(band, rx, 26, rw);
    grid.AddRow(22);
    grid.AddCell("MODELO", std::to_string(cte_.ide.modelo), 34);
    grid.AddCell("SÉRIE", Serie(cte_.ide.serie), 30);
    grid.AddCell("NÚMERO", Numero9(cte_.ide.nCT), 58);
    grid.AddCell("FOLHA", {}, 34);
    grid.AddCell("DATA E HORA DE EMISSÃO", DataHora(cte_.ide.dhEmi), 88);
    grid.AddCell("INSC. SUFRAMA DO DESTINATÁRIO", cte_.dest.ISUF);
    // The sheet number is known only while printing, so the FOLHA cell stays empty and this item
    // is laid over it. Its left edge is the sum of the three cells before it, 34 + 30 + 58, and
    // must follow any change to their widths.
    band.Add<PageNumber>(Box{rx + 34 + 30 + 58, 35, 34, 10}, Folha, Font{Typeface::kSans, 7, false, false},
                         Align::kCenter);
  }
  band.Add<Frame>(Box{rx, 48, rw, 36}, 0.6);
  band.Add<Barcode128>(Box{rx, 50, rw, 32}, Chave(cte_));
  {
    CellTable& grid = Grid(band, rx, 84, rw);
    grid.AddRow(20);
    Cell& key = grid.AddCell("Chave de acesso", FormatarChaveAcesso(Chave(cte_)));
    key.bold = true;
    key.align = Align::kCenter;
    const ProtocolArea area = ProtocoloA5(cte_, printer_.ZarqCTE());
    grid.AddRow(24);
    Cell& protocol = grid.AddCell(area.caption, area.linha);
    protocol.bold = true;
    protocol.align = Align::kCenter;
  }
}

// The caption widths add up to 0.1 + 0.17 + 0.23 = 0.5 for each half and have to match the cells
// that AddDocuments builds. Both bands also share one visibility test, so captions never stand
// without rows.
void DacteA5::AddDocumentCaptions() {
  Band& band = AddBand(BandType::kColumnHeader, 0, "rlb_07_HeaderItens");
  band.visible = Normal() && !rows_.empty();
  band.grows = true;
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "DOCUMENTOS ORIGINÁRIOS");
  grid.AddRow();
  for (int half = 0; half < 2; ++half) {
    grid.AddCell("TP DOC.", {}, width_ * 0.1).heading = true;
    grid.AddCell("CNPJ/CPF EMITENTE", {}, width_ * 0.17).heading = true;
    grid.AddCell("SÉRIE/NRO. DOCUMENTO", {}, width_ * 0.23).heading = true;
  }
  // Runs after both halves are in place and touches only the last row, so the heading above keeps
  // its size.
  for (Cell& cell : grid.rows.back().cells) cell.size = 5.5;
}

// One band is printed once per row of rows_. Its grid has a single row, which the handler below
// refills for each record.
void DacteA5::AddDocuments() {
  Band& band = AddBand(BandType::kDetail, 0, "rlb_08_Itens");
  band.record_count = static_cast<int>(rows_.size());
  band.visible = Normal() && !rows_.empty();
  band.grows = true;
  CellTable& grid = Grid(band, 0, 0, width_);
  grid.AddRow(14);
  // The handler runs long after this method has returned, so it captures the grid by reference to
  // the object and not to a local copy. It also holds this form, which must stay in place while
  // the report runs.
  band.before_print = [this, &grid](Band&, PrintContext& context) {
    const DocumentRow& row = rows_[static_cast<std::size_t>(context.record)];
    CellRow& cells = grid.rows.front();
    // Without this the cells of the previous record would stay, and the row would gain more cells
    // with every document.
    cells.cells.clear();
    // A document without a number (an access key) spreads over the number's column.
    const auto half = [&](const std::string& tipo, const std::string& cnpjcpf, const std::string& documento) {
      grid.AddCell({}, tipo, width_ * 0.1);
      // The key gets 0.17 + 0.23 = 0.4 of the width, so the right half still begins in the middle.
      // An empty right half comes through here too and prints as two empty cells.
      if (Trim(documento).empty()) {
        grid.AddCell({}, cnpjcpf, width_ * 0.4);
      } else {
        grid.AddCell({}, cnpjcpf, width_ * 0.17);
        grid.AddCell({}, documento, width_ * 0.23);
      }
    };
    half(row.tipo1, row.cnpjcpf1, row.documento1);
    half(row.tipo2, row.cnpjcpf2, row.documento2);
    ++lines_;
    return true;
  };
  band.after_print = [this](Band&, PrintContext& context) {
    // The record index starts at 0, so the second test asks whether another row follows. With 9
    // rows the page breaks after the 4th and the 8th; with 8 rows only after the 4th, so no empty
    // sheet is started.
    if (lines_ >= kLinesPerPage && context.record + 1 < static_cast<int>(rows_.size())) {
      lines_ = 0;
      context.new_page = true;
    }
  };
}

void DacteA5::AddSystem() {
  Band& band = AddBand(BandType::kSummary, 16, "rlb_17_Sistema");
  band.align_to_bottom = true;
  band.may_use_margin = true;  // the print-time line never takes a sheet of its own
  const Font font{Typeface::kSans, 6.5, false, false};
  // The time is taken when the form is built, not when the band is printed.
  band.Add<Label>(Box{0, 3, width_ / 2, 12}, "DATA E HORA DA IMPRESSÃO: " + FormatDateTimeBr(DateTime::Now()), font);
  band.Add<Label>(Box{width_ / 2, 3, width_ / 2, 12}, printer_.Sistema + " - " + printer_.Usuario, font, Align::kRight);
}

}  // namespace tarvo::printing::dacte
