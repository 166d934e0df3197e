// Reading the road modal.
#include "mdfe/document/reader_groups.h"

namespace tarvo::mdfe {
namespace {

void ReadVouchers(const XmlElement& vale, TvalePed& model, bool layout3) {
  // Cleared before the test, so that an absent valePed leaves no vouchers while categCombVeic
  // keeps its value.
  model.disp.Clear();
  if (!vale) return;
  if (layout3) model.categCombVeic = vale.Code("categCombVeic", kCategoriasVeiculo);
  for (const XmlElement& item : vale.Children("disp")) {
    TdispCollectionItem& disp = model.disp.New();
    disp.CNPJForn = item.Text("CNPJForn");
    // One field holds the payer, CNPJ or CPF.
    disp.CNPJPg = item.Text("CNPJPg");
    // A payer with a CPF is looked for only from layout 3.00 on, and CNPJPg wins when both have
    // text.
    if (layout3 && disp.CNPJPg.empty()) disp.CNPJPg = item.Text("CPFPg");
    disp.nCompra = item.Text("nCompra");
    if (layout3) {
      disp.vValePed = item.Decimal("vValePed");
      disp.tpValePed = item.Code("tpValePed", kTiposValePedagio);
    }
  }
}

void ReadAntt(const XmlElement& antt, TinfANTT& model) {
  // The lists are emptied before the test because ReadRoad passes an empty element for older
  // layouts and still needs them cleared. The vouchers are included, since ReadVouchers is not
  // reached then.
  model.infCIOT.Clear();
  model.infContratante.Clear();
  model.infPag.Clear();
  model.valePed.disp.Clear();
  if (!antt) return;
  model.RNTRC = antt.Text("RNTRC");
  for (const XmlElement& item : antt.Children("infCIOT")) {
    TinfCIOTCollectionItem& ciot = model.infCIOT.New();
    ciot.CIOT = item.Text("CIOT");
    ciot.CNPJCPF = item.CnpjOrCpf();
  }
  ReadVouchers(antt.Child("valePed"), model.valePed, true);
  for (const XmlElement& item : antt.Children("infContratante")) {
    TinfContratanteCollectionItem& contratante = model.infContratante.New();
    contratante.xNome = item.Text("xNome");
    contratante.idEstrangeiro = item.Text("idEstrangeiro");
    // The foreign identifier takes precedence: when it has text, CNPJCPF stays at its initial
    // value even if the XML holds one.
    if (contratante.idEstrangeiro.empty()) contratante.CNPJCPF = item.CnpjOrCpf();
    const XmlElement contrato = item.Child("infContrato");
    contratante.infContrato.NroContrato = contrato.Text("NroContrato");
    contratante.infContrato.vContratoGlobal = contrato.Decimal("vContratoGlobal");
  }
  ReadPayments(antt, model.infPag, PaymentIn::kManifest);
}

void ReadOwner(const XmlElement& prop, Tprop& model) {
  if (!prop) return;
  model.CNPJCPF = prop.CnpjOrCpf();
  model.RNTRC = prop.Text("RNTRC");
  model.xNome = prop.Text("xNome");
  model.IE = prop.Text("IE");
  model.UF = prop.Text("UF");
  model.tpProp = prop.Code("tpProp", kTiposProprietario);
}

// Fields are direct children, so the owner's UF is never taken for the vehicle's.
void ReadVehicle(const XmlElement& veic, Vehicle& model) {
  // This is the part that tractor and trailers share; tpRod and the drivers belong to the tractor
  // alone and are read by ReadRoad.
  model.cInt = veic.Text("cInt");
  model.placa = veic.Text("placa");
  model.RENAVAM = veic.Text("RENAVAM");
  model.tara = veic.Int("tara");
  model.capKG = veic.Int("capKG");
  model.capM3 = veic.Int("capM3");
  model.tpCar = veic.Code("tpCar", kTiposCarroceria);
  model.UF = veic.Text("UF");
  ReadOwner(veic.Child("prop"), model.prop);
}

}  // namespace

void ReadRoad(const XmlElement& rodo, Trodo& model, bool layout3) {
  model.veicReboque.Clear();
  model.lacRodo.Clear();
  model.valePed.disp.Clear();
  model.veicTracao.condutor.Clear();
  ReadAntt(layout3 ? rodo.Child("infANTT") : XmlElement(), model.infANTT);
  if (!rodo) return;

  // Layout 3.00 keeps these in infANTT; the model shows them here too.
  const XmlElement antt = rodo.Child("infANTT");
  // The presence of the element decides, not its text: an empty RNTRC directly in rodo wins over a
  // filled one in infANTT.
  model.RNTRC = rodo.Child("RNTRC") ? rodo.Text("RNTRC") : antt.Text("RNTRC");
  model.CIOT = rodo.Child("CIOT") ? rodo.Text("CIOT") : antt.Child("infCIOT").Text("CIOT");
  model.codAgPorto = rodo.Text("codAgPorto");

  XmlElement tracao = rodo.Child("veicTracao");
  // veicPrincipal is a second name for the same group, tried only when veicTracao is absent. With
  // neither, the tractor keeps its fields but has lost its drivers above.
  if (!tracao) tracao = rodo.Child("veicPrincipal");
  if (tracao) {
    ReadVehicle(tracao, model.veicTracao);
    model.veicTracao.tpRod = tracao.Code("tpRod", kTiposRodado);
    for (const XmlElement& item : tracao.Children("condutor")) {
      TcondutorCollectionItem& condutor = model.veicTracao.condutor.New();
      condutor.xNome = item.Text("xNome");
      condutor.CPF = item.Text("CPF");
    }
  }
  for (const XmlElement& item : rodo.Children("veicReboque")) ReadVehicle(item, model.veicReboque.New());
  // The model has two voucher groups: this one is filled for older layouts, infANTT.valePed for
  // 3.00 and later. Both are emptied on each read, so the one not used ends up without vouchers.
  if (!layout3) ReadVouchers(rodo.Child("valePed"), model.valePed, false);
  for (const XmlElement& item : rodo.Children("lacRodo")) model.lacRodo.New().nLacre = item.Text("nLacre");
}

}  // namespace tarvo::mdfe
