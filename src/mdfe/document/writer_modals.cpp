// The air, waterway and rail modals.
#include <cmath>

#include "mdfe/document/writer.h"
#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {
namespace {

// The rail weights' type takes a value below 1 with two decimals only ("0.00", "0.50"), and from 1 on with three:
// "0.500" and "0.000" are refused. A value that rounds to 1 with two decimals is written as 1.
void WriteRailDecimal(TGerador& g, std::string_view id, std::string_view tag, double value,
                      std::string_view description) {
  // The three-decimal rounding is tested first: 0.9996 becomes 1000 thousandths and counts as 1,
  // while 0.5 goes on to the next test and is written with two decimals. Swapping the tests would
  // send larger values the right way but leave 0.9996 to the last branch.
  if (std::round(value * 1000) >= 1000) {
    g.wCampo(tcDe3, id, tag, 1, 7, 1, value, description);
  } else if (std::round(value * 100) < 100) {
    g.wCampo(tcDe2, id, tag, 1, 7, 1, value, description);
  } else {
    // Reached when thousandths stay below 1 but hundredths do not, as with 0.997, which rounds to
    // 997 thousandths and 100 hundredths. Two decimals would print 1.00 and three would print
    // 0.997, neither of which the type takes, so the constant 1.0 replaces the value.
    g.wCampo(tcDe3, id, tag, 1, 7, 1, 1.0, description);
  }
}

}  // namespace

// The air group is the same in both layouts. The flight date is its one optional field; the others
// are passed as required, so an empty one still goes through its field call.
void TMDFeW::GerarAereo() {
  const Taereo& aereo = MDFe.aereo;
  TGerador& g = Gerador;
  g.wGrupo("aereo", "#01");
  g.wCampo(tcStr, "#02", "nac", 1, 4, 1, aereo.nac, "Marca da Nacionalidade da Aeronave");
  g.wCampo(tcStr, "#03", "matr", 1, 6, 1, aereo.matr, "Marca da Matricula da Aeronave");
  g.wCampo(tcStr, "#04", "nVoo", 5, 9, 1, aereo.nVoo, "Número do Vôo");
  g.wCampo(tcStr, "#05", "cAerEmb", 3, 4, 1, aereo.cAerEmb, "Aeródromo de Embarque");
  g.wCampo(tcStr, "#06", "cAerDes", 3, 4, 1, aereo.cAerDes, "Aeródromo de Destino");
  g.wCampo(tcDat, "#07", "dVoo", 10, 10, 0, aereo.dVoo, "Data do Vôo");
  g.CloseGroup("aereo");
}

void TMDFeW::GerarAquav() {
  const Taquav& aquav = MDFe.aquav;
  TGerador& g = Gerador;
  g.wGrupo("aquav", "#01");
  // The two layouts identify the ship's side differently: 1.00 takes the CNPJ of the shipping
  // agency and 3.00 the irin. Exactly one of the two fields is written, in the same position.
  if (!Layout3()) g.wCampo(tcStr, "#02", "CNPJAgeNav", 14, 14, 1, aquav.CNPJAgeNav, "CNPJ da Agência de Navegação");
  if (Layout3()) g.wCampo(tcStr, "#03", "irin", 1, 10, 1, aquav.irin, "Irin do navio sempre deverá ser informado");
  g.wCampo(tcStr, "#04", "tpEmb", 2, 2, 1, aquav.tpEmb, "Tipo de Embarcação");
  g.wCampo(tcStr, "#05", "cEmbar", 1, 10, 1, aquav.cEmbar, "Código da Embarcação");
  g.wCampo(tcStr, "#06", "xEmbar", 1, 60, 1, aquav.xEmbar, "Nome da Embarcação");
  // The tag is nViag although the model field is nViagem; the tag is what the layout reads.
  g.wCampo(tcStr, "#07", "nViag", 1, 10, 1, aquav.nViagem, "Número da Viagem");
  g.wCampo(tcStr, "#08", "cPrtEmb", 1, 5, 1, aquav.cPrtEmb, "Código do Porto de Embarque");
  g.wCampo(tcStr, "#09", "cPrtDest", 1, 5, 1, aquav.cPrtDest, "Código do Porto de Destino");
  // Both fields are optional and sit between the destination port and the terminals, so they
  // cannot be merged with the other layout 3.00 block at the end of the group.
  if (Layout3()) {
    g.wCampo(tcStr, "#10", "prtTrans", 1, 60, 0, aquav.prtTrans, "Porto de Transbordo");
    g.wCampo(tcStr, "#11", "tpNav", 1, 1, 0, TpNavegacaoToStr(aquav.tpNav), "Tipo de Navegação");
  }
  g.wLista({"infTermCarreg", "#12", 5}, aquav.infTermCarreg, [&](const TinfTermCarregCollectionItem& item) {
    g.wCampo(tcStr, "#13", "cTermCarreg", 1, 8, 1, item.cTermCarreg, "Código do Terminal de Carregamento");
    g.wCampo(tcStr, "#13", "xTermCarreg", 1, 60, 1, item.xTermCarreg, "Nome do Terminal de Carregamento");
  });
  g.wLista({"infTermDescarreg", "#14", 5}, aquav.infTermDescarreg, [&](const TinfTermDescarregCollectionItem& item) {
    g.wCampo(tcStr, "#15", "cTermDescarreg", 1, 8, 1, item.cTermDescarreg, "Código do Terminal de Descarregamento");
    g.wCampo(tcStr, "#15", "xTermDescarreg", 1, 60, 1, item.xTermDescarreg, "Nome do Terminal de Descarregamento");
  });
  g.wLista({"infEmbComb", "#16", 30}, aquav.infEmbComb, [&](const TinfEmbCombCollectionItem& item) {
    g.wCampo(tcStr, "#17", "cEmbComb", 1, 10, 1, item.cEmbComb, "Código da Embarcação do comboio");
    // A convoy vessel is known by its code alone in 1.00; layout 3.00 also requires the name of
    // the barge.
    if (Layout3()) g.wCampo(tcStr, "#18", "xBalsa", 1, 60, 1, item.xBalsa, "Identificador da Balsa");
  });
  g.wLista({"infUnidCargaVazia", "#019", 999, {}, "#19"}, aquav.infUnidCargaVazia,
           [&](const TinfUnidCargaVaziaCollectionItem& item) {
             // For empty units the identification comes before the type, the reverse of the order
             // used for the loaded units under the documents.
             g.wCampo(tcStr, "#020", "idUnidCargaVazia", 1, 20, 1, item.idUnidCargaVazia,
                      "Identificação da Unidade de Carga");
             g.wCampo(tcStr, "#021", "tpUnidCargaVazia", 1, 1, 1, UnidCargaToStr(item.tpUnidCargaVazia),
                      "Tipo de Unidade de Carga");
           });
  // Empty cargo units go out in both layouts, empty transport units in 3.00 alone.
  if (Layout3()) {
    g.wLista({"infUnidTranspVazia", "#022", 999, {}, "#22"}, aquav.infUnidTranspVazia,
             [&](const TinfUnidTranspVaziaCollectionItem& item) {
               g.wCampo(tcStr, "#023", "idUnidTranspVazia", 1, 20, 1, item.idUnidTranspVazia,
                        "Identificação da Unidade de Transporte");
               g.wCampo(tcStr, "#024", "tpUnidTranspVazia", 1, 1, 1, UnidTranspToStr(item.tpUnidTranspVazia),
                        "Tipo de Unidade de Transporte");
             });
  }
  g.CloseGroup("aquav");
}

// The train and its wagons are siblings inside ferrov: trem has to be closed before the wagon list
// starts.
void TMDFeW::GerarFerrov() {
  const Tferrov& ferrov = MDFe.ferrov;
  TGerador& g = Gerador;
  g.wGrupo("ferrov", "#01");
  g.wGrupo("trem", "#02");
  g.wCampo(tcStr, "#03", "xPref", 1, 10, 1, ferrov.xPref, "Prefixo do Trem");
  // Optional: an unset moment writes nothing.
  WriteDateTime("#04", "dhTrem", 0, ferrov.dhTrem, Layout3(), MDFe.Ide.cUF,
                "Data e Hora de liberação do Trem na origem");
  g.wCampo(tcStr, "#05", "xOri", 1, 3, 1, ferrov.xOri, "Origem do Trem");
  g.wCampo(tcStr, "#06", "xDest", 1, 3, 1, ferrov.xDest, "Destino do Trem");
  // Taken from the model as it stands; it is not compared with the number of wagons written below.
  g.wCampo(tcInt, "#07", "qVag", 1, 3, 1, ferrov.qVag, "Quantidade de vagões carregados");
  g.CloseGroup("trem");
  // This test reads the numeric version held in the document, whereas Layout3() reads VersaoDF, so
  // the two must agree when the version changes.
  const bool weights = MDFe.infMDFe.versao >= 3.0;
  g.wLista({"vag", "#08", 990}, ferrov.vag, [&](const TvagCollectionItem& vag) {
    if (weights) {
      // Both weights go through WriteRailDecimal because the number of decimals depends on the
      // value: 0.5 is written as 0.50 and 12.5 as 12.500.
      WriteRailDecimal(g, "#09", "pesoBC", vag.pesoBC, "****");
      WriteRailDecimal(g, "#10", "pesoR", vag.pesoR, "****");
      g.wCampo(tcStr, "#11", "tpVag", 3, 3, 0, vag.tpVag, "****");
    }
    g.wCampo(tcStr, "#12", "serie", 3, 3, 1, vag.serie, "Número de série");
    g.wCampo(tcInt, "#13", "nVag", 1, 8, 1, vag.nVag, "Número de Identificação do vagão");
    g.wCampo(tcInt, "#14", "nSeq", 1, 3, 0, vag.nSeq, "Sequência do vagão na composição");
    // The useful tonnage is written in both layouts and follows the same decimal rule as the two
    // weights above.
    WriteRailDecimal(g, "#15", "TU", vag.TU, "Tonelada Útil");
  });
  g.CloseGroup("ferrov");
}

}  // namespace tarvo::mdfe
