// The modal bands of the A4 DACTE: road (with the full-load band of the 2.00 layout), air and water. Rail and
// pipeline have no content.
#include <string>
#include <vector>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/text/strings.h"
#include "foundation/validation/formatters.h"
#include "printing/dacte/dacte_form.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// Builds one page-1 band for each kind of modal content. The constructor calls all four methods
// for every CT-e, and each adds its band whether or not it applies, so the band order never
// changes. A band shows only for a normal CT-e of its own modal; road can show two, the general
// band and the full-load one. Except for the full-load band, grids are filled even when hidden, so
// the reads must work on groups the CT-e leaves empty.
constexpr char kLegislacao[] = "ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE RODOVIÁRIO EM VIGOR";

}  // namespace

// Three forms share this band: CT-e OS in layout 3.00, other CT-e in 3.00, and older layouts,
// which also carry CIOT and the full-load flag. The order of the tests matters, since the second
// one alone would also catch a CT-e OS.
void DacteRetrato::AddRoad() {
  Band& band = PageOneBand(44, "rlb_10_ModRodFracionado", TypeIs({tcNormal}) && cte_.ide.modal == mdRodoviario);
  CellTable& grid = Grid(band, 0, 0, width_);
  const TRodo& rodo = cte_.infCTeNorm.rodo;
  if (Layout300(cte_) && Model67()) {
    const TRodoOS& os = cte_.infCTeNorm.rodoOS;
    // One filled owner field switches all three values to the vehicle's owner, so that the
    // issuer's data are never mixed in. With only the owner's TAF given, the state registration
    // prints blank instead of falling back to the issuer's.
    const bool owner = !os.veic.prop.TAF.empty() || !os.veic.prop.NroRegEstadual.empty();
    Heading(grid, "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO");
    grid.AddRow(22);
    grid.AddCell("TERMO AUTORIZAÇÃO DE FRETAMENTO", owner ? os.veic.prop.TAF : os.TAF);
    grid.AddCell("Nº DE REGISTRO ESTADUAL", owner ? os.veic.prop.NroRegEstadual : os.NroRegEstadual);
    grid.AddCell("PLACA DO VEÍCULO", os.veic.placa);
    grid.AddCell("RENAVAM DO VEÍCULO", os.veic.RENAVAM);
    grid.AddCell("CNPJ/CPF", owner ? os.veic.prop.CNPJCPF : cte_.emit.CNPJ);
  } else if (Layout300(cte_)) {
    Heading(grid, "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO");
    grid.AddRow(22);
    const DateTime prevista = cte_.compl_.Entrega.comData.dProg;
    grid.AddCell("RNTRC DA EMPRESA", rodo.RNTRC, width_ * 0.2);
    // A date whose day count is not above zero counts as not given and prints blank.
    grid.AddCell("DATA PREVISTA DE ENTREGA", prevista.Days() > 0 ? Data(prevista) : std::string(), width_ * 0.2);
    grid.AddCell(kLegislacao, {});
  } else {
    const bool full = rodo.lota == ltSim;
    Heading(grid, full ? "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - LOTAÇÃO"
                       : "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - CARGA FRACIONADA");
    // The road group's own forecast comes first and the programmed delivery date of the complement
    // is the fallback. If neither is set, the cell stays blank.
    const DateTime prevista = rodo.dPrev.Days() > 0 ? rodo.dPrev : cte_.compl_.Entrega.comData.dProg;
    grid.AddRow(22);
    grid.AddCell("RNTRC DA EMPRESA", rodo.RNTRC, width_ * 0.16);
    grid.AddCell("CIOT", rodo.CIOT, width_ * 0.16);
    grid.AddCell("LOTAÇÃO", full ? "SIM" : "NÃO", width_ * 0.08);
    grid.AddCell("DATA PREVISTA DE ENTREGA", prevista.Days() > 0 ? Data(prevista) : std::string(), width_ * 0.16);
    grid.AddCell(kLegislacao, {});
  }
}

void DacteRetrato::AddRoadFullLoad() {
  const TRodo& rodo = cte_.infCTeNorm.rodo;
  // Needs what AddRoad needs, plus a layout before 3.00 and the full-load flag, so this band
  // appears only beneath the general road band.
  const bool shown = TypeIs({tcNormal}) && cte_.ide.modal == mdRodoviario && !Layout300(cte_) && rodo.lota == ltSim;
  Band& band = PageOneBand(107, "rlb_11_ModRodLot104", shown);
  // The band is already added and keeps its place; the return only spares filling it.
  if (!shown) return;
  CellTable& grid = Grid(band, 0, 0, width_);
  const double half = width_ / 2;
  grid.AddRow();
  grid.AddCell("IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR", {}, half).heading = true;
  grid.AddCell("INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO", {}).heading = true;
  grid.AddRow(36);
  // The four vehicle cells each go through rodo.veic in the same order, and the toll cells go
  // through rodo.valePed. The vehicle widths, 0.2 + 0.3 + 0.15 + 0.35 of the half, add up to 1, so
  // the toll cells start right under their own title.
  grid.AddCell(
      "TIPO", Lines(rodo.veic, [](const auto& v) { return std::string(v.tpVeic == tvReboque ? "Reboque" : "Tração"); }),
      half * 0.2);
  grid.AddCell("PLACA", Lines(rodo.veic, [](const auto& v) { return v.placa; }), half * 0.3);
  grid.AddCell("UF", Lines(rodo.veic, [](const auto& v) { return v.UF; }), half * 0.15);
  grid.AddCell("RNTRC", Lines(rodo.veic, [](const auto& v) { return v.Prop.RNTRC; }), half * 0.35);
  grid.AddCell("CNPJ FORNECEDOR", Lines(rodo.valePed, [](const auto& v) { return FormatarCNPJouCPF(v.CNPJForn); }),
               half * 0.36);
  grid.AddCell("NÚMERO COMPROVANTE", Lines(rodo.valePed, [](const auto& v) { return v.nCompra; }), half * 0.28);
  grid.AddCell("CNPJ RESPONSÁVEL", Lines(rodo.valePed, [](const auto& v) { return FormatarCNPJouCPF(v.CNPJPg); }));
  std::string lacres;
  for (const TLacreCollectionItem& lacre : rodo.lacRodo) lacres += lacre.nLacre + "/";
  // Only the first driver is printed. The check keeps moto[0] from being read on an empty list,
  // and both cells then stay blank.
  const bool driver = rodo.moto.Count() > 0;
  grid.AddRow(22);
  grid.AddCell("NOME DO MOTORISTA", driver ? rodo.moto[0].xNome : std::string(), half * 0.65);
  grid.AddCell("CPF DO MOTORISTA", driver ? FormatarCPF(rodo.moto[0].CPF) : std::string(), half * 0.35);
  grid.AddCell("IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO", lacres);
}

void DacteRetrato::AddAir() {
  Band& band = PageOneBand(97, "rlb_12_ModAereo", TypeIs({tcNormal}) && cte_.ide.modal == mdAereo);
  CellTable& grid = Grid(band, 0, 0, width_);
  const TAereo& aereo = cte_.infCTeNorm.aereo;
  Heading(grid, "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO");
  // A sixth of the width is the unit of all three rows. The first two cells of rows one and two
  // take 2w, so the tariff title stands exactly over TRECHO, CL, CÓDIGO and VALOR. VALOR is left
  // with 6 - 4.25 = 1.75 units.
  const double w = width_ / 6;
  grid.AddRow(22);
  grid.AddCell("NÚMERO OPERACIONAL", aereo.nOCA, w);
  grid.AddCell("NÚMERO DA MINUTA", Mascara(aereo.nMinu, "0000000000"), w);
  grid.AddCell("DADOS DA TARIFA", {}).heading = true;
  grid.AddRow(22);
  grid.AddCell("RETIRA", cte_.ide.retira == rtSim ? "SIM" : "NÃO", w);
  grid.AddCell("DADOS RELATIVOS A RETIRADA DA CARGA", cte_.ide.xDetRetira, w);
  // Caption only; the value is always blank.
  grid.AddCell("TRECHO", {}, w);
  grid.AddCell("CL", aereo.tarifa.CL, w / 2);
  grid.AddCell("CÓDIGO", aereo.tarifa.cTar, w * 0.75);
  grid.AddCell("VALOR", Valor(aereo.tarifa.vTar, ",0.00")).align = Align::kRight;
  grid.AddRow(22);
  // Two cells of 1.75 units and one of 1 leave 1.5 units for the issuing agent.
  grid.AddCell("CARACTERISTICAS ADICIONAIS DO SERVIÇO", cte_.compl_.xCaracSer, w * 1.75);
  grid.AddCell("CARACTERISTICAS ADICIONAIS DO TRANSPORTE", cte_.compl_.xCaracAd, w * 1.75);
  grid.AddCell("CONTA CORRENTE", aereo.IdT, w);
  grid.AddCell("LOJA OU AGENTE EMISSOR", aereo.xLAgEmi);
}

void DacteRetrato::AddWater() {
  Band& band = PageOneBand(92, "rlb_13_ModAquaviario", TypeIs({tcNormal}) && cte_.ide.modal == mdAquaviario);
  CellTable& grid = Grid(band, 0, 0, width_);
  const TAquav& aquav = cte_.infCTeNorm.aquav;
  Heading(grid, "DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO");
  grid.AddRow(22);
  grid.AddCell("PORTO DE EMBARQUE", aquav.prtEmb, width_ / 3);
  grid.AddCell("PORTO DE DESTINO", aquav.prtDest, width_ / 3);
  grid.AddCell("IDENTIFICAÇÃO DO NAVIO / REBOCADOR", aquav.xNavio);
  std::string balsas;
  // The slash goes before each barge but the first, so barges A and B give "A/B" and no barge
  // gives a blank cell.
  for (const TBalsaCollectionItem& balsa : aquav.balsa) balsas += (balsas.empty() ? "" : "/") + balsa.xBalsa;
  // Indexed by the numeric value of aquav.direc, so the names must stay in the order of that
  // enumeration.
  static constexpr const char* kDirecoes[] = {"NORTE", "LESTE", "SUL", "OESTE"};
  grid.AddRow(22);
  grid.AddCell("IDENTIFICAÇÃO DA(S) BALSA(S)", balsas, width_ * 0.3);
  grid.AddCell("VR DA B. DE CALC. AFRMM", Valor(aquav.vPrest, ",0.00"), width_ * 0.16).align = Align::kRight;
  grid.AddCell("VLR DO AFRMM", Valor(aquav.vAFRMM, ",0.00"), width_ * 0.16).align = Align::kRight;
  // Any navigation type other than cabotage prints as INTERIOR.
  grid.AddCell("TIPO DE NAVEGAÇÃO", aquav.tpNav == tnCabotagem ? "CABOTAGEM" : "INTERIOR", width_ * 0.2);
  // The remainder keeps the index within the four names: 1 gives LESTE, and so would 5.
  grid.AddCell("DIREÇÃO", kDirecoes[static_cast<std::size_t>(aquav.direc) % 4]);
  grid.AddRow(22);
  grid.AddCell("IDENTIFICAÇÃO DOS CONTEINERS", {});
  // Rail and pipeline print nothing of their own.
}

}  // namespace tarvo::printing::dacte
