// What a fresh CT-e holds.
#include <gtest/gtest.h>

#include <cmath>

#include "cte/document/model.h"

namespace tarvo::cte {
namespace {

TEST(CTeModel, AFreshDocumentHoldsTheDefaults) {
  const TCTe cte;
  EXPECT_EQ(cte.ide.indGlobalizado, tiNao);
  EXPECT_EQ(cte.infCTeNorm.infCteSub.indAlteraToma, tiNao);
  EXPECT_EQ(cte.ide.toma03.Toma, tmRemetente);
  EXPECT_EQ(cte.ide.modelo, 0);
  EXPECT_EQ(cte.infCTe.versao, 0);
  // The default plans a delivery without a date. That differs from tdNaoInformado, which the
  // reader sets when a document has no delivery group at all.
  EXPECT_EQ(cte.compl_.Entrega.TipoData, tdSemData);
  EXPECT_EQ(cte.compl_.Entrega.TipoHora, thSemHorario);
  EXPECT_EQ(cte.imp.ICMS.SituTrib, cst00);
  EXPECT_TRUE(cte.infCTeNorm.refCTeCanc.empty());
  EXPECT_EQ(cte.detGTV.qCarga, 0);
  EXPECT_TRUE(cte.detGTV.infEspecie.Empty());
  EXPECT_TRUE(cte.autXML.Empty());
}

TEST(CTeModel, VersaoStrIsTheWholeAttribute) {
  // Zero, negative numbers and NaN all fall back to 2.00; any other value is printed with two
  // decimals, even one as large as 1e20.
  const struct {
    double versao;
    const char* expected;
  } cases[] = {{0, "versao=\"2.00\""},
               {-1, "versao=\"2.00\""},
               {std::nan(""), "versao=\"2.00\""},
               {4, "versao=\"4.00\""},
               {3.5, "versao=\"3.50\""},
               {1e20, "versao=\"100000000000000000000.00\""}};  // past the range of Currency
  for (const auto& c : cases) {
    TInfCTe inf;
    inf.versao = c.versao;
    EXPECT_EQ(inf.VersaoStr(), c.expected) << c.versao;
  }
}

TEST(CTeModel, NewItemsComeWithTheirOwnEmptyLists) {
  TCTe cte;
  cte.infCTeNorm.infDoc.infNFe.New();
  TInfNFeCollectionItem& second = cte.infCTeNorm.infDoc.infNFe.New();
  // Three levels are added under the second note only. Items that shared their nested lists would
  // make the first one non-empty too.
  second.infUnidTransp.New().infUnidCarga.New().lacUnidCarga.New().nLacre = "1";
  EXPECT_TRUE(cte.infCTeNorm.infDoc.infNFe[0].infUnidTransp.Empty());
  EXPECT_EQ(second.infUnidTransp[0].infUnidCarga[0].lacUnidCarga.Count(), 1);
  TVeicCollectionItem& veic = cte.infCTeNorm.rodo.veic.New();
  EXPECT_EQ(veic.tpProp, tpProprio);
  EXPECT_EQ(veic.tpVeic, tvTracao);
  EXPECT_TRUE(veic.Prop.CNPJCPF.empty());
  EXPECT_EQ(cte.infCTeNorm.peri.New().uniAP, umKG);
  // Access to an empty list throws instead of creating an item, unlike New().
  EXPECT_THROW(cte.compl_.ObsCont.Items(0), EListError);
}

}  // namespace
}  // namespace tarvo::cte
