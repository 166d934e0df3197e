// The payment group as events carry it: no high-performance flag and no limits.
#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/element.h"
#include "manifests.h"
#include "mdfe/document/payment.h"

namespace tarvo::mdfe {
namespace {

// Writes one payment in the event place and in the manifest place, then reads each text back for
// the same place. The 991 components are one more than a manifest may hold, so only the manifest
// pass raises an alert, while reading returns all 991 in both.
TEST(PaymentGroup, EventFormHasNoFlagAndNoLimits) {
  TinfPagCollectionItem payment;
  payment.CNPJCPF = test::kCpf;
  for (int i = 0; i < 991; ++i) payment.Comp.New().vComp = 1;
  payment.vContrato = 991;
  payment.indPag = ipPrazo;
  TInfPrazoCollectionItem& prazo = payment.infPrazo.New();
  prazo.nParcela = 7;
  prazo.dVenc = DateTime::Encode(2024, 7, 1);
  prazo.vParcela = 991;
  payment.infBanc.CNPJIPEF = test::kOtherCnpj;

  for (const PaymentIn place : {PaymentIn::kEvent, PaymentIn::kManifest}) {
    const bool event = place == PaymentIn::kEvent;
    SCOPED_TRACE(event ? "event" : "manifest");
    TGerador g;
    WritePayment(g, payment, place);
    // The fragment is wrapped in a root of its own, because ReadPayments looks for infPag among
    // the children of a parent element.
    const std::string xml = "<x>" + g.ArquivoFormatoXML + "</x>";
    const XmlElement parent = XmlElement::Document(xml).Child("x");
    EXPECT_EQ(static_cast<bool>(parent.Child("infPag").Child("indAltoDesemp")), !event);
    // A manifest allows 990 components.
    EXPECT_EQ(g.ListaDeAlertas.empty(), event) << testing::PrintToString(g.ListaDeAlertas);

    TinfPagCollection read;
    ReadPayments(parent, read, place);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read[0].Comp.Count(), 991);
    EXPECT_EQ(read[0].infPrazo[0].nParcela, 7);
    EXPECT_EQ(read[0].infBanc.CNPJIPEF, test::kOtherCnpj);
    // The event text has no indAltoDesemp, yet tiSim is read: absence counts as no only in a
    // manifest.
    EXPECT_EQ(read[0].indAltoDesemp, tiSim);
  }
}

}  // namespace
}  // namespace tarvo::mdfe
