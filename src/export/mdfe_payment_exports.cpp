// The MDF-e filling exports of toll vouchers and freight payments. A host calls MDFe_ValePed first, then one
// MDFe_Disp per voucher, then per payment one MDFe_InfPag followed by its components, instalments and bank.
#include <string>

#include "export/boundary.h"
#include "export/converters.h"
#include "export/host_values.h"
#include "export/mdfe_state.h"
#include "mdfe/document/codes.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

// Fills the toll vouchers and the freight payments, both kept under rodo.infANTT of the current
// MDF-e. The host gets no handle for a payment: MDFe_InfPag adds an item, and MDFe_Comp,
// MDFe_InfPrazo and MDFe_InfBanc reach it through this function, which takes the last item of the
// list. Their data therefore goes to the payment added most recently, and an earlier one can no
// longer be reached. With no payment in the list they fail with the message that names
// MDFe_InfPag.
mdfe::TinfPagCollectionItem& LastPayment(mdfe::TMDFe& mdf) {
  return LastItem(mdf.rodo.infANTT.infPag, "Nenhum pagamento informado: chame MDFe_InfPag primeiro.");
}

}  // namespace

extern "C" {

TarvoText TARVO_CALL MDFe_ValePed(const char* xcategCombVeic) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfANTT& antt = mdf.rodo.infANTT;
    // Converted before the lists are emptied, so a text that makes HostChoice throw costs the host
    // neither vouchers nor payments.
    const auto category =
        HostChoice(mdfe::kCategoriasVeiculo, "xcategCombVeic", HostText(xcategCombVeic), antt.valePed.categCombVeic);
    // A later call starts both lists over: after two MDFe_Disp and one MDFe_InfPag it leaves no
    // voucher and no payment, and MDFe_Comp fails until MDFe_InfPag runs again.
    antt.valePed.disp.Clear();
    antt.infPag.Clear();
    antt.valePed.categCombVeic = category;
  });
}

TarvoText TARVO_CALL MDFe_Disp(const char* xcNPJForn, const char* xcNPJPg, const char* xnCompra, const char* xtpValePed,
                               const char* xvValePed) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(mdf.rodo.infANTT.valePed.disp, [&](mdfe::TdispCollectionItem& item) {
      item.CNPJForn = HostText(xcNPJForn);
      item.CNPJPg = HostText(xcNPJPg);
      item.nCompra = HostText(xnCompra);
      item.vValePed = HostDecimal("xvValePed", HostText(xvValePed)).ToDouble();
      item.tpValePed = HostChoice(mdfe::kTiposValePedagio, "xtpValePed", HostText(xtpValePed), item.tpValePed);
    });
  });
}

TarvoText TARVO_CALL MDFe_InfPag(const char* xxNome, const char* xCNPJCPF, const char* xidEstrangeiro,
                                 const char* xvContrato, const char* xindAltoDesemp, const char* xindPag,
                                 const char* xvAdiant) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(mdf.rodo.infANTT.infPag, [&](mdfe::TinfPagCollectionItem& item) {
      item.xNome = HostText(xxNome);
      item.CNPJCPF = HostText(xCNPJCPF);
      item.idEstrangeiro = HostText(xidEstrangeiro);
      item.vContrato = HostDecimal("xvContrato", HostText(xvContrato)).ToDouble();
      item.indAltoDesemp =
          HostChoice(mdfe::kIndicadoresAltoDesempenho, "xindAltoDesemp", HostText(xindAltoDesemp), tiNao);
      item.indPag = HostChoice(mdfe::kIndicadoresPagamento, "xindPag", HostText(xindPag));
      // The advance goes through the optional conversion, unlike the contract value above.
      item.vAdiant = HostOptionalDecimal("xvAdiant", HostText(xvAdiant)).ToDouble();
    });
  });
}

TarvoText TARVO_CALL MDFe_Comp(const char* xtpComp, const char* xvComp, const char* xxComp) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // LastPayment runs before any text is converted, so with no payment in the list the host hears
    // of that and not of a bad xtpComp or xvComp.
    AddFilled(LastPayment(mdf).Comp, [&](mdfe::TCompCollectionItem& item) {
      item.tpComp = HostChoice(mdfe::kTiposComponente, "xtpComp", HostText(xtpComp));
      item.vComp = HostDecimal("xvComp", HostText(xvComp)).ToDouble();
      item.xComp = HostText(xxComp);
    });
  });
}

TarvoText TARVO_CALL MDFe_InfPrazo(const char* xnParcela, const char* xdVenc, const char* xvParcela) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // The instalment number is taken from the host, not counted here, and the values are not added
    // up against vContrato.
    AddFilled(LastPayment(mdf).infPrazo, [&](mdfe::TInfPrazoCollectionItem& item) {
      item.nParcela = HostInteger("xnParcela", HostText(xnParcela));
      item.dVenc = HostDate("xdVenc", HostText(xdVenc));
      item.vParcela = HostDecimal("xvParcela", HostText(xvParcela)).ToDouble();
    });
  });
}

TarvoText TARVO_CALL MDFe_InfBanc(const char* xCNPJIPEF, const char* xPIX, const char* xcodBanco,
                                  const char* xcodAgencia) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // The bank data is one group per payment, not a list: a second call for the same payment
    // overwrites all four fields.
    mdfe::TinfBanc& bank = LastPayment(mdf).infBanc;
    bank.codBanco = HostText(xcodBanco);
    bank.codAgencia = HostText(xcodAgencia);
    bank.CNPJIPEF = HostText(xCNPJIPEF);
    bank.PIX = HostText(xPIX);
  });
}

}  // extern "C"
