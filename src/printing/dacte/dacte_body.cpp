// The parties, cargo, values and documents bands of the A4 DACTE.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "printing/dacte/dacte_form.h"
#include "printing/engine/font_metrics.h"
#include "printing/engine/text_layout.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// The separators are written even when name or state is empty, so the result is never an empty
// string. Callers that want a blank cell have to test for it themselves.
std::string Municipio(std::string_view nome, std::string_view uf, int codigo) {
  return std::string(nome) + " - " + std::string(uf) + " - " + Mascara(codigo, "000");
}

}  // namespace

// Visible for all models but 67, for which AddPartiesOS shows its own band in place of this one.
// Cells without a width, here the last of a row, take what the others leave.
void DacteRetrato::AddParties() {
  Band& band = PageOneBand(202, "rlb_03_DadosDACTe", !Model67());
  CellTable& grid = Grid(band, 0, 0, width_);
  const double third = width_ / 3, half = width_ / 2;
  grid.AddRow();
  grid.AddCell("CFOP - NATUREZA DA OPERAÇÃO", Mascara(cte_.ide.CFOP, "0000") + " - " + cte_.ide.natOp, third);
  grid.AddCell("ORIGEM DA PRESTAÇÃO", Municipio(cte_.ide.xMunIni, cte_.ide.UFIni, cte_.ide.cMunIni), third);
  grid.AddCell("DESTINO DA PRESTAÇÃO", Municipio(cte_.ide.xMunFim, cte_.ide.UFFim, cte_.ide.cMunFim));

  struct Side {
    const char* title;
    const char* pais;
    Party party;
  };
  // Lays two parties side by side in four shared rows. A row is filled from left to right, so each
  // row needs its own loop over both sides. The widths of a side add up to one half: 1/2 + 1/4 +
  // 1/4 in the town row and 0.36 + 0.32 + 0.32 in the one below.
  const auto pair = [&](const Side& left, const Side& right) {
    grid.AddRow();
    for (const Side* side : {&left, &right}) grid.AddCell(side->title, side->party.nome, half).bold = true;
    grid.AddRow();
    for (const Side* side : {&left, &right}) {
      const Party& p = side->party;
      // An absent party may still have an address made of nothing but the separator ", ", which
      // would print as a stray comma.
      const bool any = !p.endereco1.empty() && p.endereco1 != ", ";
      grid.AddCell("ENDEREÇO", any ? p.endereco1 + "\n" + p.endereco2 : std::string(), half);
    }
    grid.AddRow();
    for (const Side* side : {&left, &right}) {
      // Town and postal code are blanked by the name, so that a party that is not there leaves no
      // leftover separators or formatted zeros; the other fields print as they come.
      grid.AddCell("MUNICÍPIO", side->party.nome.empty() ? std::string() : side->party.municipio, half / 2);
      grid.AddCell("CEP", side->party.nome.empty() ? std::string() : side->party.cep, half / 4);
      grid.AddCell(side->pais, side->party.pais, half / 4);
    }
    grid.AddRow();
    for (const Side* side : {&left, &right}) {
      grid.AddCell("CNPJ/CPF", side->party.cnpjcpf, half * 0.36);
      grid.AddCell("INSCRIÇÃO ESTADUAL", side->party.ie, half * 0.32);
      grid.AddCell("FONE", side->party.fone, half * 0.32);
    }
  };
  pair({"REMETENTE", "PAÍS", Remetente(cte_)}, {"DESTINATÁRIO", "PAIS", Destinatario(cte_)});
  pair({"EXPEDIDOR", "PAIS", Expedidor(cte_)}, {"RECEBEDOR", "PAÍS", Recebedor(cte_)});

  const Party taker = Tomador(cte_);
  // A taker counts as present with either a name or a CNPJ/CPF, a wider test than the name alone
  // used for the four parties above.
  const bool has_taker = !taker.nome.empty() || !taker.cnpjcpf.empty();
  grid.AddRow();
  grid.AddCell("TOMADOR DO SERVIÇO", taker.nome, half).bold = true;
  grid.AddCell("MUNICÍPIO", has_taker ? taker.municipio : std::string(), half / 2);
  grid.AddCell("CEP", has_taker ? taker.cep : std::string(), half / 4);
  grid.AddCell("PAÍS", taker.pais);
  grid.AddRow();
  grid.AddCell("ENDEREÇO", has_taker ? taker.endereco1 : std::string(), half);
  grid.AddCell("CNPJ/CPF", taker.cnpjcpf, half * 0.36);
  grid.AddCell("INSCRIÇÃO ESTADUAL", taker.ie, half * 0.32);
  grid.AddCell("FONE", taker.fone);
}

// The model 67 counterpart of AddParties: both bands are always added, and the model makes exactly
// one of them visible. It shows the route and the taker alone, without sender, recipient,
// dispatcher or receiver.
void DacteRetrato::AddPartiesOS() {
  Band& band = PageOneBand(69, "rlb_03_DadosDACTe_OS", Model67());
  CellTable& grid = Grid(band, 0, 0, width_);
  const double third = width_ / 3, half = width_ / 2;
  grid.AddRow();
  grid.AddCell("INÍCIO DA PRESTAÇÃO", Municipio(cte_.ide.xMunIni, cte_.ide.UFIni, cte_.ide.cMunIni), third);
  grid.AddCell("TÉRMINO DA PRESTAÇÃO", Municipio(cte_.ide.xMunFim, cte_.ide.UFFim, cte_.ide.cMunFim), third);
  // The states crossed are joined in document order, with a separator only between them: SP and MG
  // give "SP - MG", and an empty list leaves the cell blank.
  std::string route;
  for (const TinfPercursoCollectionItem& item : cte_.ide.infPercurso)
    route += (route.empty() ? "" : " - ") + item.UFPer;
  grid.AddCell("PERCURSO DO VEÍCULO", route);
  const Party taker = Tomador(cte_);
  grid.AddRow();
  grid.AddCell("TOMADOR DO SERVIÇO", taker.nome, half).bold = true;
  grid.AddCell("MUNICÍPIO", taker.municipio, half / 2);
  grid.AddCell("CEP", taker.cep, half / 4);
  grid.AddCell("PAÍS", taker.pais);
  grid.AddRow();
  grid.AddCell("ENDEREÇO", taker.endereco1, half);
  grid.AddCell("CNPJ/CPF", taker.cnpjcpf, half * 0.36);
  grid.AddCell("INSCRIÇÃO ESTADUAL", taker.ie, half * 0.32);
  grid.AddCell("FONE", taker.fone);
}

// Shown for normal and substitute CT-e only, and never for model 67, whose service data come from
// AddServiceOS.
void DacteRetrato::AddCargo() {
  Band& band = PageOneBand(90, "rlb_04_DadosNotaFiscal", TypeIs({tcNormal, tcSubstituto}) && !Model67());
  CellTable& grid = Grid(band, 0, 0, width_);
  const TInfCarga& carga = cte_.infCTeNorm.infCarga;
  grid.AddRow();
  grid.AddCell("PRODUTO PREDOMINANTE", carga.proPred, width_ * 0.4);
  grid.AddCell("OUTRAS CARACTERÍSTICAS DA CARGA", carga.xOutCat, width_ * 0.35);
  grid.AddCell("VALOR TOTAL DA MERCADORIA", Valor(carga.vCarga, kM5)).align = Align::kRight;
  const Quantities q = Quantidades(carga);
  grid.AddRow(26);
  // The widths are given on a scale of 680 units across the band. Four cells of 100 leave 280 for
  // the volumes, and the proportions hold whatever the margins make of width_.
  const double unit = width_ / 680;
  grid.AddCell("PESO BRUTO (Kg)", JoinLines(q.bruto), 100 * unit);
  grid.AddCell("PESO BASE CÁLC. (Kg)", JoinLines(q.base), 100 * unit);
  grid.AddCell("PESO AFERIDO (Kg)", JoinLines(q.aferido), 100 * unit);
  grid.AddCell("CUBAGEM (M3)", JoinLines(q.cubagem), 100 * unit);
  grid.AddCell("QTDE. VOLUMES (Unid)", JoinLines(q.volumes));
  if (!Layout300(cte_)) {
    // Earlier layouts carry the insurance here.
    const TSegCollection& seg = cte_.infCTeNorm.seg;
    // The four cells run through the same insurance list in the same order, which is what lets a
    // reader match their lines across the row. From the 3.00 layout on, this row is not added at
    // all.
    grid.AddRow(20);
    grid.AddCell("NOME DA SEGURADORA", Lines(seg, [](const auto& s) { return s.xSeg; }), width_ * 0.3);
    grid.AddCell("RESPONSÁVEL", Lines(seg, [](const auto& s) { return TpRspSeguroToStrText(s.respSeg); }),
                 width_ * 0.2);
    grid.AddCell("NÚMERO DA APÓLICE", Lines(seg, [](const auto& s) { return s.nApol; }), width_ * 0.25);
    grid.AddCell("NÚMERO DA AVERBAÇÃO", Lines(seg, [](const auto& s) { return s.nAver; }));
  }
}

// Lists the CT-e that this one complements. Later layouts may name several keys and show no value
// next to them; earlier ones name a single key, shown with this document's own service total.
void DacteRetrato::AddComplement() {
  Band& band = PageOneBand(81, "rlb_05_Complemento", TypeIs({tcComplemento}));
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "CT-e COMPLEMENTADO");
  std::vector<std::string> left_keys, right_keys, left_values;
  // The version is a floating-point number, so the small tolerance keeps a 3.00 that is stored
  // slightly too high on the single-key side. Only versions truly above 3.00 read the list.
  if (cte_.infCTe.versao > 3.00 + 1e-9) {
    bool left = true;
    for (const TInfCteCompCollectionItem& item : cte_.infCteComp10) {
      (left ? left_keys : right_keys).push_back(FormatarChaveAcesso(item.chCTe));
      // Keys go alternately to the two columns: with three keys, the first and third stand on the
      // left and the second on the right.
      left = !left;
    }
  } else {
    left_keys.push_back(FormatarChaveAcesso(cte_.infCteComp.chave));
    left_values.push_back(Valor(cte_.vPrest.vTPrest, kM3));
  }
  grid.AddRow(30);
  // Each half holds a key of 0.32 and a value of 0.5 - 0.32 = 0.18 of the width.
  const double key = width_ * 0.32;
  grid.AddCell("CHAVE DO CT-E COMPLEMENTADO", JoinLines(left_keys), key);
  grid.AddCell("VALOR COMPLEMENTADO", JoinLines(left_values), width_ / 2 - key).align = Align::kRight;
  grid.AddCell("CHAVE DO CT-E COMPLEMENTADO", JoinLines(right_keys), key);
  grid.AddCell("VALOR COMPLEMENTADO", {}).align = Align::kRight;
}

// The band depends only on there being entries, not on the type of the CT-e. Each cell lists one
// field of all the products, in the same order, so that the lines of the columns correspond.
void DacteRetrato::AddDangerousGoods() {
  const TPeriCollection& peri = cte_.infCTeNorm.peri;
  Band& band = PageOneBand(83, "rlb_06_ProdutosPerigosos", peri.Count() > 0);
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS");
  grid.AddRow(24);
  grid.AddCell("NRO. ONU", Lines(peri, [](const auto& p) { return p.nONU; }), width_ * 0.1);
  grid.AddCell("NOME APROPRIADO", Lines(peri, [](const auto& p) { return p.xNomeAE; }), width_ * 0.35);
  grid.AddCell("CLASSE/SUBCLASSE E RISCO SUBSIDIÁRIO", Lines(peri, [](const auto& p) { return p.xClaRisco; }),
               width_ * 0.25);
  grid.AddCell("GRUPO DE EMBALAGEM", Lines(peri, [](const auto& p) { return p.grEmb; }), width_ * 0.13);
  grid.AddCell("QTDE TOTAL PRODUTO", Lines(peri, [](const auto& p) { return p.qTotProd; }));
}

// Unlike the parties and cargo, this band is not tied to page 1.
void DacteRetrato::AddServiceOS() {
  Band& band = EveryPageBand(77, "rlb_CTeOS_PrestacaoServico", Model67());
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO");
  const TinfServico& servico = cte_.infCTeNorm.infServico;
  grid.AddRow(40);
  grid.AddCell("QUANTIDADE", ValorNaoNulo(servico.qCarga, kM7), width_ * 0.2).align = Align::kRight;
  grid.AddCell("DESCRIÇÃO DOS SERVIÇOS PRESTADOS", servico.xDescServ);
}

// Joins the price components, the totals and the taxes in one band, which exists for every type
// and model. The model decides the design height and whether the federal taxes are added at the
// end.
void DacteRetrato::AddValues() {
  Band& band = EveryPageBand(Model67() ? 144 : 117, "rlb_06_ValorPrestacao", true);
  // The band is offered on every page but prints once. A flag is used rather than a page test, so
  // if the band is first printed on a later page it is still shown there; and the flag is set only
  // after printing, so being asked does not use up the one chance.
  band.before_print = [this](Band&, PrintContext&) { return !values_printed_; };
  band.after_print = [this](Band&, PrintContext&) { values_printed_ = true; };

  CellTable& grid = Grid(band, 0, 0, width_);
  grid.min_value_size = grid.value_font.size;  // a component's name and value stay on the same line
  Heading(grid, "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO");
  // At most twelve components, in three columns by their position.
  std::vector<std::string> names[3], values[3];
  // The remainder by 3 picks the column, so the order reads across: five components A to E give A
  // and D, B and E, and C. Anything past the twelfth is not listed, yet the total below is
  // unaffected, because it is read from vTPrest and not added up here.
  for (int i = 0; i < cte_.vPrest.Comp.Count() && i < 12; ++i) {
    names[i % 3].push_back(cte_.vPrest.Comp[i].xNome);
    values[i % 3].push_back(Valor(cte_.vPrest.Comp[i].vComp, kM3));
  }
  grid.AddRow(40);
  for (int column = 0; column < 3; ++column) {
    grid.AddCell("NOME", JoinLines(names[column]), width_ / 3 * 0.6);
    // A width of 0 gives the last column the rest of the row, so rounding in the thirds leaves no
    // gap at the right edge.
    grid.AddCell("VALOR", JoinLines(values[column]), column < 2 ? width_ / 3 * 0.4 : 0).align = Align::kRight;
  }
  grid.AddRow();
  grid.AddCell("VALOR TOTAL DO SERVIÇO", Valor(cte_.vPrest.vTPrest, kM4), width_ / 2);
  grid.AddCell("VALOR A RECEBER", Valor(cte_.vPrest.vRec, kM4));
  // Works on the row added last, so it has to stay directly after the two totals and before the
  // next heading.
  for (Cell& cell : grid.rows.back().cells) cell.align = Align::kRight, cell.bold = true;

  Heading(grid, "INFORMAÇÕES RELATIVAS AO IMPOSTO");
  const TaxCells tax = Impostos(cte_);
  grid.AddRow(20);
  grid.AddCell("SITUAÇÃO TRIBUTÁRIA", tax.situacao, width_ * 0.36);
  grid.AddCell("BASE DE CÁLCULO", tax.base, width_ * 0.14).align = Align::kRight;
  grid.AddCell("ALÍQ. ICMS", tax.aliquota, width_ * 0.1).align = Align::kRight;
  grid.AddCell("VALOR ICMS", tax.valor, width_ * 0.14).align = Align::kRight;
  // The four cells before use 0.74 of the width. The 3.00 layout gives the remaining 0.26 to the
  // reduction; earlier ones split it, 0.13 for the reduction and the rest for ICMS ST.
  if (Layout300(cte_)) {
    grid.AddCell("% RED.BC.CALC.", tax.reducao).align = Align::kRight;
  } else {
    grid.AddCell("% RED.BC.CALC.", tax.reducao, width_ * 0.13).align = Align::kRight;
    grid.AddCell("ICMS ST", tax.st).align = Align::kRight;
  }
  if (Model67()) {
    // Each value as the document holds it: a zero is left out of it, but for an INSS it must state.
    const TinfTribFed& fed = cte_.imp.infTribFed;
    // Prints a value only if it is above zero or has to be stated. A PIS of zero leaves its cell
    // empty, while an INSS of zero is printed as a zero when InssObrigatorio says so.
    const auto federal = [&](Currency value, bool stated) {
      return value > Currency() || stated ? Valor(value, kM4) : std::string();
    };
    grid.AddRow(20);
    grid.AddCell("VALOR DO PIS", federal(fed.vPIS, false)).align = Align::kRight;
    grid.AddCell("VALOR COFINS", federal(fed.vCOFINS, false)).align = Align::kRight;
    grid.AddCell("VALOR DO IMPOSTO DE RENDA", federal(fed.vIR, false)).align = Align::kRight;
    grid.AddCell("VALOR DO INSS", federal(fed.vINSS, InssObrigatorio(cte_))).align = Align::kRight;
    grid.AddCell("VALOR DO CSLL", federal(fed.vCSLL, false)).align = Align::kRight;
  }
}

namespace {

// The three columns of one half of the documents memo, each a label of its own under its caption.
struct DocumentColumns {
  // The band owns the labels; these are only pointers to them. They can be copied freely but must
  // not be used once the band is gone.
  Label* labels[3];
};

// One line a document in each column, the halves that hold nothing left out. A value too wide for its column wraps
// within it while the other columns of its row take blank lines, so that every row starts level. A document without
// a number (an access key) spreads its issuer over the number's column.
void FillColumns(const DocumentColumns& columns, const std::vector<std::array<std::string, 3>>& halves) {
  // Lines are measured with the first label's font, so all three labels must use the same one for
  // the breaks to be right.
  const Font& font = columns.labels[0]->font;
  const double spread = columns.labels[1]->box.width + columns.labels[2]->box.width;
  std::string texts[3];
  bool first = true;
  for (const std::array<std::string, 3>& half : halves) {
    // With an odd number of documents the right half of the last row is empty; skipping it avoids
    // a trailing blank line.
    if (half[0].empty() && half[1].empty() && half[2].empty()) continue;
    std::vector<std::string> lines[3];
    std::size_t height = 1;
    for (int i = 0; i < 3; ++i) {
      // Only the issuer column can widen, and only if the number is empty, as its text then runs
      // over space that nothing else uses in that row.
      const double width = i == 1 && half[2].empty() ? spread : columns.labels[i]->box.width;
      if (!half[i].empty()) lines[i] = WrapText(half[i], font, width);
      height = std::max(height, lines[i].size());
    }
    for (int i = 0; i < 3; ++i) {
      // Padding to the tallest column keeps the three texts in step. If a number wraps into two
      // lines, kind and issuer each get one blank line, and the next document starts on the third
      // line in all columns.
      lines[i].resize(height);
      for (std::size_t n = 0; n < height; ++n) texts[i] += (first && n == 0 ? "" : "\n") + lines[i][n];
    }
    first = false;
  }
  // The texts are replaced, not appended to, so the same labels can serve every page and a
  // repeated call gives the same result.
  for (int i = 0; i < 3; ++i) columns.labels[i]->text = texts[i];
}

}  // namespace

// Sets up six growing labels, three for each half, and a handler that fills them page by page.
// Here one band holds a whole page of documents, unlike the A5 form, which prints one band per
// row.
void DacteRetrato::AddDocuments() {
  const bool shown = TypeIs({tcNormal, tcComplemento, tcSubstituto}) && !Model67();
  Band& band = EveryPageBand(81, "rlb_07_HeaderItens", shown);
  // The hidden band is still added, but gets no contents and no handler, so it cannot ask for
  // further pages.
  if (!shown) return;
  const double half = width_ / 2;
  const Font mono{Typeface::kMono, 5.2, false, false};
  // In a monospaced font one digit gives the width of every character, which lets the columns be
  // measured in characters.
  const double char_width = TextWidth(mono, "0");
  const Font caption{Typeface::kSans, 5, false, false};

  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "DOCUMENTOS ORIGINÁRIOS");
  const double top = 13;
  // Each half: the kind in 33 characters, the issuer in 20, the number in the rest.
  const double widths[3] = {33 * char_width, 20 * char_width, half - 2.4 - 53 * char_width};
  const char* captions[3] = {"TP DOC.", documents_.emitente_caption.c_str(), documents_.numero_caption.c_str()};
  std::array<DocumentColumns, 2> columns{};
  for (int side = 0; side < 2; ++side) {
    // Each half starts 1.2 inside its edge. Its columns add up to half - 2.4, so they also end 1.2
    // before the other edge.
    double left = side * half + 1.2;
    for (int i = 0; i < 3; ++i) {
      band.Add<Label>(Box{left, top + 1, widths[i], 8}, captions[i], caption);
      Label& memo = band.Add<Label>(Box{left, top + 10, widths[i], 0}, std::string(), mono);
      // The label starts with no height and grows with its text. Without padding the full box
      // width is open to text, which is the width FillColumns uses to break the lines.
      memo.overflow = Overflow::kGrow, memo.padding = 0;
      memo.word_wrap = false;  // FillColumns breaks the lines, so that a key can spread over the number's column
      columns[side].labels[i] = &memo;
      left += widths[i];
    }
  }
  // The height of the band is not known until the texts are filled in, so the frame and the
  // divider are drawn with no height and stretched to the bottom of the band.
  Frame& frame = band.Add<Frame>(Box{0, top, width_, 0}, 0.6);
  frame.to_band_bottom = true;
  Rule& divider = band.Add<Rule>(Box{half, top, 0, 0}, 0.6);
  divider.to_band_bottom = true;
  band.Add<Label>(Box{0, top + 10, 1, 48}, std::string());  // keeps the design height with no rows

  // The columns are captured by copy, since the local array is gone when the handler runs; the
  // copied pointers still reach the labels in the band.
  band.before_print = [this, columns](Band&, PrintContext& context) {
    const std::size_t total = documents_.rows.size();
    // A handler may run more than once for a page: each page starts from the row it started from before.
    auto [position, fresh] = first_row_of_page_.try_emplace(context.page, next_row_);
    const std::size_t first = position->second;
    // Page 1 shows the box even without documents. On later pages the band is dropped once all
    // rows have been printed, so pages added for other reasons carry no empty box.
    if (context.page > 1 && first >= total) return false;
    const std::size_t limit = context.page == 1 ? kRowsFirstPage : kRowsLaterPage;
    // The end is capped by the total. If the limits were 10 and 20, 25 rows would give rows 0 to 9
    // on page 1 and 10 to 24 on page 2.
    const std::size_t end = std::min(total, first + limit);
    std::vector<std::array<std::string, 3>> left, right;
    for (std::size_t i = first; i < end; ++i) {
      const DocumentRow& row = documents_.rows[i];
      left.push_back({row.tipo1, row.cnpjcpf1, row.documento1});
      right.push_back({row.tipo2, row.cnpjcpf2, row.documento2});
    }
    FillColumns(columns[0], left);
    FillColumns(columns[1], right);
    // Computed from the remembered start of this page and not by adding to the old value, so
    // running the handler again for the same page neither skips nor repeats rows.
    next_row_ = end;
    rows_per_page_[context.page] = static_cast<int>(end - first);
    // Documents remain: they continue on the next page, for as many pages as they need.
    if (end < total) context.new_page = true;
    (void)fresh;
    return true;
  };
}

// An annulment shows the one CT-e it annuls. A substitute shows two: the CT-e it replaces on the
// left and the annulment it refers to on the right.
void DacteRetrato::AddAnnulled() {
  const bool shown = TypeIs({tcAnulacao, tcSubstituto});
  Band& band = EveryPageBand(81, "rlb_Cte_Anulado_Substituido", shown);
  if (!shown) return;
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "CT-e  ANULADO / SUBSTITUÍDO");
  const std::string doc = Model67() ? "CT-E OS" : "CT-E";
  const std::string head = PadRight("NÚMERO", 24) + "CHAVE  " + doc;
  const auto key_line = [](const std::string& key) {
    // The key is reduced to digits first, so that offsets count correctly even if it holds blanks
    // or punctuation. The number needs 25 + 9 = 34 digits; a shorter or empty key leaves it blank,
    // where substr could otherwise throw.
    const std::string digits = OnlyNumber(key);
    return PadRight(digits.size() >= 34 ? digits.substr(25, 9) : std::string(), 17) + FormatarChaveAcesso(digits);
  };
  const Font mono{Typeface::kMono, 6, false, false};
  const Font mono_bold{Typeface::kMono, 6, true, false};
  const double half = width_ / 2;
  const auto block = [&](double left, const std::string& caption, const std::string& line) {
    band.Add<Label>(Box{left + 2, 14, half - 4, 9}, caption, mono_bold);
    band.Add<Label>(Box{left + 2, 25, half - 4, 9}, line, mono);
  };
  if (cte_.ide.tpCTe == tcAnulacao) {
    block(0, head + "  ANUALADO", key_line(cte_.infCteAnu.chCTe));
  } else {
    block(0, head + "  SUBSTITUÍDO", key_line(cte_.infCTeNorm.infCteSub.chCte));
    block(half, head + "  DE ANULAÇÃO", key_line(cte_.infCTeNorm.infCteSub.refCteAnu));
  }
  Frame& frame = band.Add<Frame>(Box{0, 12, width_, 26}, 0.6);
  (void)frame;
}

// Needs all three conditions: the 3.00 layout, a model other than 67 and the air modal. The points
// of passage are listed one to a line between origin and destination.
void DacteRetrato::AddCargoFlow() {
  Band& band = PageOneBand(44, "rlb_Fluxo_Carga", Layout300(cte_) && !Model67() && cte_.ide.modal == mdAereo);
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "PREVISÃO DO FLUXO DA CARGA");
  const TFluxo& fluxo = cte_.compl_.fluxo;
  grid.AddRow(24);
  grid.AddCell("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE ORIGEM", fluxo.xOrig, width_ / 3);
  grid.AddCell("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE PASSAGEM",
               Lines(fluxo.pass, [](const auto& p) { return p.xPass; }), width_ / 3);
  grid.AddCell("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE DESTINO", fluxo.xDest);
}

// One line per vehicle in every cell, with all cells built from the same list in the same order.
// With no vehicles the band is still built but stays hidden.
void DacteRetrato::AddNewVehicles() {
  const TVeicNovosCollection& veic = cte_.infCTeNorm.veicNovos;
  Band& band = PageOneBand(63, "rlb_06_VeiculosNovos", veic.Count() > 0);
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS");
  grid.AddRow(24);
  grid.AddCell("CHASSI", Lines(veic, [](const auto& v) { return v.chassi; }), width_ * 0.25);
  grid.AddCell("COR", Lines(veic, [](const auto& v) { return v.cCor + " - " + v.xCor; }), width_ * 0.2);
  grid.AddCell("MARCA/MODELO", Lines(veic, [](const auto& v) { return v.cMod; }), width_ * 0.25);
  grid.AddCell("VR. UNIT. DO VEÍCULO",
               Lines(veic, [](const auto& v) { return FloatToString(v.vUnit.ToDouble(), ','); }), width_ * 0.15)
      .align = Align::kRight;
  grid.AddCell("FRETE UNITARIO", Lines(veic, [](const auto& v) { return FloatToString(v.vFrete.ToDouble(), ','); }))
      .align = Align::kRight;
}

void DacteRetrato::AddInsurance() {
  // Model 67 is ruled out here, so such a document gets the three-column form even if its modal is
  // the multimodal one.
  const bool multimodal = !Model67() && cte_.ide.modal == mdMultimodal;
  Band& band = EveryPageBand(44, "rlb_Dados_Seguradora", Model67() || multimodal);
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "SEGURO DA VIAGEM");
  const std::vector<Insurance> seguros = Seguros(cte_);
  grid.AddRow(22);
  grid.AddCell("RESPONSÁVEL", Lines(seguros, [](const Insurance& s) { return s.responsavel; }), width_ * 0.25);
  // The insurer's width makes room for the fourth column: 0.25 + 0.35 + 0.2 leaves 0.2 for the
  // endorsement in the multimodal form, while 0.25 + 0.45 leaves 0.3 for the policy otherwise.
  grid.AddCell("NOME DA SEGURADORA", Lines(seguros, [](const Insurance& s) { return s.seguradora; }),
               width_ * (multimodal ? 0.35 : 0.45));
  if (!multimodal) {
    grid.AddCell("NÚMERO DA APÓLICE", Lines(seguros, [](const Insurance& s) { return s.apolice; }));
    return;
  }
  // The multimodal group also carries the endorsement.
  grid.AddCell("NÚMERO DA APÓLICE", Lines(seguros, [](const Insurance& s) { return s.apolice; }), width_ * 0.2);
  grid.AddCell("NÚMERO DA AVERBAÇÃO", Lines(seguros, [](const Insurance& s) { return s.averbacao; }));
}

}  // namespace tarvo::printing::dacte
