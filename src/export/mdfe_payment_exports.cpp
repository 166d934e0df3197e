// The MDF-e filling exports of toll vouchers and freight payments. A host calls MDFe_ValePed first, then one
// MDFe_Disp per voucher, then per payment one MDFe_InfPag followed by its components, instalments and bank.
#include <string>

#include "export/boundary.h"
#include "export/host_values.h"
#include "export/mdfe_state.h"
#include "mdfe/document/codes.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

// The layout's code conversions, whose flag the exports never look at: an unknown code is the default value.
template <class Convert>
auto FromLayoutCode(Convert convert, const std::string& text) {
  bool ok = false;
  return convert(ok, text);
}

mdfe::TinfPagCollectionItem& LastPayment(mdfe::TMDFe& mdf) { return LastItem(mdf.rodo.infANTT.infPag); }

}  // namespace

extern "C" {

TarvoText TARVO_CALL MDFe_ValePed(const char* xcategCombVeic) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfANTT& antt = mdf.rodo.infANTT;
    antt.valePed.disp.Clear();
    antt.infPag.Clear();
    const std::string category = HostText(xcategCombVeic);
    if (!category.empty()) antt.valePed.categCombVeic = FromLayoutCode(mdfe::StrTocategCombVeic, category);
  });
}

TarvoText TARVO_CALL MDFe_Disp(const char* xcNPJForn, const char* xcNPJPg, const char* xnCompra, const char* xtpValePed,
                               const char* xvValePed) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TdispCollectionItem& item = mdf.rodo.infANTT.valePed.disp.New();
    item.CNPJForn = HostText(xcNPJForn);
    item.CNPJPg = HostText(xcNPJPg);
    item.nCompra = HostText(xnCompra);
    item.vValePed = HostDecimal(HostText(xvValePed)).ToDouble();
    const std::string kind = HostText(xtpValePed);
    if (!kind.empty()) item.tpValePed = FromLayoutCode(mdfe::StrTotpValePed, kind);
  });
}

TarvoText TARVO_CALL MDFe_InfPag(const char* xxNome, const char* xCNPJCPF, const char* xidEstrangeiro,
                                 const char* xvContrato, const char* xindAltoDesemp, const char* xindPag,
                                 const char* xvAdiant) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfPagCollectionItem& item = mdf.rodo.infANTT.infPag.New();
    item.xNome = HostText(xxNome);
    item.CNPJCPF = HostText(xCNPJCPF);
    item.idEstrangeiro = HostText(xidEstrangeiro);
    item.vContrato = HostDecimal(HostText(xvContrato)).ToDouble();
    item.indAltoDesemp = FromLayoutCode(mdfe::StrToindAltoDesemp, HostText(xindAltoDesemp));
    item.indPag = FromLayoutCode(mdfe::StrToTIndPag, HostText(xindPag));
    item.vAdiant = HostDecimal(HostText(xvAdiant)).ToDouble();
  });
}

TarvoText TARVO_CALL MDFe_Comp(const char* xtpComp, const char* xvComp, const char* xxComp) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TCompCollectionItem& item = LastPayment(mdf).Comp.New();
    item.tpComp = FromLayoutCode(mdfe::StrToTComp, HostText(xtpComp));
    item.vComp = HostDecimal(HostText(xvComp)).ToDouble();
    item.xComp = HostText(xxComp);
  });
}

TarvoText TARVO_CALL MDFe_InfPrazo(const char* xnParcela, const char* xdVenc, const char* xvParcela) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TInfPrazoCollectionItem& item = LastPayment(mdf).infPrazo.New();
    item.nParcela = HostInteger(HostText(xnParcela));
    item.dVenc = HostDate(HostText(xdVenc));
    item.vParcela = HostDecimal(HostText(xvParcela)).ToDouble();
  });
}

TarvoText TARVO_CALL MDFe_InfBanc(const char* xCNPJIPEF, const char* xPIX, const char* xcodBanco,
                                  const char* xcodAgencia) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfBanc& bank = LastPayment(mdf).infBanc;
    bank.codBanco = HostText(xcodBanco);
    bank.codAgencia = HostText(xcodAgencia);
    bank.CNPJIPEF = HostText(xCNPJIPEF);
    bank.PIX = HostText(xPIX);
  });
}

}  // extern "C"
