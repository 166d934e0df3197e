// The MDF-e filling exports of the unloading municipalities with their documents, the insurance, the predominant
// product, the totals and the additional information.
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

mdfe::TinfMunDescargaCollectionItem& LastUnloading(mdfe::TMDFe& mdf) { return LastItem(mdf.infDoc.infMunDescarga); }

}  // namespace

extern "C" {

TarvoText TARVO_CALL MDFe_infMunDescarga(int32_t xcMunDescarga, const char* xxMunDescarga) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfMunDescargaCollectionItem& item = mdf.infDoc.infMunDescarga.New();
    item.cMunDescarga = xcMunDescarga;
    item.xMunDescarga = HostText(xxMunDescarga);
  });
}

TarvoText TARVO_CALL MDFe_infCTe(const char* xchCTe, const char* xSegCodBarra, const char* xindReentrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfCTeCollectionItem& item = LastUnloading(mdf).infCTe.New();
    item.chCTe = HostText(xchCTe);
    item.SegCodBarra = HostText(xSegCodBarra);
    item.indReentrega = HostText(xindReentrega);
  });
}

TarvoText TARVO_CALL MDFe_infCT(const char* xnCT, const char* xdEmi, int32_t xserie, int32_t xsubser, double xvCarga) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfCTCollectionItem& item = LastUnloading(mdf).infCT.New();
    item.nCT = HostText(xnCT);
    item.dEmi = HostDate(HostText(xdEmi));
    item.serie = xserie;
    item.subser = xsubser;
    item.vCarga = xvCarga;
  });
}

TarvoText TARVO_CALL MDFe_infNFe(const char* xchNFe, const char* xSegCodBarra, const char* xindReentrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfNFeCollectionItem& item = LastUnloading(mdf).infNFe.New();
    item.chNFe = HostText(xchNFe);
    item.SegCodBarra = HostText(xSegCodBarra);
    item.indReentrega = HostText(xindReentrega);
  });
}

TarvoText TARVO_CALL MDFe_infNF(const char* xCNPJ, const char* dataEmissao, const char* xNF, const char* xPIN,
                                const char* xSerie, const char* xUF, TarvoCurrency cVNF) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TinfNFCollectionItem& item = LastUnloading(mdf).infNF.New();
    item.CNPJ = HostText(xCNPJ);
    item.dEmi = HostDateTime(HostText(dataEmissao));
    item.nNF = HostInteger(HostText(xNF));
    item.PIN = HostInteger(HostText(xPIN));
    item.serie = HostInteger(HostText(xSerie));
    item.UF = HostText(xUF);
    item.vNF = Currency::FromScaled(cVNF).ToDouble();
  });
}

TarvoText TARVO_CALL MDFe_infSeg(const char* xrespSeg, const char* xxSeg, const char* xnApol, const char* xCNPJCPF,
                                 const char* xnAver) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TSegCollectionItem& item = mdf.seg.New();
    item.respSeg = TarvoStrToTpRspSeguroMDFe(HostText(xrespSeg));
    item.xSeg = HostText(xxSeg);
    item.nApol = HostText(xnApol);
    // Hosts give one number for the responsible party and the insurer. When the issuer answers for the insurance
    // it can only be the insurer's, which the responsible's place would name as the issuer's.
    if (item.respSeg == mdfe::rsTomadorServico) item.CNPJCPF = HostText(xCNPJCPF);
    item.CNPJ = HostText(xCNPJCPF);
    const std::string endorsement = HostText(xnAver);
    if (!endorsement.empty()) item.aver.New().nAver = endorsement;
  });
}

TarvoText TARVO_CALL MDFe_ProdPred(const char* xtpCarga, const char* xxProd, const char* xcEAN, const char* xNCM,
                                   const char* xinfLocalCarrega, const char* xinfLocalDescarrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TprodPred& product = mdf.prodPred;
    bool ok = false;
    product.tpCarga = mdfe::StrToTCarga(ok, HostText(xtpCarga));
    product.xProd = HostText(xxProd);
    product.cEAN = HostText(xcEAN);
    product.NCM = HostText(xNCM);
    const std::string loading = HostText(xinfLocalCarrega);
    if (!loading.empty()) product.infLocalCarrega.CEP = HostInteger(loading);
    const std::string unloading = HostText(xinfLocalDescarrega);
    if (!unloading.empty()) product.infLocalDescarrega.CEP = HostInteger(unloading);
  });
}

TarvoText TARVO_CALL MDFe_tot(int32_t xqCTe, int32_t xqCT, int32_t xqNFe, int32_t /*xqNF*/, int32_t xqMDFe,
                              const char* xcUnid, TarvoCurrency xvCarga, TarvoCurrency xqCarga) {
  // The count of paper invoices is accepted and ignored.
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::Ttot& tot = mdf.tot;
    tot.qCTe = xqCTe;
    tot.qCT = xqCT;
    tot.qNFe = xqNFe;
    tot.qMDFe = xqMDFe;
    tot.cUnid = TarvoStrToUnidMed(HostText(xcUnid));
    tot.vCarga = Currency::FromScaled(xvCarga).ToDouble();
    tot.qCarga = Currency::FromScaled(xqCarga).ToDouble();
  });
}

TarvoText TARVO_CALL MDFe_infAdic(const char* xinfAdFisco, const char* xinfCpl) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdf.infAdic.infAdFisco = HostText(xinfAdFisco);
    mdf.infAdic.infCpl = HostText(xinfCpl);
  });
}

}  // extern "C"
