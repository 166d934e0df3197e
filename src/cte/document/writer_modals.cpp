// infModal and the groups of the modals, with the dangerous goods.
#include <string>

#include "cte/document/text.h"
#include "cte/document/writer.h"
#include "cte/document/writer_support.h"

namespace tarvo::cte {

namespace {

// Writes the infModal element, the part of the document that depends on the means of transport.
// GerarInfModal reads the modal from CTe.ide, opens infModal and hands over to one routine, which
// opens its own group, writes its fields through the shared Gerador and closes the group again.
// The values are read from CTe.infCTeNorm through const references. Gerador is one running output,
// so the order of the calls is the order of the elements, and the tests on VersaoDF and From300()
// decide both whether an element appears and where. The Check calls repeat the ID of the field
// they concern.
constexpr std::string_view kRNTRC = "Registro Nacional de Transportadores Rodoviários de Carga";
constexpr std::string_view kUFFederacao = "Código do UF (Unidade da Federação)";

// The value is either the word ISENTO, written as it stands with size 6, or a number of eight
// digits. The word has to be caught first, because OnlyNumber would strip its letters and leave
// nothing. The comparison is exact, so case and surrounding spaces count. In the other branch
// separators are dropped: 1234-5678 becomes 12345678 and meets the fixed size of 8. The ID is a
// parameter because GerarRodo calls this for the carrier (#02) and for a vehicle's owner (#36).
void WriteRNTRC(TGerador& gerador, std::string_view id, const std::string& rntrc) {
  if (rntrc == "ISENTO") {
    gerador.wCampo(tcStr, id, "RNTRC", 6, 6, 1, rntrc, kRNTRC);
  } else {
    gerador.wCampo(tcStr, id, "RNTRC", 8, 8, 1, OnlyNumber(rntrc), kRNTRC);
  }
}

}  // namespace

// The modal alone picks the routine, except for road, where the model counts too: 57 gets rodo and
// any other model gets rodoOS. There is no default case, so a value without a case would give an
// infModal that holds no modal group. A new modal therefore needs its own case here as well as its
// routine.
void TCTeW::GerarInfModal() {
  const TkfteModal modal = CTe.ide.modal;
  // The attribute belongs to the opening tag only, so the group is opened with the text from
  // XmlTag but closed below with the bare name. The version written is looked up from the document
  // version and the modal together.
  Gerador.wGrupo(XmlTag("infModal", {{"versaoModal", GetVersaoModalCTe(VersaoDF, modal)}}), "#366");
  switch (modal) {
    case mdRodoviario:
      if (Modelo() == 57) {
        GerarRodo();
      } else {
        GerarRodoOS();
      }
      break;
    case mdAereo:
      GerarAereo();
      break;
    case mdAquaviario:
      GerarAquav();
      break;
    case mdFerroviario:
      GerarFerrov();
      break;
    case mdDutoviario:
      GerarDuto();
      break;
    case mdMultimodal:
      GerarMultimodal();
      break;
  }
  Gerador.CloseGroup("infModal");
}

// RNTRC and the collection orders are written in every version. Everything that depends on v200 is
// tested with equality against ve200, so it disappears from the output for any other version, even
// when the fields in rodo are filled.
void TCTeW::GerarRodo() {
  const TRodo& rodo = CTe.infCTeNorm.rodo;
  const bool v200 = VersaoDF == ve200;
  Gerador.wGrupo("rodo", "#01");
  WriteRNTRC(Gerador, "#02", rodo.RNTRC);
  if (v200) {
    Gerador.wCampo(tcDat, "#03", "dPrev", 10, 10, 1, rodo.dPrev, "Data prevista de entrega");
    Gerador.wCampo(tcStr, "#04", "lota", 1, 1, 1, TpLotacaoToStr(rodo.lota), "Indicador de lotação");
    Gerador.wCampo(tcStr, "#05", "CIOT", 12, 12, 0, rodo.CIOT, "Código Identificador da Operação de Transporte");
  }
  // The callback writes just the content of one occ; wLista deals with the group around each item
  // and has the limit of 10. The nested emiOcc group must be closed inside the callback, or the
  // next item would end up within it.
  Gerador.wLista({"occ", "#06", 10, "Ordens de Coleta associados"}, rodo.occ, [&](const TOccCollectionItem& occ) {
    Gerador.wCampo(tcStr, "#07", "serie", 1, 3, 0, occ.serie, "Série do Documento Fiscal");
    Gerador.wCampo(tcInt, "#08", "nOcc", 1, 6, 1, occ.nOcc, "Número da Ordem de Coleta");
    Gerador.wCampo(tcDat, "#09", "dEmi", 10, 10, 1, occ.dEmi, "Data de emissão");
    Gerador.wGrupo("emiOcc", "#10");
    Gerador.wCampoCNPJ("#11", occ.emiOcc.CNPJ, kCountryBrazil, true);
    Gerador.wCampo(tcStr, "#12", "cInt", 1, 10, 0, occ.emiOcc.cInt, "Código interno do emitente");
    Gerador.wCampo(tcStr, "#13", "IE", 2, 14, 1, OnlyNumber(occ.emiOcc.IE), "Inscrição Estadual");
    // The number is written as digits, but the check gets the text as entered. It also needs the
    // state, since the format of an Inscrição Estadual differs from state to state; here that is
    // the UF of the order's issuer, not of the CT-e's.
    CheckIE("#13", occ.emiOcc.IE, occ.emiOcc.UF);
    Gerador.wCampo(tcStr, "#14", "UF", 2, 2, 1, occ.emiOcc.UF, kUFFederacao);
    CheckUF("#14", "UF", occ.emiOcc.UF, "Sigla da UF");
    FoneField("#15", occ.emiOcc.fone);
    Gerador.CloseGroup("emiOcc");
  });
  if (v200) {
    Gerador.wLista({"valePed", "#16", 990, "Valor do Vale-Pedagio"}, rodo.valePed,
                   [&](const TValePedCollectionItem& vale) {
                     Gerador.wCampo(tcStr, "#17", "CNPJForn", 14, 14, 1, vale.CNPJForn, "CNPJ(MF)");
                     Gerador.wCampo(tcStr, "#18", "nCompra", 1, 20, 1, vale.nCompra, "Número do Comprovante de Compra");
                     Gerador.wCampo(tcStr, "#19", "CNPJPg", 14, 14, 0, vale.CNPJPg, "CNPJ(MF)");
                     Gerador.wCampo(tcDe2, "#20", "vValePed", 1, 15, 1, vale.vValePed, "Valor do Vale-Pedagio");
                   });
    // The full-load flag is tested twice, here for veic and again for moto, because lacRodo stands
    // between them and does not depend on it. Joining the two blocks would change the order of the
    // elements. With any value other than ltSim, vehicles and drivers in the data are left out.
    if (rodo.lota == ltSim) {
      Gerador.wLista({"veic", "#21", 4, "Veiculos"}, rodo.veic, [&](const TVeicCollectionItem& veic) {
        Gerador.wCampo(tcStr, "#22", "cInt", 1, 10, 0, veic.cInt, "Código interno do Veículo");
        Gerador.wCampo(tcStr, "#23", "RENAVAM", 9, 11, 1, veic.RENAVAM, "RENAVAM");
        Gerador.wCampo(tcStr, "#24", "placa", 1, 7, 1, veic.placa, "Placa do Veículo");
        Gerador.wCampo(tcInt, "#25", "tara", 1, 6, 1, veic.tara, "Tara em KG");
        Gerador.wCampo(tcInt, "#26", "capKG", 1, 6, 1, veic.capKG, "Capacidade em KG");
        Gerador.wCampo(tcInt, "#27", "capM3", 1, 3, 1, veic.capM3, "Capacidade em M3");
        Gerador.wCampo(tcStr, "#28", "tpProp", 1, 1, 1, TpPropriedadeToStr(veic.tpProp), "Tipo de Proprietário");
        Gerador.wCampo(tcStr, "#29", "tpVeic", 1, 1, 1, TpVeiculoToStr(veic.tpVeic), "Tipo de Veículo");
        Gerador.wCampo(tcStr, "#30", "tpRod", 2, 2, 1, TpRodadoToStr(veic.tpRod), "Tipo de Rodado");
        Gerador.wCampo(tcStr, "#31", "tpCar", 2, 2, 1, TpCarroceriaToStr(veic.tpCar), "Tipo de Carroceria");
        Gerador.wCampo(tcStr, "#32", "UF", 2, 2, 1, veic.UF, kUFFederacao);
        CheckUF("#32", "UF", veic.UF, "Sigla da UF");
        const TProp& prop = veic.Prop;
        // The owner is optional, but once the group is open its name, UF and type are asked for.
        // It is opened when at least one of document, RNTRC or name is filled. An IE, UF or tpProp
        // on its own does not open it, so tpProp, an enumeration that has some value in any case,
        // cannot force an empty owner into the output.
        if (!Blank(prop.CNPJCPF) || !Blank(prop.RNTRC) || !Blank(prop.xNome)) {
          Gerador.wGrupo("prop", "#33");
          Gerador.wCampoCNPJCPF("#34", "#35", prop.CNPJCPF, true, true);
          WriteRNTRC(Gerador, "#36", prop.RNTRC);
          Gerador.wCampo(tcStr, "#37", "xNome", 2, 60, 1, prop.xNome, "Razão Social ou Nome");
          // Called only for a filled IE, so an owner without a registration gives neither the
          // element nor its check. The owner's own UF goes along, which may differ from the
          // vehicle's UF above.
          if (!Blank(prop.IE)) WriteIE("#38", prop.IE, prop.UF, false);
          Gerador.wCampo(tcStr, "#39", "UF", 2, 2, 1, prop.UF, kUFFederacao);
          CheckUF("#39", "UF", prop.UF, "Sigla da UF");
          Gerador.wCampo(tcStr, "#40", "tpProp", 1, 1, 1, TpPropToStr(prop.tpProp), "Tipo de Proprietário");
          Gerador.CloseGroup("prop");
        }
      });
    }
    Gerador.wLista({"lacRodo", "#41", 990, "Grupo de lacres"}, rodo.lacRodo, [&](const TLacreCollectionItem& seal) {
      Gerador.wCampo(tcStr, "#42", "nLacre", 1, 20, 1, seal.nLacre, "Número dos Lacres");
    });
    if (rodo.lota == ltSim) {
      Gerador.wLista({"moto", "#43", 990, "Grupo de lacres"}, rodo.moto, [&](const TMotoCollectionItem& moto) {
        Gerador.wCampo(tcStr, "#44", "xNome", 2, 60, 1, moto.xNome, "Razão Social ou Nome");
        Gerador.wCampo(tcStr, "#45", "CPF", 11, 11, 1, moto.CPF, "CPF");
      });
    }
  }
  Gerador.CloseGroup("rodo");
}

// Road transport for the models other than 57. The carrier and the vehicle's owner are each
// identified by a TAF of 12 characters or, failing that, by a state registration of 25, and the
// same choice is coded once for each of them.
void TCTeW::GerarRodoOS() {
  const TRodoOS& rodo = CTe.infCTeNorm.rodoOS;
  constexpr std::string_view kTAF = "Termo de Autorização de Fretamento";
  constexpr std::string_view kRegistro = "Número do Registro Estadual";
  Gerador.wGrupo("rodoOS", "#01");
  // Exactly one of the two elements is attempted, and TAF wins when both are filled. With both
  // empty the else branch still runs, so it is NroRegEstadual that is passed on empty, with its
  // size of 25 and an occurrence of 1.
  if (!rodo.TAF.empty()) {
    Gerador.wCampo(tcStr, "#02", "TAF", 12, 12, 1, rodo.TAF, kTAF);
  } else {
    Gerador.wCampo(tcStr, "#03", "NroRegEstadual", 25, 25, 1, rodo.NroRegEstadual, kRegistro);
  }
  const TVeicOS& veic = rodo.veic;
  // The plate decides on the whole vehicle: without it neither RENAVAM nor the owner is written,
  // however much of them is filled.
  if (!Blank(veic.placa)) {
    Gerador.wGrupo("veic", "#04");
    Gerador.wCampo(tcStr, "#05", "placa", 1, 7, 1, veic.placa, "Placa do Veículo");
    Gerador.wCampo(tcStr, "#06", "RENAVAM", 9, 11, 0, veic.RENAVAM, "RENAVAM");
    const TPropOS& prop = veic.prop;
    if (!Blank(prop.CNPJCPF) || !Blank(prop.xNome)) {
      Gerador.wGrupo("prop", "#07");
      Gerador.wCampoCNPJCPF("#08", "#09", prop.CNPJCPF, true, true);
      if (!prop.TAF.empty()) {
        Gerador.wCampo(tcStr, "#10", "TAF", 12, 12, 1, prop.TAF, kTAF);
      } else {
        Gerador.wCampo(tcStr, "#11", "NroRegEstadual", 25, 25, 1, prop.NroRegEstadual, kRegistro);
      }
      Gerador.wCampo(tcStr, "#12", "xNome", 2, 60, 1, prop.xNome, "Razão Social ou Nome");
      if (!Blank(prop.IE)) WriteIE("#13", prop.IE, prop.UF, false);
      Gerador.wCampo(tcStr, "#14", "UF", 2, 2, 1, prop.UF, kUFFederacao);
      CheckUF("#14", "UF", prop.UF, "Sigla da UF");
      Gerador.wCampo(tcStr, "#15", "tpProp", 1, 1, 1, TpPropToStr(prop.tpProp), "Tipo de Proprietário");
      Gerador.CloseGroup("prop");
    }
    Gerador.wCampo(tcStr, "#16", "UF", 2, 2, 0, veic.UF, kUFFederacao);
    // The vehicle's UF is optional here, unlike the owner's above, so it is checked only when
    // there is something to check.
    if (!veic.UF.empty()) CheckUF("#16", "UF", veic.UF, "Sigla da UF");
    Gerador.CloseGroup("veic");
  }
  const TinfFretamento& fretamento = rodo.infFretamento;
  // Both conditions are needed: the service must be passenger transport and a kind of charter must
  // be set. A tpFretamento left over on another type of service is ignored.
  if (CTe.ide.tpServ == tsTranspPessoas && fretamento.tpFretamento != tfNenhum) {
    Gerador.wGrupo("infFretamento", "#17");
    Gerador.wCampo(tcStr, "#18", "tpFretamento", 1, 1, 1, TpFretamentoToStr(fretamento.tpFretamento),
                   "Tipo de Fretamento");
    // The date and time of the trip go with an occasional charter only. For another kind the group
    // holds tpFretamento alone, and a filled dhViagem is not written. The state code of the
    // document is passed along with the date.
    if (fretamento.tpFretamento == tfEventual) {
      WriteDateTime("#19", "dhViagem", 0, fretamento.dhViagem, true, CTe.ide.cUF, "Data / Hora da Viagem");
    }
    Gerador.CloseGroup("infFretamento");
  }
  Gerador.CloseGroup("rodoOS");
}

// The same groups appear in a different order in the two layouts. With From300() it is natCarga,
// tarifa, peri; otherwise it is xLAgEmi, IdT, tarifa, natCarga. natCarga and tarifa are therefore
// local lambdas, called at the place each layout wants, and nothing is written where they are
// defined.
void TCTeW::GerarAereo() {
  const TAereo& aereo = CTe.infCTeNorm.aereo;
  const auto natCarga = [&] {
    const TNatCarga& nat = aereo.natCarga;
    Gerador.wGrupo("natCarga", "#11");
    Gerador.wCampo(tcStr, "#12", "xDime", 5, 14, 0, nat.xDime, "Dimensão");
    for (const TpInfManuCollectionItem& item : nat.cinfManu) {
      // The two layouts have different code tables, so the same enumeration value is turned into
      // text by a different function. The field is an integer, and std::stoi drops a leading zero:
      // a text of 01 arrives as 1, with a minimum size of 2 under From300() and 1 otherwise. An
      // empty text becomes 0 instead of reaching std::stoi, which throws on it.
      const std::string code = From300() ? TpInfManuToStr(item.nInfManu) : TpInfManuToStrV2(item.nInfManu);
      Gerador.wCampo(tcInt, "#13", "cInfManu", From300() ? 2 : 1, 2, 0, code.empty() ? 0 : std::stoi(code),
                     "Informações de Manuseio");
    }
    if (!From300()) Gerador.wCampo(tcStr, "#14", "cIMP", 3, 3, 1, nat.cIMP, "Carga Especial");
    Gerador.CloseGroup("natCarga");
  };
  const auto tarifa = [&] {
    Gerador.wGrupo("tarifa", "#07");
    Gerador.wCampo(tcStr, "#08", "CL", 1, 1, 1, aereo.tarifa.CL, "Classe");
    Gerador.wCampo(tcStr, "#09", "cTar", 1, 4, 0, aereo.tarifa.cTar, "Código da Tarifa");
    Gerador.wCampo(tcDe2, "#10", "vTar", 1, 15, 1, aereo.tarifa.vTar, "Valor da Tarifa");
    Gerador.CloseGroup("tarifa");
  };

  Gerador.wGrupo("aereo", "#01");
  Gerador.wCampo(tcInt, "#02", "nMinu", 9, 9, 0, aereo.nMinu, "Número da Minuta");
  Gerador.wCampo(tcStr, "#03", "nOCA", 11, 11, 0, aereo.nOCA, "Número Operacional do Conhecimento Aéreo");
  Gerador.wCampo(tcDat, "#04", "dPrevAereo", 10, 10, 0, aereo.dPrevAereo, "Data prevista de entrega");
  const TNatCarga& nat = aereo.natCarga;
  if (From300()) {
    // natCarga is opened only when it has something to hold. cIMP is missing from this test
    // because the group does not write it under From300(); the test for the older layout below
    // includes it, so there a cIMP alone is enough to open the group.
    if (!Blank(nat.xDime) || !nat.cinfManu.Empty()) natCarga();
    tarifa();
    // Under From300() the dangerous goods are part of the aereo group, so this call has to stay
    // before aereo is closed.
    GerarPeri();
  } else {
    Gerador.wCampo(tcStr, "#05", "xLAgEmi", 1, 20, 0, aereo.xLAgEmi, "Identificação do Emissor");
    Gerador.wCampo(tcStr, "#06", "IdT", 1, 14, 0, aereo.IdT, "Identificação Interna do Tomador");
    tarifa();
    if (!Blank(nat.xDime) || !nat.cinfManu.Empty() || !Blank(nat.cIMP)) natCarga();
  }
  Gerador.CloseGroup("aereo");
}

// Version ve200 differs in two ways: it has the booking, control and port fields, and it places
// tpNav before irin. In the other versions tpNav moves behind the containers, as the last element
// of aquav.
void TCTeW::GerarAquav() {
  const TAquav& aquav = CTe.infCTeNorm.aquav;
  const bool v200 = VersaoDF == ve200;
  constexpr std::string_view kNavegacao = "Tipo de Navegação";
  Gerador.wGrupo("aquav", "#01");
  Gerador.wCampo(tcDe2, "#02", "vPrest", 1, 15, 1, aquav.vPrest, "Valor da prestação BC do AFRMM");
  Gerador.wCampo(tcDe2, "#03", "vAFRMM", 1, 15, 1, aquav.vAFRMM, "Valor da AFRMM");
  if (v200) {
    Gerador.wCampo(tcStr, "#04", "nBooking", 1, 10, 0, aquav.nBooking, "Número do Booking");
    Gerador.wCampo(tcStr, "#05", "nCtrl", 1, 10, 0, aquav.nCtrl, "Número de Controle");
  }
  Gerador.wCampo(tcStr, "#06", "xNavio", 1, 60, 1, aquav.xNavio, "Identificação do Navio");
  Gerador.wLista({"balsa", "#07", 3, "Identificador da Balsa"}, aquav.balsa, [&](const TBalsaCollectionItem& balsa) {
    Gerador.wCampo(tcStr, "#08", "xBalsa", 1, 60, 1, balsa.xBalsa, "Identificador da Balsa");
  });
  Gerador.wCampo(tcStr, "#09", "nViag", 1, 10, 0, aquav.nViag, "Número da Viagem");
  Gerador.wCampo(tcStr, "#10", "direc", 1, 1, 1, TpDirecaoToStr(aquav.direc), "Direção");
  if (v200) {
    Gerador.wCampo(tcStr, "#11", "prtEmb", 1, 60, 0, aquav.prtEmb, "Porto de Embarque");
    Gerador.wCampo(tcStr, "#12", "prtTrans", 1, 60, 0, aquav.prtTrans, "Porto de Transbordo");
    Gerador.wCampo(tcStr, "#13", "prtDest", 1, 60, 0, aquav.prtDest, "Porto de Destino");
    Gerador.wCampo(tcStr, "#14", "tpNav", 1, 1, 1, TpNavegacaoToStr(aquav.tpNav), kNavegacao);
  }
  Gerador.wCampo(tcStr, "#15", "irin", 1, 10, 1, aquav.irin, "Irin do navio sempre deverá ser informado");
  // Three levels of lists are nested here: containers, their seals, and the invoices each
  // container carries. The inner calls run while the outer item's group is still open, so each
  // seal and invoice lands in its own container, and the limits of 3 and 999 count per container.
  Gerador.wLista(
      {"detCont", "#16", 999, "Detalhamento dos Containers"}, aquav.detCont, [&](const TdetContCollectionItem& cont) {
        Gerador.wCampo(tcStr, "#17", "nCont", 1, 20, 1, cont.nCont, "Identificação do Container");
        Gerador.wLista({"lacre", "#18", 3, "Número dos Lacres"}, cont.Lacre, [&](const TLacreCollectionItem& seal) {
          Gerador.wCampo(tcStr, "#19", "nLacre", 1, 20, 1, seal.nLacre, "Número dos Lacres");
        });
        // This leaves the callback for one container, not the method. By now nCont and the seals
        // are written, and wLista goes on with the next container. It keeps an empty infDoc out: a
        // container with two seals and no invoices gives nCont and two lacre groups only.
        if (cont.infDoc.infNF.Empty() && cont.infDoc.infNFe.Empty()) return;
        Gerador.wGrupo("infDoc", "#20");
        Gerador.wLista({"infNF", "#21", 999, "Informações da Nota Fiscal"}, cont.infDoc.infNF,
                       [&](const TInfNFAquavCollectionItem& nf) {
                         Gerador.wCampo(tcStr, "#22", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal");
                         // Only the digits of the invoice number are kept, so 12.345 is written as
                         // 12345.
                         Gerador.wCampo(tcEsp, "#23", "nDoc", 1, 20, 1, OnlyNumber(nf.nDoc), "Número da Nota Fiscal");
                         Gerador.wCampo(tcDe2, "#24", "unidRat", 1, 5, 0, nf.unidRat, "Quantidade Rateada");
                       });
        Gerador.wLista({"infNFe", "#25", 999, "Informações da Nota Fiscal"}, cont.infDoc.infNFe,
                       [&](const TInfNFeAquavCollectionItem& nfe) {
                         Gerador.wCampo(tcStr, "#26", "chave", 44, 44, 1, OnlyNumber(nfe.chave),
                                        "Chave de acesso das NF-e referenciadas");
                         // The key is written as digits only, but the check receives it as
                         // entered, with any spaces or separators still in it.
                         CheckKey("#26", "chave", nfe.chave, "Chave de acesso das NF-e referenciadas");
                         Gerador.wCampo(tcDe2, "#27", "unidRat", 1, 5, 0, nfe.unidRat, "Quantidade Rateada");
                       });
        Gerador.CloseGroup("infDoc");
      });
  // tpNav is required in the ve200 position and optional here, so the two calls differ in more
  // than their place.
  if (!v200) Gerador.wCampo(tcStr, "#28", "tpNav", 1, 1, 0, TpNavegacaoToStr(aquav.tpNav), kNavegacao);
  Gerador.CloseGroup("aquav");
}

// The freight value and the railways involved have two possible parents. With From300() they are
// children of trafMut, so they appear only for mutual traffic. With ve200 they are children of
// ferrov, after fluxo, and appear for every kind of traffic, followed by the wagons.
void TCTeW::GerarFerrov() {
  const TFerrov& ferrov = CTe.infCTeNorm.ferrov;
  const TTrafMut& mutuo = ferrov.trafMut;
  Gerador.wGrupo("ferrov", "#01");
  Gerador.wCampo(tcStr, "#02", "tpTraf", 1, 1, 1, TpTrafegoToStr(ferrov.tpTraf), "Tipo de Tráfego");
  // Outside mutual traffic the whole group is skipped, and whatever trafMut holds in the data is
  // ignored.
  if (ferrov.tpTraf == ttMutuo) {
    Gerador.wGrupo("trafMut", "#03");
    Gerador.wCampo(tcStr, "#04", "respFat", 1, 1, 1, TrafegoMutuoToStr(mutuo.respFat), "Responsável pelo Faturamento");
    Gerador.wCampo(tcStr, "#05", "ferrEmi", 1, 1, 1, TrafegoMutuoToStr(mutuo.ferrEmi), "Ferrovia Emitente do CTe");
    if (From300()) {
      Gerador.wCampo(tcDe2, "#06", "vFrete", 1, 15, 1, ferrov.vFrete, "Valor Total do Frete");
      Gerador.wCampo(tcStr, "#07", "chCTeFerroOrigem", 44, 44, 0, mutuo.chCTeFerroOrigem, "Chave do DFe");
      CheckKey("#07", "chCTeFerroOrigem", mutuo.chCTeFerroOrigem, "Chave do DFe");
      // Must run before trafMut is closed: GerarFerroEnv writes into whichever group is open at
      // the time and does not know its parent.
      GerarFerroEnv();
    }
    Gerador.CloseGroup("trafMut");
  }
  Gerador.wCampo(tcStr, "#22", "fluxo", 1, 10, 1, ferrov.fluxo, "Fluxo Ferroviário");
  if (VersaoDF == ve200) {
    Gerador.wCampo(tcStr, "#07", "idTrem", 1, 7, 0, ferrov.idTrem, "Identificação do Trem");
    Gerador.wCampo(tcDe2, "#08", "vFrete", 1, 15, 1, ferrov.vFrete, "Valor Total do Frete");
    GerarFerroEnv();
    GerardetVag();
  }
  Gerador.CloseGroup("ferrov");
}

// The railways involved. An item without a CNPJ and a name is skipped.
void TCTeW::GerarFerroEnv() {
  // One ferroEnv per railway, each with its address inside. The loop is written out, rather than
  // left to wLista, because an item may be skipped before its group is opened. One with a name but
  // no CNPJ is still written.
  for (const TFerroEnvCollectionItem& ferrovia : CTe.infCTeNorm.ferrov.ferroEnv) {
    if (Blank(ferrovia.CNPJ) && Blank(ferrovia.xNome)) continue;
    const TEnderFerro& address = ferrovia.enderFerro;
    Gerador.wGrupo("ferroEnv", "#09");
    Gerador.wCampoCNPJ("#10", ferrovia.CNPJ, kCountryBrazil, true);
    Gerador.wCampo(tcStr, "#11", "cInt", 1, 10, 0, ferrovia.cInt, "Código interno da Ferrovia envolvida");
    // The IE is optional as a whole, but required to have at least 2 digits once the element is
    // there. Testing first leaves out both the element and the check for a railway without one.
    if (!Blank(ferrovia.IE)) {
      Gerador.wCampo(tcStr, "#12", "IE", 2, 14, 1, OnlyNumber(ferrovia.IE), "Inscrição Estadual");
      CheckIE("#12", ferrovia.IE, address.UF);
    }
    Gerador.wCampo(tcStr, "#13", "xNome", 2, 60, 1, ferrovia.xNome, "Razão Social ou Nome");
    // Municipality and state are written from the adjusted result, not from the address. The
    // country is passed as a constant, so the railways are treated as Brazilian.
    const AddressMunicipality place = AjustarMunicipioUF(kCountryBrazil, address.UF, address.xMun, address.cMun);
    Gerador.wGrupo("enderFerro", "#14");
    Gerador.wCampo(tcStr, "#15", "xLgr", 2, 255, 1, address.xLgr, "Logradouro");
    Gerador.wCampo(tcStr, "#16", "nro", 1, 60, 0, address.nro, "Número");
    Gerador.wCampo(tcStr, "#17", "xCpl", 1, 60, 0, address.xCpl, "Complemento (Endereço)");
    Gerador.wCampo(tcStr, "#18", "xBairro", 2, 60, 0, address.xBairro, "Bairro");
    Gerador.wCampo(tcInt, "#19", "cMun", 7, 7, 1, place.cMun, "Código do Município");
    // The check looks at the code as entered, whereas the element above holds the adjusted one.
    // The UF check below uses the adjusted value.
    CheckMunicipio("#19", "cMun", address.cMun, "Código do Município");
    Gerador.wCampo(tcStr, "#20", "xMun", 2, 60, 1, place.xMun, "Nome do Município");
    Gerador.wCampo(tcInt, "#21", "CEP", 8, 8, 0, address.CEP, "CEP");
    Gerador.wCampo(tcStr, "#22", "UF", 2, 2, 1, place.UF, "Sigla da UF");
    CheckUF("#22", "UF", place.UF, "Sigla da UF");
    Gerador.CloseGroup("enderFerro");
    Gerador.CloseGroup("ferroEnv");
  }
}

// Reached from GerarFerrov for version ve200 only. The wagons are the last children of ferrov, so
// the call must come before that group is closed.
void TCTeW::GerardetVag() {
  Gerador.wLista({"detVag", "#23", 990, "Identificação do vagão"}, CTe.infCTeNorm.ferrov.detVag,
                 [&](const TDetVagCollectionItem& vagao) {
                   Gerador.wCampo(tcInt, "#24", "nVag", 8, 8, 1, vagao.nVag, "Identificação do vagão");
                   Gerador.wCampo(tcDe2, "#25", "cap", 1, 5, 0, vagao.cap, "Capacidade em Toneladas");
                   Gerador.wCampo(tcStr, "#26", "tpVag", 3, 3, 0, vagao.tpVag, "Tipo de Vagão");
                   Gerador.wCampo(tcDe2, "#27", "pesoR", 1, 5, 1, vagao.pesoR, "Peso Real em Toneladas");
                   Gerador.wCampo(tcDe2, "#28", "pesoBC", 1, 5, 1, vagao.pesoBC,
                                  "Peso Base de Calculo de Frete em Toneladas");
                 });
}

// The tariff is optional and written as tcDe6, whereas the vTar of GerarAereo is required and
// written as tcDe2. The shared tag does not make the two fields interchangeable.
void TCTeW::GerarDuto() {
  const TDuto& duto = CTe.infCTeNorm.duto;
  Gerador.wGrupo("duto", "#01");
  Gerador.wCampo(tcDe6, "#02", "vTar", 1, 15, 0, duto.vTar, "Valor da Tarifa");
  Gerador.wCampo(tcDat, "#03", "dIni", 10, 10, 1, duto.dIni, "Data inicial");
  Gerador.wCampo(tcDat, "#04", "dFim", 10, 10, 1, duto.dFim, "Data final");
  Gerador.CloseGroup("duto");
}

void TCTeW::GerarMultimodal() {
  const TMultimodal& multimodal = CTe.infCTeNorm.multimodal;
  Gerador.wGrupo("multimodal", "#01");
  Gerador.wCampo(tcStr, "#02", "COTM", 1, 20, 1, multimodal.COTM,
                 "Número do Certificado do Operador de Transporte Multimodal");
  Gerador.wCampo(tcStr, "#03", "indNegociavel", 1, 1, 1, indNegociavelToStr(multimodal.indNegociavel),
                 "Indicador Negociável");
  // The name of the insurer decides on the insurance group. Without it the CNPJ, policy and
  // endorsement numbers are dropped, even if filled. The groups are nested: infSeg holds the name
  // and CNPJ and is closed before nApol and nAver, which belong directly to seg.
  if (From300() && !multimodal.xSeg.empty()) {
    Gerador.wGrupo("seg", "#04");
    Gerador.wGrupo("infSeg", "#05");
    Gerador.wCampo(tcStr, "#06", "xSeg", 1, 30, 0, multimodal.xSeg, "Nome da Seguradora");
    Gerador.wCampoCNPJ("#07", multimodal.CNPJ, kCountryBrazil, true);
    Gerador.CloseGroup("infSeg");
    Gerador.wCampo(tcStr, "#08", "nApol", 1, 20, 0, multimodal.nApol, "Número da Apólice");
    Gerador.wCampo(tcStr, "#09", "nAver", 1, 20, 0, multimodal.nAver, "Número da Averbação");
    Gerador.CloseGroup("seg");
  }
  Gerador.CloseGroup("multimodal");
}

// Both layouts read the same collection under the same tag, but share little of the content. Under
// From300() the proper shipping name, risk class, packing group, volumes and flash point are not
// written even if filled; in exchange it has qTotEmb and a unit for the quantity.
void TCTeW::GerarPeri() {
  const bool current = From300();
  Gerador.wLista({"peri", current ? "#12" : "#369", 990, "Produtos Perigosos", "#369"}, CTe.infCTeNorm.peri,
                 [&](const TPeriCollectionItem& peri) {
                   // The layout cannot change between items, so the test was made once before the
                   // list. The return ends the work on one item only; without it the fields of the
                   // older layout would follow in the same peri.
                   if (current) {
                     Gerador.wCampo(tcStr, "#13", "nONU", 1, 4, 1, peri.nONU, "Número ONU/UN");
                     Gerador.wCampo(tcStr, "#14", "qTotEmb", 1, 20, 1, peri.qTotEmb, "Quantidade Total de Embalagens");
                     // Here the quantity is wrapped in infTotAP together with its unit, while the
                     // older layout writes the same qTotProd directly under peri.
                     Gerador.wGrupo("infTotAP", "#15");
                     Gerador.wCampo(tcStr, "#16", "qTotProd", 1, 20, 1, peri.qTotProd, "Quantidade total por produto");
                     Gerador.wCampo(tcStr, "#17", "uniAP", 1, 1, 1, UniMedToStr(peri.uniAP), "Unidade de Medida");
                     Gerador.CloseGroup("infTotAP");
                     return;
                   }
                   Gerador.wCampo(tcStr, "#370", "nONU", 1, 4, 1, peri.nONU, "Número ONU/UN");
                   Gerador.wCampo(tcStr, "#371", "xNomeAE", 1, 150, 1, peri.xNomeAE,
                                  "Nome apropriado para embarque do produto");
                   Gerador.wCampo(tcStr, "#372", "xClaRisco", 1, 40, 1, peri.xClaRisco, "Classe e Risco secundário");
                   Gerador.wCampo(tcStr, "#373", "grEmb", 1, 6, 0, peri.grEmb, "Grupo de Embalagem");
                   Gerador.wCampo(tcStr, "#374", "qTotProd", 1, 20, 1, peri.qTotProd, "Quantidade total por produto");
                   Gerador.wCampo(tcStr, "#375", "qVolTipo", 1, 60, 0, peri.qVolTipo, "Quantidade e tipo de volumes");
                   Gerador.wCampo(tcStr, "#375", "pontoFulgor", 1, 6, 0, peri.pontoFulgor, "Ponto de Fulgor");
                 });
}

}  // namespace tarvo::cte
