// The receipt stubs and the header band of the A4 DACTE.
#include <string>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "foundation/validation/formatters.h"
#include "printing/dacte/dacte_form.h"
#include "printing/engine/form_helpers.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// Lays out the receipt stubs and the header of the sheet. AddStub adds a bar stub and a standard
// stub and shows at most one of them; AddHeader adds the air stub, filled by FillAirStub, and then
// the header band that repeats on every page. Texts are computed while the form is constructed,
// for hidden bands too, so a protocol text given to ProtocoloCTe counts only for forms built after
// the call. Positions are fixed offsets that must add up: in the header the left column ends at
// 124 + 60 and the right one at 148 + 36, both 184.
constexpr char kPortal[] = "www.cte.fazenda.gov.br/portal";

// A function-local static, created on first use and shared by the whole process. It is handed out
// by reference, so ProtocoloCTe replaces the text in place and AddHeader reads the current one.
std::string& ProtocolOverride() {
  static std::string text;
  return text;
}

// The summary line reserved at the foot of a stub when the printer asks for it.
void AddSummary(CellTable& grid, const std::string& summary) {
  grid.AddRow(14);
  grid.AddCell({}, summary).size = 6;
}

}  // namespace

// Copies the text, so the caller's buffer need not outlive the call. The text stays until the next
// call; an empty one brings back the CT-e's own protocol line.
void DacteRetrato::ProtocoloCTe(std::string_view protocolo) { ProtocolOverride() = std::string(protocolo); }

// Fills rows in a fixed order: declaration, liability text, block titles, then two rows of four
// blank cells. The last loop finds the titles by position, so a row added above them must move
// that index too.
void FillAirStub(CellTable& grid, double width) {
  grid.AddRow(12);
  grid.AddCell(kDeclaracaoRecebimento, {});
  grid.AddRow();
  grid.AddCell({}, kLegislacaoAerea).size = 5.5;
  grid.AddRow();
  const double half = width / 2;
  grid.AddCell("EXPEDIDOR / REMETENTE", {}, half).heading = true;
  grid.AddCell("DESTINATÁRIO / RECEBEDOR", {}, half).heading = true;
  // Each pair is one row, written once per side: NOME, RG, NOME, RG, then DATA / HORA, ASSINATURA
  // twice. Four cells of half * 0.5 fill the width and stay under their side's title.
  for (const auto& [first, second] : {std::pair{"NOME", "RG"}, std::pair{"DATA / HORA", "ASSINATURA"}}) {
    grid.AddRow(20);
    for (int side = 0; side < 2; ++side) {
      grid.AddCell(first, {}, half * 0.5);
      grid.AddCell(second, {}, half * 0.5);
    }
  }
  // Row 2 holds the two block titles, after the declaration (0) and the liability text (1).
  for (Cell& cell : grid.rows[2].cells) cell.size = 6.5;
}

// Both bands are always added and their flags decide which one shows. The bar layout wins for any
// modal and CT-e type; the standard stub needs a normal or complementary CT-e that is not air. An
// air CT-e without the bar layout therefore shows neither, and has only the air stub of AddHeader.
void DacteRetrato::AddStub() {
  const bool foot = printer_.PosCanhoto == prRodape;
  const bool air = cte_.ide.modal == mdAereo;
  const bool bar = printer_.PosCanhotoLayout == prlBarra;
  const bool standard = !bar && !air && TypeIs({tcNormal, tcComplemento});
  // Stays empty unless the printer asks for the summary; the empty string is what later keeps the
  // summary row out of both stubs.
  const std::string summary = printer_.ExibeResumoCanhoto
                                  ? ResumoCanhoto(cte_, printer_.FormatarValorUnitario(cte_.vPrest.vRec.ToDouble()))
                                  : std::string();
  // Puts a stub at the head or the foot of the page. At the head PageOneBand ignores the height;
  // at the foot the height counts, and a hidden band gets 0 so that it reserves no room. Both ways
  // the stub prints on page 1 only.
  const auto stub_band = [&](double height, std::string name, bool shown) -> Band& {
    if (!foot) return PageOneBand(height, std::move(name), shown);
    Band& band = AddBand(BandType::kFooter, shown ? height : 0, std::move(name));
    band.visible = shown;
    band.grows = shown;
    band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
    return band;
  };

  {
    Band& band = stub_band(bar && printer_.ExibeResumoCanhoto ? 85 : 65, "rlb_01_ReciboBarra", bar);
    // The barcode gets about the width of the header's key barcode: narrower bars do not read from a 200 dpi scan.
    const double left = width_ * 0.44, middle = width_ * 0.14, right = width_ - left - middle;
    // Rows of 22 and 36 make 58, the height that the number cell and the barcode frame beside this
    // grid repeat. The summary grid starts at 58 too, so a change of row height must be carried to
    // all of them.
    CellTable& grid = Grid(band, 0, 0, left);
    grid.AddRow(22);
    grid.AddCell({}, kDeclaracaoRecebimento).size = 5.5;
    grid.AddRow(36);
    grid.AddCell("DATA DE RECEBIMENTO", {}, left * 0.35);
    grid.AddCell("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", {});
    CellTable& number = Grid(band, left, 0, middle);
    number.AddRow(58);
    Cell& cell = number.AddCell("CT-e", "Nº " + Numero9(cte_.ide.nCT) + "\nSÉRIE " + std::to_string(cte_.ide.serie));
    cell.bold = true;
    cell.align = Align::kCenter;
    band.Add<Frame>(Box{left + middle, 0, right, 58}, 0.6);
    band.Add<Barcode128>(Box{left + middle, 12, right, 34}, Chave(cte_));
    if (!summary.empty()) {
      CellTable& foot_grid = Grid(band, 0, 58, width_);
      AddSummary(foot_grid, summary);
    }
  }
  {
    Band& band = stub_band(72, "rlb_01_Recibo", standard);
    CellTable& grid = Grid(band, 0, 0, width_);
    grid.AddRow(12);
    grid.AddCell(kDeclaracaoRecebimento, {});
    const double name = width_ * 0.34, sign = width_ * 0.30, time = width_ * 0.18;
    grid.AddRow(28);
    grid.AddCell("NOME", {}, name);
    // Frameless and blank: the signature frame is drawn once over this cell and the one below it.
    // It starts at 12, under the declaration row, and is 28 + 28 = 56 high.
    grid.AddCell({}, {}, sign).frame = false;
    grid.AddCell("CHEGADA DATA/HORA", kPlaceholderHora, time);
    Cell& number = grid.AddCell(Model67() ? "CT-E OS" : "CT-E", "N. " + Numero9(cte_.ide.nCT));
    number.bold = true;
    grid.AddRow(28);
    grid.AddCell("RG", {}, name);
    grid.AddCell({}, {}, sign).frame = false;
    grid.AddCell("SAÍDA DATA/HORA", kPlaceholderHora, time);
    grid.AddCell("SÉRIE:", std::to_string(cte_.ide.serie)).bold = true;
    // The signature spans both rows.
    band.Add<Frame>(Box{name, 12, sign, 56}, 0.6);
    band.Add<Label>(Box{name, 14, sign, 8}, "ASSINATURA / CARIMBO", Font{Typeface::kSans, 5, false, false});
    if (!summary.empty()) AddSummary(grid, summary);
  }
  if (foot) return;  // the air stub stays over the header
}

void DacteRetrato::AddHeader() {
  // The air stub takes no part in the stub's placement: it always sits right over the header.
  {
    // Built even for a CT-e of another modal or type, where the band is merely not visible.
    Band& band =
        PageOneBand(116, "rlb_01_Recibo_Aereo", cte_.ide.modal == mdAereo && TypeIs({tcNormal, tcComplemento}));
    FillAirStub(Grid(band, 0, 0, width_), width_);
  }

  Band& band = EveryPageBand(184, "rlb_02_Cabecalho", true);
  // The left column has a fixed width of 311 and the right one takes what the margins leave, so
  // wider margins narrow the number, key and protocol cells.
  const double lw = 311, rx = lw, rw = width_ - lw;

  // The issuer.
  band.Add<Frame>(Box{0, 0, lw, 124}, 0.6);
  Image& logo = band.Add<Image>(Box{2, 27, 94, 62});
  const bool has_logo = LoadLogo(logo, printer_.Logo);
  // An expanded logo takes the whole issuer frame, and the name, address, site and e-mail are not
  // printed. Otherwise the logo keeps its 94 by 62 box under the name.
  if (printer_.ExpandeLogoMarca) {
    logo.box = Box{2, 3, lw - 4, 118};
    FitLogo(logo, printer_.ExpandeLogoMarcaConfig);
  } else {
    Label& name =
        band.Add<Label>(Box{2, 3, lw - 4, 24}, cte_.emit.xNome, Font{Typeface::kSans, 9, true, false}, Align::kCenter);
    name.min_size = 6.5;
    std::string lines = EnderecoEmitente(cte_);
    const auto add = [&](const std::string& line) { lines += "\n" + line; };
    if (!Trim(printer_.Site).empty()) add("SITE: " + printer_.Site);
    if (!Trim(printer_.Email).empty()) add("E-MAIL: " + printer_.Email);
    // With a logo the text starts at 98, just past the logo's right edge at 2 + 94; without one it
    // starts at 2 and uses the full width. Both boxes end at lw - 2.
    Label& data = band.Add<Label>(has_logo ? Box{98, 28, lw - 100, 94} : Box{2, 28, lw - 4, 94}, lines,
                                  Font{Typeface::kSans, 6.5, false, false});
    data.min_size = 5;
  }

  // The kind of CT-e, and the taker or the globalised flag.
  {
    CellTable& grid = Grid(band, 0, 124, lw);
    grid.AddRow(30);
    grid.AddCell("TIPO DO CT-E", tpCTToStrText(cte_.ide.tpCTe), lw / 2);
    grid.AddCell("TIPO DO SERVIÇO", TpServToStrText(cte_.ide.tpServ));
    grid.AddRow(30);
    // This row depends on layout and model: operation code and nature for a 3.00 CT-e OS, the
    // globalised flag for other 3.00 CT-e, taker and payment for older layouts. A model 67 outside
    // 3.00 falls to the last case.
    if (Layout300(cte_) && Model67()) {
      grid.AddCell("CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES - NATUREZA DA OPERAÇÃO",
                   Mascara(cte_.ide.CFOP, "0000") + " - " + cte_.ide.natOp);
    } else if (Layout300(cte_)) {
      const bool global = cte_.ide.indGlobalizado == tiSim;
      const std::string obs(Trim(cte_.infCTeNorm.infGlobalizado.xObs));
      grid.AddCell("INDICADOR DO CT-E GLOBALIZADO", global ? "SIM" : "NÃO", lw / 2);
      // The remark is printed only when the flag is set, even if the CT-e carries a text.
      grid.AddCell("INFORMAÇÕES DO CT-E GLOBALIZADO", global ? obs : std::string());
    } else {
      // The taker is either one of the parties, named by toma03, or a separate one in toma4. A
      // filled name in toma4 tells that the second form is used.
      const TkfteTomador taker = cte_.ide.toma4.xNome.empty() ? cte_.ide.toma03.Toma : cte_.ide.toma4.toma;
      grid.AddCell("TOMADOR DO SERVIÇO", TpTomadorToStrText(taker), lw / 2);
      grid.AddCell("FORMA DE PAGAMENTO", tpforPagToStrText(cte_.ide.forPag));
    }
  }

  // The title and the modal.
  const double modal_width = 96;
  band.Add<Frame>(Box{rx, 0, rw - modal_width, 30}, 0.6);
  band.Add<Label>(Box{rx, 2, rw - modal_width, 12}, Model67() ? "DACTE OS" : "DACTE",
                  Font{Typeface::kSans, 10, true, false}, Align::kCenter);
  Label& subtitle =
      band.Add<Label>(Box{rx + 2, 15, rw - modal_width - 4, 14},
                      Model67() ? "Documento Auxiliar do Conhecimento de Transporte Eletrônico para Outros Serviços"
                                : "Documento Auxiliar do Conhecimento de Transporte Eletrônico",
                      Font{Typeface::kSans, 6, true, false}, Align::kCenter);
  subtitle.min_size = 4.5;
  {
    CellTable& grid = Grid(band, width_ - modal_width, 0, modal_width);
    grid.AddRow(30);
    Cell& modal = grid.AddCell("MODAL", TpModalToStrText(cte_.ide.modal));
    modal.bold = true;
    modal.align = Align::kCenter;
  }

  // Model, series, number, page, issue date and SUFRAMA.
  {
    CellTable& grid = Grid(band, rx, 30, rw);
    grid.AddRow(24);
    grid.AddCell("MODELO", std::to_string(cte_.ide.modelo), 36);
    grid.AddCell("SÉRIE", std::to_string(cte_.ide.serie), 32);
    grid.AddCell("NÚMERO", Numero9(cte_.ide.nCT), 62);
    // Left blank because the page number is known only at printing. The PageNumber below is laid
    // over this cell, at the sum of the three widths before it (36 + 32 + 62); changing one of
    // those widths must move it too.
    grid.AddCell("FOLHA", {}, 36);
    grid.AddCell("DATA E HORA DE EMISSÃO", DataHora(cte_.ide.dhEmi), 90);
    grid.AddCell("INSC. SUFRAMA DO DESTINATÁRIO", cte_.dest.ISUF);
    band.Add<PageNumber>(Box{rx + 36 + 32 + 62, 40, 36, 10}, Folha, Font{Typeface::kSans, 7, false, false},
                         Align::kCenter);
  }

  // The access key, its barcode and the QR code.
  const std::string qr(Trim(cte_.infCTeSupl.qrCodCTe));
  // The QR code takes 122 units from the key, barcode and protocol boxes, and without one they use
  // the full column. Its frame runs from 54 to 148, down to the protocol line.
  const double kw = qr.empty() ? rw : rw - 122;
  band.Add<Frame>(Box{rx, 54, kw, 38}, 0.6);
  band.Add<Barcode128>(Box{rx, 56, kw, 34}, Chave(cte_));
  {
    CellTable& grid = Grid(band, rx, 92, kw);
    grid.AddRow(22);
    Cell& key = grid.AddCell("Chave de acesso", FormatarChaveAcesso(Chave(cte_)));
    key.bold = true;
    key.align = Align::kCenter;
  }
  // Protocolo decides what this area shows, given the override text and the printer's component.
  // The frame is drawn in any case and holds the contingency key's barcode, the portal notice, or
  // nothing; caption and line go to the last row.
  const ProtocolArea area = Protocolo(cte_, ProtocolOverride(), printer_.ZarqCTE());
  band.Add<Frame>(Box{rx, 114, kw, 34}, 0.6);
  if (area.contingencia) {
    band.Add<Barcode128>(Box{rx, 116, kw, 30}, area.chave_contingencia);
  } else if (area.consulta) {
    band.Add<Label>(Box{rx + 2, 118, kw - 4, 28},
                    "Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz\nAutorizadora, ou em " +
                        std::string(kPortal),
                    Font{Typeface::kSans, 6.5, false, false}, Align::kCenter);
  }
  if (!qr.empty()) {
    band.Add<Frame>(Box{rx + kw, 54, 122, 94}, 0.6);
    band.Add<QrCode>(Box{rx + kw + 2, 56, 118, 90}, qr);
  }
  {
    CellTable& grid = Grid(band, rx, 148, rw);
    grid.AddRow(36);
    Cell& protocol = grid.AddCell(area.caption, area.linha);
    protocol.bold = true;
    protocol.align = Align::kCenter;
  }
}

}  // namespace tarvo::printing::dacte
