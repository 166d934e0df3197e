// The MDF-e filling exports of the unloading municipalities with their documents, the insurance, the predominant
// product, the totals and the additional information.
#include <string>

#include "export/boundary.h"
#include "export/converters.h"
#include "export/host_values.h"
#include "export/mdfe_state.h"
#include "foundation/text/strings.h"
#include "mdfe/document/codes.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

mdfe::TinfMunDescargaCollectionItem& LastUnloading(mdfe::TMDFe& mdf) {
  return LastItem(mdf.infDoc.infMunDescarga,
                  "Nenhum município de descarregamento informado: chame MDFe_infMunDescarga primeiro.");
}

// Eleven digits are a CPF, which only the responsible party's place holds.
bool IsCPF(const std::string& number) { return OnlyNumber(number).size() == 11; }

}  // namespace

extern "C" {

TarvoText TARVO_CALL MDFe_infMunDescarga(int32_t xcMunDescarga, const char* xxMunDescarga) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(mdf.infDoc.infMunDescarga, [&](mdfe::TinfMunDescargaCollectionItem& item) {
      item.cMunDescarga = xcMunDescarga;
      item.xMunDescarga = HostText(xxMunDescarga);
    });
  });
}

TarvoText TARVO_CALL MDFe_infCTe(const char* xchCTe, const char* xSegCodBarra, const char* xindReentrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(LastUnloading(mdf).infCTe, [&](mdfe::TinfCTeCollectionItem& item) {
      item.chCTe = HostText(xchCTe);
      item.SegCodBarra = HostText(xSegCodBarra);
      item.indReentrega = HostChoice(kTarvoIndReentrega, "xindReentrega", HostText(xindReentrega), "");
    });
  });
}

TarvoText TARVO_CALL MDFe_infCT(const char* xnCT, const char* xdEmi, int32_t xserie, int32_t xsubser, double xvCarga) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(LastUnloading(mdf).infCT, [&](mdfe::TinfCTCollectionItem& item) {
      item.nCT = HostText(xnCT);
      item.dEmi = HostDate("xdEmi", HostText(xdEmi));
      item.serie = xserie;
      item.subser = xsubser;
      item.vCarga = xvCarga;
    });
  });
}

TarvoText TARVO_CALL MDFe_infNFe(const char* xchNFe, const char* xSegCodBarra, const char* xindReentrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(LastUnloading(mdf).infNFe, [&](mdfe::TinfNFeCollectionItem& item) {
      item.chNFe = HostText(xchNFe);
      item.SegCodBarra = HostText(xSegCodBarra);
      item.indReentrega = HostChoice(kTarvoIndReentrega, "xindReentrega", HostText(xindReentrega), "");
    });
  });
}

TarvoText TARVO_CALL MDFe_infNF(const char* xCNPJ, const char* dataEmissao, const char* xNF, const char* xPIN,
                                const char* xSerie, const char* xUF, TarvoCurrency cVNF) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(LastUnloading(mdf).infNF, [&](mdfe::TinfNFCollectionItem& item) {
      item.CNPJ = HostText(xCNPJ);
      item.dEmi = HostDateTime("dataEmissao", HostText(dataEmissao));
      item.nNF = HostInteger("xNF", HostText(xNF));
      item.PIN = HostOptionalInteger("xPIN", HostText(xPIN));
      item.serie = HostInteger("xSerie", HostText(xSerie));
      item.UF = HostState("xUF", HostText(xUF));
      item.vNF = Currency::FromScaled(cVNF).ToDouble();
    });
  });
}

TarvoText TARVO_CALL MDFe_infSeg(const char* xrespSeg, const char* xxSeg, const char* xnApol, const char* xCNPJCPF,
                                 const char* xnAver) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(mdf.seg, [&](mdfe::TSegCollectionItem& item) {
      item.respSeg = HostChoice(kTarvoTpRspSeguroMDFe, "xrespSeg", HostText(xrespSeg));
      item.xSeg = HostText(xxSeg);
      item.nApol = HostText(xnApol);
      // Hosts give one number for the responsible party and the insurer. When the issuer answers for the insurance
      // a CNPJ can only be the insurer's, which the responsible's place would name as the issuer's. A CPF is a
      // person's, never an insurer's: whoever answers for the insurance, it is the responsible's only.
      const std::string number = HostText(xCNPJCPF);
      const bool cpf = IsCPF(number);
      if (item.respSeg == mdfe::rsTomadorServico || cpf) item.CNPJCPF = number;
      if (!cpf) item.CNPJ = number;
      const std::string endorsement = HostText(xnAver);
      if (!endorsement.empty()) item.aver.New().nAver = endorsement;
    });
  });
}

TarvoText TARVO_CALL MDFe_ProdPred(const char* xtpCarga, const char* xxProd, const char* xcEAN, const char* xNCM,
                                   const char* xinfLocalCarrega, const char* xinfLocalDescarrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    mdfe::TprodPred& product = mdf.prodPred;
    const auto kind = HostChoice(mdfe::kTiposCarga, "xtpCarga", HostText(xtpCarga));
    const std::string loading = HostText(xinfLocalCarrega);
    const int loading_cep = loading.empty() ? product.infLocalCarrega.CEP : HostInteger("xinfLocalCarrega", loading);
    const std::string unloading = HostText(xinfLocalDescarrega);
    const int unloading_cep =
        unloading.empty() ? product.infLocalDescarrega.CEP : HostInteger("xinfLocalDescarrega", unloading);
    product.tpCarga = kind;
    product.xProd = HostText(xxProd);
    product.cEAN = HostText(xcEAN);
    product.NCM = HostText(xNCM);
    product.infLocalCarrega.CEP = loading_cep;
    product.infLocalDescarrega.CEP = unloading_cep;
  });
}

TarvoText TARVO_CALL MDFe_tot(int32_t xqCTe, int32_t xqCT, int32_t xqNFe, int32_t /*xqNF*/, int32_t xqMDFe,
                              const char* xcUnid, TarvoCurrency xvCarga, TarvoCurrency xqCarga) {
  // The count of paper invoices is accepted and ignored.
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    const auto unit = HostChoice(kTarvoUnidMed, "xcUnid", HostText(xcUnid));
    mdfe::Ttot& tot = mdf.tot;
    tot.qCTe = xqCTe;
    tot.qCT = xqCT;
    tot.qNFe = xqNFe;
    tot.qMDFe = xqMDFe;
    tot.cUnid = unit;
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
