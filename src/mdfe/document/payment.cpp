/*
 * Writes the freight payment group as XML and reads it back. Both directions make the same
 * choices: a foreign id goes before CNPJ or CPF, instalments exist only for ipPrazo, and PIX goes
 * before CNPJIPEF, which goes before bank and branch. The place argument sets apart a manifest
 * from an event. Writing takes codes from the ToStr functions and reading from the tables behind
 * them, so a change to one direction usually needs its counterpart in the other.
 */
#include "mdfe/document/payment.h"

#include <fmt/format.h>

#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {

void WritePayment(TGerador& g, const TinfPagCollectionItem& payment, PaymentIn place) {
  const bool manifest = place == PaymentIn::kManifest;
  // Zero stands for no limit, as an event needs; both lists below share the number.
  const int limit = manifest ? 990 : 0;
  g.wGrupo("infPag", "#");
  g.wCampo(tcStr, "#", "xNome", 2, 60, 0, payment.xNome, "Razão Social ou Nome");
  // With both identifiers filled, CNPJCPF is dropped without notice.
  if (!payment.idEstrangeiro.empty()) {
    g.wCampo(tcStr, "#", "idEstrangeiro", 2, 20, 0, payment.idEstrangeiro, "Identificação do Estrangeiro");
  } else {
    g.wCampoCNPJCPF("#", "#", payment.CNPJCPF);
  }
  g.wLista({"Comp", "#", limit}, payment.Comp, [&](const TCompCollectionItem& comp) {
    g.wCampo(tcStr, "#", "tpComp", 2, 2, 1, TCompToStr(comp.tpComp), "Tipo de Componente de Pagamento do Frete");
    g.wCampo(tcDe2, "#", "vComp", 1, 15, 1, comp.vComp, "Valor do Componente de Pagamento do Frete");
    g.wCampo(tcStr, "#", "xComp", 2, 60, 0, comp.xComp, "Descrição do Componente de Pagamento do Frete (Outros)");
  });
  g.wCampo(tcDe2, "#", "vContrato", 1, 15, 1, payment.vContrato, "Valor do Contrato");
  // tiNao passes an empty text here, since that is its code; tiSim passes "1".
  if (manifest) g.wCampo(tcStr, "#", "indAltoDesemp", 1, 1, 0, indAltoDesempToStr(payment.indAltoDesemp));
  g.wCampo(tcStr, "#", "indPag", 1, 1, 1, TIndPagToStr(payment.indPag), "Indicador da forma de pagamento");
  g.wCampo(tcDe2, "#", "vAdiant", 1, 15, 0, payment.vAdiant, "Valor do Adiantamento");
  // Only a yes is written. The reader takes a missing element as the default tiNao, so a no
  // survives the round trip.
  if (payment.indAntecipaAdiant == tiSim) g.wCampo(tcStr, "#", "indAntecipaAdiant", 1, 1, 1, "1");
  // Instalments left in the list of an ipVista payment are not written.
  if (payment.indPag == ipPrazo) {
    g.wLista({"infPrazo", "#", limit}, payment.infPrazo, [&](const TInfPrazoCollectionItem& prazo) {
      // Pads to the fixed width of three: 7 becomes "007". Numbers must stay within 0 to 999, as
      // 1000 would take four digits.
      g.wCampo(tcStr, "#", "nParcela", 3, 3, 1, fmt::format("{:03d}", prazo.nParcela), "Numero da Parcela");
      g.wCampo(tcDat, "#", "dVenc", 10, 10, 1, prazo.dVenc, "Data de vencimento");
      g.wCampo(tcDe2, "#", "vParcela", 1, 15, 1, prazo.vParcela, "Valor da Parcela");
    });
  }
  g.wCampo(tcStr, "#", "tpAntecip", 1, 1, 0, tpAntecipToStr(payment.tpAntecip),
           "Tipo de Permissão de Antecipação das parcelas");
  const TinfBanc& banc = payment.infBanc;
  g.wGrupo("infBanc", "#");
  // The first filled field wins. With all of them empty the last branch still runs, passing an
  // empty bank and branch.
  if (!banc.PIX.empty()) {
    g.wCampo(tcStr, "#", "PIX", 2, 60, 1, banc.PIX, "Chave PIX");
  } else if (!banc.CNPJIPEF.empty()) {
    g.wCampo(tcStr, "#", "CNPJIPEF", 14, 14, 1, banc.CNPJIPEF, "CNPJ da Instituição de pagamento Eletrônico do Frete");
  } else {
    g.wCampo(tcStr, "#", "codBanco", 3, 5, 1, banc.codBanco, "Código do Banco");
    g.wCampo(tcStr, "#", "codAgencia", 1, 10, 1, banc.codAgencia, "Código da Agência");
  }
  g.CloseGroup("infBanc");
  g.CloseGroup("infPag");
}

void ReadPayments(const XmlElement& parent, TinfPagCollection& payments, PaymentIn place) {
  for (const XmlElement& group : parent.Children("infPag")) {
    // The reference stays in use for the whole pass, during which only the item's own lists grow,
    // not `payments`.
    TinfPagCollectionItem& payment = payments.New();
    payment.xNome = group.Text("xNome");
    payment.idEstrangeiro = group.Text("idEstrangeiro");
    if (payment.idEstrangeiro.empty()) payment.CNPJCPF = group.CnpjOrCpf();
    for (const XmlElement& item : group.Children("Comp")) {
      TCompCollectionItem& comp = payment.Comp.New();
      comp.tpComp = item.Code("tpComp", kTiposComponente);
      comp.vComp = item.Decimal("vComp");
      comp.xComp = item.Text("xComp");
    }
    payment.vContrato = group.Decimal("vContrato");
    // An event item keeps tiSim, which then says nothing about the payment itself.
    if (place == PaymentIn::kManifest) payment.indAltoDesemp = group.Code("indAltoDesemp", kIndicadoresAltoDesempenho);
    payment.indPag = group.Code("indPag", kIndicadoresPagamento);
    payment.vAdiant = group.Decimal("vAdiant");
    // Looks the code up only when there is text, so a missing element leaves tiNao and is not
    // treated as an unknown code.
    if (const std::string early = group.Text("indAntecipaAdiant"); !early.empty()) {
      payment.indAntecipaAdiant = kIndicadores.FromCode(early);
    }
    payment.tpAntecip = group.Code("tpAntecip", kTiposAntecipacao);
    // Relies on indPag having been read above; tested earlier, it would still be the default
    // ipVista and the instalments would be lost.
    if (payment.indPag == ipPrazo) {
      for (const XmlElement& item : group.Children("infPrazo")) {
        TInfPrazoCollectionItem& prazo = payment.infPrazo.New();
        prazo.nParcela = item.Int("nParcela");
        prazo.dVenc = item.Date("dVenc");
        prazo.vParcela = item.Decimal("vParcela");
      }
    }
    const XmlElement banc = group.Child("infBanc");
    payment.infBanc.PIX = banc.Text("PIX");
    // Each step tests the fields just read, so the order matters. A group holding both PIX and
    // codBanco yields PIX alone, and the bank fields stay empty.
    if (payment.infBanc.PIX.empty()) payment.infBanc.CNPJIPEF = banc.Text("CNPJIPEF");
    if (payment.infBanc.PIX.empty() && payment.infBanc.CNPJIPEF.empty()) {
      payment.infBanc.codBanco = banc.Text("codBanco");
      payment.infBanc.codAgencia = banc.Text("codAgencia");
    }
  }
}

}  // namespace tarvo::mdfe
