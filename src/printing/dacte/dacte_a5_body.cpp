// The body bands of the A5 DACTE: parties, expedidor and recebedor, cargo with insurance, quantities and ICMS, the
// complemented CT-e, the service values, the road data with observations and stamp, and the air and waterway data.
#include <string>
#include <vector>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "printing/dacte/dacte_a5_form.h"
#include "printing/dacte/dacte_form.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// One party's block: name, the address in two lines, town, post code, document, registration, country, phone.
void AddParty(CellTable& grid, const char* title, const Party& p, double width) {
  grid.AddRow();
  grid.AddCell(title, p.nome).bold = true;
  grid.AddRow();
  grid.AddCell("ENDEREÇO", JoinLines({p.endereco1, p.endereco2}));
  grid.AddRow();
  grid.AddCell("MUNICÍPIO", p.municipio, width * 0.45);
  grid.AddCell("CEP", p.cep, width * 0.2);
  grid.AddCell("PAIS", p.pais);
  grid.AddRow();
  grid.AddCell("CNPJ/CPF", p.cnpjcpf, width * 0.35);
  grid.AddCell("INSCRIÇÃO ESTADUAL", p.ie, width * 0.3);
  grid.AddCell("FONE", p.fone);
}

}  // namespace

void DacteA5::AddParties() {
  Band& band = PageOneBand("rlb_03_DadosDACTe", true);
  const double half = width_ / 2;
  CellTable& top = Grid(band, 0, 0, width_);
  top.AddRow();
  top.AddCell("CFOP - NATUREZA DA OPERAÇÃO", Mascara(cte_.ide.CFOP, "0000") + " - " + cte_.ide.natOp, width_ * 0.4);
  top.AddCell("ORIGEM DA PRESTAÇÃO",
              cte_.ide.xMunIni + " - " + cte_.ide.UFIni + " - " + Mascara(cte_.ide.cMunIni, "000"), width_ * 0.3);
  top.AddCell("DESTINO DA PRESTAÇÃO",
              cte_.ide.xMunFim + " - " + cte_.ide.UFFim + " - " + Mascara(cte_.ide.cMunFim, "000"));
  // The two blocks sit side by side under the operation line, whose height the first row's cells decide.
  Band& parties = PageOneBand("rlb_03_DadosDACTe_Partes", true);
  if (cte_.ide.modelo == 67) {
    // A CT-e OS has neither sender nor recipient: its taker is its party.
    AddParty(Grid(parties, 0, 0, width_), "TOMADOR DO SERVIÇO", Tomador(cte_), width_);
    return;
  }
  AddParty(Grid(parties, 0, 0, half), "REMETENTE", Remetente(cte_), half);
  AddParty(Grid(parties, half, 0, half), "DESTINATÁRIO", Destinatario(cte_), half);
}

void DacteA5::AddExpedRec() {
  const bool shown = !cte_.exped.xNome.empty() || !cte_.receb.xNome.empty();
  Band& band = PageOneBand("rlb_03_DadosRedespachoExpedidor", shown);
  const double half = width_ / 2;
  AddParty(Grid(band, 0, 0, half), "EXPEDIDOR", Expedidor(cte_), half);
  AddParty(Grid(band, half, 0, half), "RECEBEDOR", Recebedor(cte_), half);
}

void DacteA5::AddCargo() {
  Band& band = PageOneBand("rlb_04_DadosNotaFiscal", Normal());
  CellTable& grid = Grid(band, 0, 0, width_);
  // A CT-e OS carries no goods: it never holds the cargo group, whatever the model was given.
  static const TInfCarga kNoCargo;
  const TInfCarga& carga = cte_.ide.modelo == 67 ? kNoCargo : cte_.infCTeNorm.infCarga;
  grid.AddRow();
  grid.AddCell("PRODUTO PREDOMINANTE", carga.proPred, width_ * 0.4);
  grid.AddCell("OUTRAS CARACTERÍSTICAS DA CARGA", carga.xOutCat, width_ * 0.35);
  Cell& value = grid.AddCell("VALOR TOTAL DA MERCADORIA", Valor(carga.vCarga, kM5));
  value.bold = true;
  value.align = Align::kRight;

  // The first insurance: of infCTeNorm.seg, or of the multimodal group in layout 4.00.
  const std::vector<Insurance> seguros = Seguros(cte_);
  const TSegCollection& seg = cte_.infCTeNorm.seg;
  const Insurance first = seguros.empty() ? Insurance{} : seguros.front();
  grid.AddRow();
  grid.AddCell("NOME DA SEGURADORA", first.seguradora, width_ * 0.3);
  grid.AddCell("RESPONSÁVEL", seg.Count() > 0 ? TpRspSeguroToStrText(seg[0].respSeg) : std::string(), width_ * 0.2);
  grid.AddCell("NÚMERO DA APÓLICE", first.apolice, width_ * 0.25);
  grid.AddCell("NÚMERO DA AVERBAÇÃO", first.averbacao);

  // The weights as the A4 form sorts them; a volume prints its measure over its quantity.
  const Quantities q = Quantidades(carga);
  std::vector<std::string> volumes;
  for (const TInfQCollectionItem& item : carga.infQ) {
    if (item.cUnid == uUNIDADE || item.cUnid == uLITROS || item.cUnid == uMMBTU) {
      volumes.push_back(item.tpMed);
      volumes.push_back(Valor(item.qCarga, kM7) + " " + UnidMedToDescricaoStr(item.cUnid));
    }
  }
  grid.AddRow(20);
  const double unit = width_ / 5.2;
  for (const auto& [caption, lines] :
       {std::pair{"PESO BRUTO (Kg)", &q.bruto}, std::pair{"PESO BASE CÁLC. (Kg)", &q.base},
        std::pair{"PESO AFERIDO (Kg)", &q.aferido}, std::pair{"CUBAGEM (M3)", &q.cubagem}})
    grid.AddCell(caption, JoinLines(*lines), unit).align = Align::kRight;
  grid.AddCell("QTDE. VOLUMES (Unid)", JoinLines(volumes)).align = Align::kRight;

  const TaxCells tax = Impostos(cte_);
  grid.AddRow();
  grid.AddCell("SITUAÇÃO TRIBUTÁRIA", tax.situacao, width_ * 0.3);
  grid.AddCell("BASE DE CÁLCULO", tax.base, width_ * 0.15).align = Align::kRight;
  grid.AddCell("ALÍQ. ICMS", tax.aliquota, width_ * 0.1).align = Align::kRight;
  grid.AddCell("VALOR ICMS", tax.valor, width_ * 0.15).align = Align::kRight;
  if (Layout300(cte_)) {
    grid.AddCell("% RED.BC.CALC.", tax.reducao).align = Align::kRight;
  } else {
    grid.AddCell("% RED.BC.CALC.", tax.reducao, width_ * 0.15).align = Align::kRight;
    grid.AddCell("ICMS ST", tax.st).align = Align::kRight;
  }
}

void DacteA5::AddComplement() {
  Band& band = PageOneBand("rlb_05_Complemento", cte_.ide.tpCTe == tcComplemento);
  CellTable& grid = Grid(band, 0, 0, width_);
  std::vector<std::string> keys;
  if (cte_.infCTe.versao > 3.00 + 1e-9) {
    for (const TInfCteCompCollectionItem& item : cte_.infCteComp10) keys.push_back(FormatarChaveAcesso(item.chCTe));
  } else {
    keys.push_back(FormatarChaveAcesso(cte_.infCteComp.chave));
  }
  grid.AddRow();
  grid.AddCell("CHAVE DO CT-E COMPLEMENTADO", JoinLines(keys), width_ * 0.6);
  grid.AddCell("VALOR COMPLEMENTADO", Valor(cte_.vPrest.vTPrest, kM3)).align = Align::kRight;
}

void DacteA5::AddValues() {
  Band& band = PageOneBand("rlb_06_ValorPrestacao", true);
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO");
  std::vector<std::string> names[3], values[3];
  for (int i = 0; i < cte_.vPrest.Comp.Count() && i < 12; ++i) {
    names[i % 3].push_back(cte_.vPrest.Comp[i].xNome);
    values[i % 3].push_back(Valor(cte_.vPrest.Comp[i].vComp, kM3));
  }
  const double pair = width_ * 0.7 / 3;
  grid.AddRow(30);
  for (int column = 0; column < 3; ++column) {
    grid.AddCell("NOME", JoinLines(names[column]), pair * 0.55);
    grid.AddCell("VALOR", JoinLines(values[column]), pair * 0.45).align = Align::kRight;
  }
  Cell& totals = grid.AddCell("VALOR TOTAL DO SERVIÇO", Valor(cte_.vPrest.vTPrest, kM4));
  totals.bold = true;
  totals.align = Align::kRight;
  grid.AddRow();
  grid.AddCell({}, {}, width_ * 0.7).frame = false;
  Cell& receive = grid.AddCell("VALOR A RECEBER", Valor(cte_.vPrest.vRec, kM4));
  receive.bold = true;
  receive.align = Align::kRight;
}

void DacteA5::AddObservations() {
  Band& band = PageOneBand("rlb_09_Obs", true);
  CellTable& grid = Grid(band, 0, 0, width_);
  const TRodo& rodo = cte_.infCTeNorm.rodo;
  grid.AddRow();
  grid.AddCell("RNTRC DA EMPRESA", rodo.RNTRC, width_ * 0.14);
  grid.AddCell("CIOT", rodo.CIOT, width_ * 0.14);
  grid.AddCell("LOTAÇÃO", rodo.lota == ltSim ? "SIM" : "NÃO", width_ * 0.08);
  grid.AddCell("DATA PREVISTA DE ENTREGA", Data(rodo.dPrev), width_ * 0.16);
  grid.AddCell({}, "ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR").size = 6;
  grid.AddRow(40);
  grid.AddCell("Observações - Informações Complementares", JoinLines(ObservacoesA5(cte_)), width_ * 0.6);
  grid.AddCell("RESERVADO AO FISCO", JoinLines(FiscoA5(cte_)));
  const std::string stamp = CarimboA5(cte_, printer_.Cancelada);
  if (!stamp.empty()) {
    grid.AddRow(30);
    Cell& cell = grid.AddCell({}, stamp);
    cell.size = 18;
    cell.bold = true;
    cell.align = Align::kCenter;
    cell.color = Rgb{150, 150, 150};
  }
}

void DacteA5::AddAir() {
  Band& band = AddBand(BandType::kColumnFooter, 0, "rlb_12_ModAereo");
  band.visible = Normal() && cte_.ide.modal == mdAereo;
  band.grows = band.visible;
  // Printed once, after the documents, on whichever page they end: the page-1 bands may fill the first sheet.
  CellTable& grid = Grid(band, 0, 0, width_);
  const TAereo& aereo = cte_.infCTeNorm.aereo;
  Heading(grid, "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO");
  grid.AddRow();
  grid.AddCell("CARACTERISTICAS ADICIONAIS DO SERVIÇO", cte_.compl_.xCaracSer, width_ * 0.35);
  grid.AddCell("CARACTERISTICAS ADICIONAIS DO TRANSPORTE", cte_.compl_.xCaracAd, width_ * 0.35);
  grid.AddCell("NÚMERO OPERACIONAL", aereo.nOCA);
  grid.AddRow();
  grid.AddCell("DADOS DA TARIFA", {}, width_ * 0.45).heading = true;
  grid.AddCell("CONTA CORRENTE", {}, width_ * 0.2);
  grid.AddCell("NÚMERO DA MINUTA", Mascara(aereo.nMinu, "0000000000"));
  grid.AddRow();
  grid.AddCell("TRECHO", {}, width_ * 0.15);
  grid.AddCell("CL", aereo.tarifa.CL, width_ * 0.1);
  grid.AddCell("CÓDIGO", aereo.tarifa.cTar, width_ * 0.1);
  grid.AddCell("VALOR", Valor(aereo.tarifa.vTar, ",0.00"), width_ * 0.1).align = Align::kRight;
  grid.AddCell("RETIRA", cte_.ide.retira == rtSim ? "SIM" : "NÃO", width_ * 0.08);
  grid.AddCell("DADOS RELATIVOS A RETIRADA DA CARGA", cte_.ide.xDetRetira, width_ * 0.25);
  grid.AddCell("LOJA OU AGENTE EMISSOR", aereo.xLAgEmi);
}

void DacteA5::AddWater() {
  Band& band = AddBand(BandType::kColumnFooter, 0, "rlb_13_ModAquaviario");
  band.visible = Normal() && cte_.ide.modal == mdAquaviario;
  band.grows = band.visible;
  // Printed once, after the documents, on whichever page they end: the page-1 bands may fill the first sheet.
  CellTable& grid = Grid(band, 0, 0, width_);
  const TAquav& aquav = cte_.infCTeNorm.aquav;
  Heading(grid, "DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO");
  grid.AddRow();
  grid.AddCell("PORTO DE EMBARQUE", aquav.prtEmb, width_ * 0.3);
  grid.AddCell("PORTO DE DESTINO", aquav.prtDest, width_ * 0.3);
  grid.AddCell("IDENTIFICAÇÃO DO NAVIO / REBOCADOR", aquav.xNavio);
  grid.AddRow();
  grid.AddCell("IDENTIFICAÇÃO DOS CONTEINERS", {}, width_ * 0.3);
  grid.AddCell("VR DA B. DE CALC. AFRMM", Valor(aquav.vPrest, ",0.00"), width_ * 0.18).align = Align::kRight;
  grid.AddCell("VLR DO AFRMM", Valor(aquav.vAFRMM, ",0.00"), width_ * 0.18).align = Align::kRight;
  grid.AddCell("TIPO DE NAVEGAÇÃO", aquav.tpNav == tnInterior ? "INTERIOR" : "CABOTAGEM", width_ * 0.17);
  static constexpr const char* kDirecoes[] = {"NORTE", "LESTE", "SUL", "OESTE"};
  const auto direc = static_cast<std::size_t>(aquav.direc);
  grid.AddCell("DIREÇÃO", direc < std::size(kDirecoes) ? kDirecoes[direc] : "");
}

}  // namespace tarvo::printing::dacte
