// The road modal.
#include "mdfe/document/writer.h"
#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {
namespace {

// The IDs of an owner's elements, which differ between tractor and trailer.
struct OwnerIds {
  // The two tables below fill these by position, so a reordered or inserted member shifts the IDs
  // without a compile error. The same ID can mean different things: #32 is the owner group for a
  // tractor and the CPF for a trailer.
  std::string_view group, cnpj, cpf, rntrc, name, ie, uf, kind;
};
constexpr OwnerIds kTractorOwner{"#32", "#11", "#12", "#13", "#14", "#15", "#16", "#17"};
constexpr OwnerIds kTrailerOwner{"#30", "#31", "#32", "#33", "#34", "#35", "#36", "#37"};

void WriteOwner(TGerador& g, const Tprop& prop, const OwnerIds& ids, bool validate_ie) {
  // A document number, an RNTRC or a name is enough to open the group; a state registration or UF
  // alone is not.
  if (prop.CNPJCPF.empty() && prop.RNTRC.empty() && prop.xNome.empty()) return;
  g.wGrupo("prop", ids.group);
  g.wCampoCNPJCPF(ids.cnpj, ids.cpf, prop.CNPJCPF);
  g.wCampo(tcStr, ids.rntrc, "RNTRC", 8, 8, 1, OnlyNumber(prop.RNTRC),
           "Registro Nacional de Transportadores Rodoviários de Carga");
  g.wCampo(tcStr, ids.name, "xNome", 2, 60, 1, prop.xNome, "Razão Social ou Nome");
  if (prop.IE.empty()) {
    // An owner without a registration still gets the IE element, written empty with a minimum
    // length of 0.
    g.wCampo(tcStr, ids.ie, "IE", 0, 14, 1, "", "Inscrição Estadual");
  } else {
    // The comparison is exact, in capitals. The word has to be passed on as it is, because
    // OnlyNumber would strip it to nothing; other registrations are reduced to digits and need at
    // least 2.
    const bool exempt = prop.IE == "ISENTO";
    g.wCampo(tcStr, ids.ie, "IE", exempt ? 0 : 2, 14, 1, exempt ? prop.IE : OnlyNumber(prop.IE), "Inscrição Estadual");
    // The check also needs the owner's state, as the rules for a registration differ from state to
    // state. It runs when the caller's option asks for it, and not for an empty registration.
    if (validate_ie) g.CheckContent(ValidarIE(prop.IE, prop.UF), ids.ie, "IE", "Inscrição Estadual");
  }
  g.wCampo(tcStr, ids.uf, "UF", 2, 2, 1, prop.UF, "Código do UF (Unidade da Federação)");
  // Unlike a vehicle's state, the owner's is required, so it is checked even when empty.
  g.CheckContent(ValidarUF(prop.UF), ids.uf, "UF", "Sigla da UF");
  g.wCampo(tcStr, ids.kind, "tpProp", 1, 1, 1, TpPropToStr(prop.tpProp), "Tipo de Proprietário");
  g.CloseGroup("prop");
}

// A vehicle's state may be left out, but not be wrong.
void WriteVehicleState(TGerador& g, const std::string& uf, std::string_view id) {
  g.wCampo(tcStr, id, "UF", 2, 2, 0, uf, "Código do UF (Unidade da Federação)");
  if (!uf.empty()) g.CheckContent(ValidarUF(uf), id, "UF", "Sigla da UF");
}

}  // namespace

void TMDFeW::GerarRodo() {
  const Trodo& rodo = MDFe.rodo;
  TGerador& g = Gerador;
  g.wGrupo("rodo", "#01");
  // Layout 3.00 gathers the carrier's registration, CIOT codes, vouchers, contractors and payments
  // in infANTT; 1.00 has the registration and a single CIOT directly in the road group.
  if (Layout3()) {
    WriteInfANTT();
  } else {
    g.wCampo(tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumber(rodo.RNTRC),
             "Registro Nacional de Transportadores Rodoviários de Carga");
    g.wCampo(tcStr, "#03", "CIOT", 12, 12, 0, rodo.CIOT, "Código Identificador da Operação de Transporte");
  }
  GerarVeiculoTracao();
  GerarVeiculoReboq();
  // Under 3.00 the vouchers have already been written by WriteInfANTT, so this test keeps them
  // from appearing twice.
  if (!Layout3()) GerarValePedagio();
  g.wCampo(tcStr, "#45", "codAgPorto", 1, 16, 0, rodo.codAgPorto, "Código de Agendamento no Porto");
  if (Layout3()) GerarLacRodo();
  g.CloseGroup("rodo");
}

void TMDFeW::WriteInfANTT() {
  const TinfANTT& antt = MDFe.rodo.infANTT;
  // The group is left out when none of its five parts has data. A new part has to be added to this
  // test as well, or it would be lost whenever it is the only one filled in.
  if (antt.RNTRC.empty() && antt.infCIOT.Empty() && antt.valePed.disp.Empty() && antt.infContratante.Empty() &&
      antt.infPag.Empty()) {
    return;
  }
  Gerador.wGrupo("infANTT", "#02");
  Gerador.wCampo(tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumber(antt.RNTRC),
                 "Registro Nacional de Transportadores Rodoviários de Carga");
  GerarInfCIOT();
  GerarValePedagio();
  GerarInfContratante();
  GerarInfPag();
  Gerador.CloseGroup("infANTT");
}

void TMDFeW::GerarInfCIOT() {
  Gerador.wLista({"infCIOT", "#04", 990}, MDFe.rodo.infANTT.infCIOT, [&](const TinfCIOTCollectionItem& item) {
    Gerador.wCampo(tcStr, "#05", "CIOT", 12, 12, 0, item.CIOT, "Código Identificador da Operação de Transporte");
    // Each CIOT carries the CNPJ or CPF of its own responsible party, with a separate ID for each
    // kind of number.
    Gerador.wCampoCNPJCPF("#06", "#07", item.CNPJCPF);
  });
}

// Layout 1.00 keeps the vouchers in the road group, 3.00 in infANTT; the payer is a CPF only in 3.00.
void TMDFeW::GerarValePedagio() {
  const TvalePed& vale = Layout3() ? MDFe.rodo.infANTT.valePed : MDFe.rodo.valePed;
  // The vouchers decide for the whole group, so a vehicle category without a voucher is not
  // written.
  if (vale.disp.Empty()) return;
  TGerador& g = Gerador;
  g.wGrupo("valePed", "#23");
  g.wLista({"disp", "#24", 990}, vale.disp, [&](const TdispCollectionItem& disp) {
    g.wCampo(tcStr, "#25", "CNPJForn", 14, 14, 1, disp.CNPJForn, "CNPJ da empresa fornecedora do Vale-Pedágio");
    // The length of the payer's number picks the tag under 3.00: 14 characters give CNPJPg and 11
    // give CPFPg, with the required length following the choice. Under 1.00 the tag stays CNPJPg.
    const bool cpf = Layout3() && disp.CNPJPg.size() != 14;
    g.wCampo(tcStr, "#26", cpf ? "CPFPg" : "CNPJPg", cpf ? 11 : 14, cpf ? 11 : 14, 0, disp.CNPJPg,
             "CNPJ do responsável pelo pagamento do Vale-Pedágio");
    g.wCampo(tcStr, "#27", "nCompra", 1, 20, 0, disp.nCompra, "Número do comprovante de compra");
    if (Layout3()) {
      g.wCampo(tcDe2, "#20", "vValePed", 1, 15, 1, disp.vValePed, "Valor do Vale-Pedagio");
      g.wCampo(tcStr, "#", "tpValePed", 1, 2, 0, tpValePedToStr(disp.tpValePed), "Tipo de Vale Pedágio");
    }
  });
  // The category belongs to the group, not to a voucher, so it is written once after the list.
  if (Layout3()) {
    g.wCampo(tcStr, "#", "categCombVeic", 1, 2, 0, categCombVeicToStr(vale.categCombVeic),
             "Categoria de Combinação Veicular");
  }
  g.CloseGroup("valePed");
}

void TMDFeW::GerarInfContratante() {
  TGerador& g = Gerador;
  g.wLista(
      {"infContratante", "#15", 990}, MDFe.rodo.infANTT.infContratante, [&](const TinfContratanteCollectionItem& item) {
        g.wCampo(tcStr, "#", "xNome", 2, 60, 0, item.xNome, "Razão Social ou Nome");
        // A foreign identification takes the place of the CNPJ or CPF: when both are filled in,
        // only the foreign one is written.
        if (!item.idEstrangeiro.empty()) {
          g.wCampo(tcStr, "#", "idEstrangeiro", 2, 20, 0, item.idEstrangeiro, "***");
        } else {
          g.wCampoCNPJCPF("#16", "#17", item.CNPJCPF);
        }
        const TinfContrato& contrato = item.infContrato;
        // Both parts are required inside the group, so it is opened only when the number is filled
        // in and the value is not zero.
        if (!contrato.NroContrato.empty() && contrato.vContratoGlobal != 0) {
          g.wGrupo("infContrato", "#22");
          g.wCampo(tcStr, "#23", "NroContrato", 2, 20, 1, contrato.NroContrato, "Numero do Contrato do Transportador");
          g.wCampo(tcDe2, "#24", "vContratoGlobal", 1, 15, 1, contrato.vContratoGlobal, "Valor Global do Contrato");
          g.CloseGroup("infContrato");
        }
      });
}

void TMDFeW::GerarInfPag() {
  // WritePayment writes a complete payment itself, so there is no wLista here and the limit of 990
  // is checked after the loop.
  for (const TinfPagCollectionItem& payment : MDFe.rodo.infANTT.infPag)
    WritePayment(Gerador, payment, PaymentIn::kManifest);
  Gerador.CheckLimit({"infPag", "#", 990}, MDFe.rodo.infANTT.infPag.Count());
}

void TMDFeW::GerarVeiculoTracao() {
  const TveicTracao& veic = MDFe.rodo.veicTracao;
  TGerador& g = Gerador;
  g.wGrupo("veicTracao", "#04");
  g.wCampo(tcStr, "#05", "cInt", 1, 10, 0, veic.cInt, "Código interno do veículo");
  g.wCampo(tcStr, "#06", "placa", 1, 7, 1, veic.placa, "Placa do Veículo");
  g.wCampo(tcStr, "#06a", "RENAVAM", 9, 11, 0, veic.RENAVAM, "RENAVAM");
  g.wCampo(tcInt, "#07", "tara", 1, 6, 1, veic.tara, "Tara em KG");
  g.wCampo(tcInt, "#08", "capKG", 1, 6, 0, veic.capKG, "Capacidade em KG");
  g.wCampo(tcInt, "#09", "capM3", 1, 3, 0, veic.capM3, "Capacidade em m3");
  // The option is passed in because WriteOwner is a free function and cannot reach the writer's
  // options.
  WriteOwner(g, veic.prop, kTractorOwner, Opcoes.ValidarInscricoes);
  // Drivers belong to the tractor alone, at most 10, and come after its owner and before the wheel
  // type.
  g.wLista({"condutor", "#18", 10}, veic.condutor, [&](const TcondutorCollectionItem& condutor) {
    g.wCampo(tcStr, "#19", "xNome", 2, 60, 1, condutor.xNome, "Razão Social ou Nome");
    g.wCampo(tcStr, "#20", "CPF", 11, 11, 1, condutor.CPF, "CPF");
  });
  g.wCampo(tcStr, "#21", "tpRod", 2, 2, 1, TpRodadoToStr(veic.tpRod), "Tipo de Rodado");
  g.wCampo(tcStr, "#22", "tpCar", 2, 2, 1, TpCarroceriaToStr(veic.tpCar), "Tipo de Carroceria");
  WriteVehicleState(g, veic.UF, "#23");
  g.CloseGroup("veicTracao");
}

void TMDFeW::GerarVeiculoReboq() {
  TGerador& g = Gerador;
  // At most 3 trailers. Their fields follow the tractor's with their own IDs, but capKG is
  // required here and optional there, and there are no drivers or wheel type.
  g.wLista({"veicReboque", "#24", 3, {}, "#15"}, MDFe.rodo.veicReboque, [&](const TveicReboqueCollectionItem& veic) {
    g.wCampo(tcStr, "#25", "cInt", 1, 10, 0, veic.cInt, "Código interno do veículo");
    g.wCampo(tcStr, "#26", "placa", 1, 7, 1, veic.placa, "Placa do Veículo");
    g.wCampo(tcStr, "#26a", "RENAVAM", 9, 11, 0, veic.RENAVAM, "RENAVAM");
    g.wCampo(tcInt, "#27", "tara", 1, 6, 1, veic.tara, "Tara em KG");
    g.wCampo(tcInt, "#28", "capKG", 1, 6, 1, veic.capKG, "Capacidade em KG");
    g.wCampo(tcInt, "#29", "capM3", 1, 3, 0, veic.capM3, "Capacidade em m3");
    WriteOwner(g, veic.prop, kTrailerOwner, Opcoes.ValidarInscricoes);
    g.wCampo(tcStr, "#38", "tpCar", 2, 2, 1, TpCarroceriaToStr(veic.tpCar), "Tipo de Carroceria");
    WriteVehicleState(g, veic.UF, "#39");
  });
}

// Called for layout 3.00 alone, as the last part of the road group.
void TMDFeW::GerarLacRodo() {
  Gerador.wLista({"lacRodo", "#57", 990}, MDFe.rodo.lacRodo, [&](const TlacresCollectionItem& lacre) {
    Gerador.wCampo(tcStr, "#58", "nLacre", 1, 20, 1, lacre.nLacre, "Número dos Lacres");
  });
}

}  // namespace tarvo::mdfe
