// A filling call that fails leaves the document exactly as it was, so that the host's natural retry (the same call,
// corrected) puts one item into the document, not two. Each row fails one export on a document that already holds
// something of the kind; the written XML and the part the export fills must be the same after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"

namespace tarvo::exports {
namespace {

// Takes a filled document, makes one failing call at a time and compares the document before and
// after. Each row pairs the call with a reader for the part it could have changed, and the loops
// compare that part as well as the written XML. The two fixtures, one for each document family,
// fill at least one item of the main lists so that an unwanted addition or loss shows. Two further
// tests repeat a failed call in corrected form and expect exactly one new item.
struct Row {
  const char* reason;
  std::function<std::string()> fail;
  // What the export would have changed, as a text to compare: the XML may leave the group out.
  std::function<std::string()> part;
};

// Turns a count into text so that a row can join it with names into one value. The model's plain
// enumerations convert to int and go through it too.
std::string Count(int count) { return std::to_string(count); }

class CTeFailedCalls : public CTeExportsTest {
 protected:
  std::string Xml() { return Text(CTe_GetXML()); }
  // Gives the document one other document, one invoice and one previous issuer. The rows that add
  // units read their counts through Last(), which needs these items to exist.
  void Fill() {
    ASSERT_EQ(
        Text(CTe_Ide(35, 1, 5353, 1, 10, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO", "fpPago", "03/01/2025 09:05:07",
                     "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario", "SAO PAULO", "SP",
                     "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal")),
        "OK");
    // The number is 778 and the failing calls use 779, so an item added by mistake can be told
    // from this one.
    ASSERT_EQ(Text(CTe_InfOutros("tdDeclaracao", "", "778", "27/12/2026", "", 400000)), "OK");
    ASSERT_EQ(Text(CTe_InfNF("R", "P", "1", "55", "05/06/2025", "", "", 1, 1, 1, 1, 1, 1, 1, 5102)), "OK");
    ASSERT_EQ(Text(CTe_DocAntEmi("11222333000181", "", "ISENTO", "SP", "EMISSOR")), "Ok");
  }
  cte::TCTe& M() { return Model(); }
};

TEST_F(CTeFailedCalls, ChangeNothing) {
  Fill();
  // Each call is meant to fail for the one reason its row names, with the other arguments
  // acceptable. For the first row the part is "1" before the call; an item added before the date
  // was checked would make it "2".
  const Row rows[] = {
      {"the date of the other document, in the wrong form",
       [] { return Text(CTe_InfOutros("tdDeclaracao", "", "779", "2026-12-28", "", 500000)); },
       [&] { return Count(M().infCTeNorm.infDoc.infOutros.Count()); }},
      {"its expected delivery, with an offset",
       [] { return Text(CTe_InfOutros("tdDeclaracao", "", "779", "28/12/2026", "28/12/2026 10:00:00Z", 1)); },
       [&] { return Count(M().infCTeNorm.infDoc.infOutros.Count()); }},
      {"its kind, unknown", [] { return Text(CTe_InfOutros("00", "", "779", "28/12/2026", "", 1)); },
       [&] { return Count(M().infCTeNorm.infDoc.infOutros.Count()); }},
      {"the invoice without its date",
       [] { return Text(CTe_InfNF("R", "P", "1", "56", "", "", "", 1, 1, 1, 1, 1, 1, 1, 5102)); },
       [&] { return Count(M().infCTeNorm.infDoc.infNF.Count()); }},
      {"the invoice's model, unknown",
       [] { return Text(CTe_InfNF("R", "P", "1", "56", "05/06/2025", "", "01", 1, 1, 1, 1, 1, 1, 1, 5102)); },
       [&] { return Count(M().infCTeNorm.infDoc.infNF.Count()); }},
      {"a paper previous document without its date",
       [] { return Text(CTe_DocAntIdDocAntPap("07", "1", "", "12", "")); },
       [&] { return Count(M().infCTeNorm.docAnt.emiDocAnt.Last().idDocAnt.Count()); }},
      {"a paper previous document of an unknown kind",
       [] { return Text(CTe_DocAntIdDocAntPap("7", "1", "", "12", "02/03/2025")); },
       [&] { return Count(M().infCTeNorm.docAnt.emiDocAnt.Last().idDocAnt.Count()); }},
      {"a cargo unit of an unknown type, which would have found its invoice",
       [] { return Text(CTe_infUnidCarga("BAU", "caixa", 10000)); },
       [&] { return Count(M().infCTeNorm.infDoc.infNF.Last().infUnidCarga.Count()); }},
      {"a transport unit of an unknown type on other documents",
       [] { return Text(CTe_InfOutrosInfUnidTransp("carreta", "PLACA", 10000)); },
       [&] { return Count(M().infCTeNorm.infDoc.infOutros.Last().infUnidTransp.Count()); }},
      {"a cargo unit inside a transport unit, of an unknown type",
       [] { return Text(CTe_infUnidTranspUnidadeCarga("BAU", "caixa", 10000)); },
       [&] { return Count(M().infCTeNorm.infDoc.infNF.Last().infUnidTransp.Count()); }},
      {"a quantity of an unknown unit", [] { return Text(CTe_infCargaInfQ("KG", "PESO", 10)); },
       [&] { return Count(M().infCTeNorm.infCarga.infQ.Count()); }},
      {"insurance of an unknown responsible", [] { return Text(CTe_infSeg("rsSeguradora", "S", "A", "V", 1)); },
       [&] { return Count(M().infCTeNorm.seg.Count()); }},
      {"a vehicle of an unknown body",
       [] { return Text(CTe_Veiculo("P", "R", "bau", "", "", "", "SP", "", "", "", "", "", "", "", 0, 0, 0)); },
       [&] { return Count(M().infCTeNorm.rodo.veic.Count()); }},
      {"the identification with its date in another form",
       [] {
         // Nearly all values differ from those in Fill, so any field stored early would show. The
         // part joins the operation's name, the state code and the component's configured model.
         // The last belongs to the component's configuration and not to the CT-e, so it is read
         // separately from the XML.
         return Text(CTe_Ide(41, 2, 6353, 2, 11, 4106902, 4106902, 4106902, 1, 67, "OUTRA", "fpAPagar",
                             "2025-01-03T09:05:07", "", "", "", "CURITIBA", "PR", "", "", "", "", "", "", "", ""));
       },
       [&] { return M().ide.natOp + Count(M().ide.cUF) + Count(Component().Configuracoes.Geral.ModeloDF()); }},
      {"the issuer with a regime given as its code",
       [] { return Text(CTe_Emit("3", "11222333000181", "", "OUTRO", "", "", "", "", "", "", "", "", "SP", 0, 0, 0)); },
       [&] { return M().emit.xNome + Count(M().emit.CRT) + Count(M().ide.indGlobalizado); }},
      {"the road modal with a forecast in another form", [] { return Text(CTe_Rodo("RNTRC", "2025-10-09", "", "")); },
       [&] { return M().infCTeNorm.rodo.RNTRC; }},
      {"the substitution without its value",
       [] { return Text(CTe_infCTeSub("CH", "", "", "", "", "", "01/01/2025", "", 0, 0, 0, 1)); },
       [&] { return M().infCTeNorm.infCteSub.chCte + Count(M().infCTeNorm.infCteSub.indAlteraToma); }},
      {"the annulment with its date in another form", [] { return Text(CTe_infCTeAnu("CH", "2025-08-07")); },
       [&] { return M().infCteAnu.chCTe; }},
      {"a charter of an unknown kind", [] { return Text(CTe_infFretamento("eventual", "")); },
       [&] { return Count(M().infCTeNorm.rodoOS.infFretamento.tpFretamento); }},
      {"the taker of an unknown role",
       [] { return Text(CTe_Toma04("IE", "CNPJ", "NOME", "", "", "", "", "", "", "", "", "", "4", 0, 0, 0)); },
       [&] { return M().ide.toma4.xNome; }},
  };
  for (const Row& row : rows) {
    // The snapshot is taken anew for each row, so one row that changes the document does not make
    // the following rows fail as well.
    const std::string xml = Xml();
    const std::string part = row.part();
    const std::string answer = row.fail();
    // Both spellings are ruled out because CTe_DocAntIdDocAntPap reports success as "Ok"; a test
    // for "OK" alone would take that success for a failure.
    EXPECT_NE(answer, "OK") << row.reason;
    EXPECT_NE(answer, "Ok") << row.reason;
    // The part is read before the XML is written again, so a difference here comes from the call
    // and not from the writing.
    EXPECT_EQ(row.part(), part) << row.reason;
    EXPECT_EQ(Xml(), xml) << row.reason;
  }
}

TEST_F(CTeFailedCalls, TheCorrectedRetryAddsOneItem) {
  Fill();
  // This is the host's mistake: a date with the year first. The next call differs from it in the
  // date alone.
  ASSERT_NE(Text(CTe_InfOutros("tdDeclaracao", "", "779", "2026-12-28", "", 500000)), "OK");
  ASSERT_EQ(Text(CTe_InfOutros("tdDeclaracao", "", "779", "28/12/2026", "", 500000)), "OK");
  const cte::TInfOutrosCollection& others = M().infCTeNorm.infDoc.infOutros;
  // One item comes from Fill and one from the corrected call; a third would be what the failed
  // call left behind. Index 1 is therefore the retry.
  ASSERT_EQ(others.Count(), 2);
  EXPECT_EQ(others.Items(1).nDoc, "779");
  EXPECT_EQ(others.Items(1).dEmi, DateTime::Encode(2026, 12, 28));
  // The amount is compared as its scaled integer, the same 500000 that the call passed, which
  // avoids any rounding in the comparison.
  EXPECT_EQ(others.Items(1).vDocFisc.ToScaled(), 500000);
  // A unit on a CT-e that lists no document would have added a blank invoice for it.
  ASSERT_EQ(Text(CTe_Limpar()), "OK");
  // The new CT-e has no documents. The reference taken above belongs to the earlier one, so the
  // counts that follow are read through M() again.
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  EXPECT_NE(Text(CTe_infUnidTransp("CAVALO", "caminhao", 10000)), "OK");
  EXPECT_EQ(M().infCTeNorm.infDoc.infNF.Count(), 0);
  EXPECT_NE(Text(CTe_DocAntIdDocAntPap("07", "1", "", "12", "02/03/2025")), "Ok") << "no issuer yet";
}

class MDFeFailedCalls : public MDFeExportsTest {
 protected:
  std::string Xml() {
    // MDFe_Gerar reports success with an empty text, not "OK". It runs before the XML is fetched
    // so that the text reflects the model as it stands now.
    EXPECT_EQ(Text(MDFe_Gerar()), "");
    return Text(MDFe_RetornarXML());
  }
  void Fill() {
    ASSERT_EQ(Text(MDFe_Ide("taHomologacao", "teTransportadora", "58", "moRodoviario", "10/05/2024 14:30:15", "",
                            "peAplicativoContribuinte", "1.0", "SP", "PR", "", 35, 1, 10, 12345678)),
              "OK");
    ASSERT_EQ(Text(MDFe_veicTracao("T1", "ABC1D23", "", "trToco", "tcAberta", "SP", 8000, 30000, 90)), "OK");
    ASSERT_EQ(Text(MDFe_veicReboque("R1", "XYZ9K87", "", "tcAberta", "PR", 5000, 25000, 70)), "OK");
    // The category comes before the vouchers and payments because setting a new one empties both
    // lists. The payment in turn comes before its component and instalment, and the municipality
    // before the CT-e listed under it.
    ASSERT_EQ(Text(MDFe_ValePed("02")), "OK");
    ASSERT_EQ(Text(MDFe_Disp("11222333000181", "44555666000181", "C-1", "01", "1500")), "OK");
    ASSERT_EQ(Text(MDFe_InfPag("PAGADOR", "44555666000181", "", "100", "", "1", "0")), "OK");
    ASSERT_EQ(Text(MDFe_Comp("01", "10", "")), "OK");
    ASSERT_EQ(Text(MDFe_InfPrazo("1", "20/06/2024", "100")), "OK");
    ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
    ASSERT_EQ(Text(MDFe_infCTe("35240511222333000181570010000001231123456707", "", "")), "OK");
    ASSERT_EQ(Text(MDFe_infSeg("rsRemetente", "SEGURADORA", "AP-1", "44555666000181", "")), "OK");
    ASSERT_EQ(Text(MDFe_ProdPred("05", "CARGA", "", "", "80010000", "")), "OK");
    ASSERT_EQ(Text(MDFe_tot(1, 0, 0, 0, 0, "uKG", 10000, 10000)), "OK");
  }
  mdfe::TinfANTT& Antt() { return Model().rodo.infANTT; }
  // Reads the first municipality, so Fill must have run before this is called.
  mdfe::TinfMunDescargaCollectionItem& Unloading() { return Model().infDoc.infMunDescarga[0]; }
};

TEST_F(MDFeFailedCalls, ChangeNothing) {
  Fill();
  // The parts are chosen to show a loss as well as an addition. For the category row the two
  // counts join to "11", one voucher and one payment, and would become "00" if the lists were
  // emptied before the code was checked.
  const Row rows[] = {
      {"a toll voucher with a grouped value", [] { return Text(MDFe_Disp("1", "2", "C-2", "01", "1.500")); },
       [&] { return Count(Antt().valePed.disp.Count()); }},
      {"a toll voucher of an unknown kind", [] { return Text(MDFe_Disp("1", "2", "C-2", "4", "1500")); },
       [&] { return Count(Antt().valePed.disp.Count()); }},
      {"a payment without its value", [] { return Text(MDFe_InfPag("N", "1", "", "", "", "0", "0")); },
       [&] { return Count(Antt().infPag.Count()); }},
      {"a payment with a high-performance flag of 0",
       [] { return Text(MDFe_InfPag("N", "1", "", "1", "0", "0", "0")); },
       [&] { return Count(Antt().infPag.Count()); }},
      {"a payment component with a grouped value", [] { return Text(MDFe_Comp("01", "1.000,00", "")); },
       [&] { return Count(Antt().infPag[0].Comp.Count()); }},
      {"a payment component of an unknown kind", [] { return Text(MDFe_Comp("1", "10", "")); },
       [&] { return Count(Antt().infPag[0].Comp.Count()); }},
      {"an instalment without its due date", [] { return Text(MDFe_InfPrazo("2", "", "100")); },
       [&] { return Count(Antt().infPag[0].infPrazo.Count()); }},
      {"a new category of an unknown code, which would have emptied both lists", [] { return Text(MDFe_ValePed("2")); },
       [&] { return Count(Antt().valePed.disp.Count()) + Count(Antt().infPag.Count()); }},
      {"a paper CT-e with its date in another form", [] { return Text(MDFe_infCT("1", "2024-05-05", 1, 0, 1)); },
       [&] { return Count(Unloading().infCT.Count()); }},
      {"a paper invoice with a letter in its number",
       [] { return Text(MDFe_infNF("44555666000181", "06/05/2024", "45A", "1", "1", "SP", 0)); },
       [&] { return Count(Unloading().infNF.Count()); }},
      {"a paper invoice with an offset on its date",
       [] { return Text(MDFe_infNF("44555666000181", "06/05/2024 10:00:00-03:00", "45", "1", "1", "SP", 0)); },
       [&] { return Count(Unloading().infNF.Count()); }},
      {"insurance of an unknown responsible",
       [] { return Text(MDFe_infSeg("rsEmitente", "S", "AP-2", "44555666000181", "AV")); },
       [&] { return Count(Model().seg.Count()); }},
      {"a trailer of an unknown body", [] { return Text(MDFe_veicReboque("R2", "QWE4R56", "", "03", "SC", 0, 0, 0)); },
       [&] { return Count(Model().rodo.veicReboque.Count()); }},
      {"a trailer's owner of an unknown kind",
       [] { return Text(MDFe_reboqueProp("12345678909", "", "", "0", "RS", "DONA")); },
       [&] { return Model().rodo.veicReboque[0].prop.xNome; }},
      {"the traction vehicle of an unknown wheel type",
       [] { return Text(MDFe_veicTracao("T2", "OUT1A23", "", "03", "tcAberta", "MG", 1, 1, 1)); },
       [&] { return Model().rodo.veicTracao.placa; }},
      {"the identification of an unknown issuer type",
       [] {
         // The issuer type is given as "1" where a name belongs. The part is "1.0SP" after Fill
         // and would read "2.0RJ" if the arguments were stored before that check.
         return Text(MDFe_Ide("taHomologacao", "1", "58", "moRodoviario", "11/05/2024", "", "", "2.0", "RJ", "MG", "",
                              33, 2, 11, 1));
       },
       [&] { return Model().Ide.verProc + Model().Ide.UFIni; }},
      {"the identification with an offset on its date",
       [] {
         // The issuer type and the modal are left empty here, which is accepted, so the offset on
         // the date is the reason for the failure.
         return Text(MDFe_Ide("taHomologacao", "", "58", "", "11/05/2024 10:00:00+09:00", "", "", "2.0", "RJ", "MG", "",
                              33, 2, 11, 1));
       },
       [&] { return Model().Ide.verProc + Model().Ide.UFIni; }},
      {"the product with a postal code holding a dash",
       [] { return Text(MDFe_ProdPred("01", "OUTRA", "", "", "80010-000", "")); },
       [&] { return Model().prodPred.xProd; }},
      {"the totals of an unknown unit", [] { return Text(MDFe_tot(2, 0, 0, 0, 0, "01", 1, 1)); },
       [&] { return Count(Model().tot.qCTe); }},
  };
  // The rows share one filled manifest and rely on each other's calls having changed nothing,
  // since the parts are read by fixed index in several of them.
  for (const Row& row : rows) {
    const std::string xml = Xml();
    const std::string part = row.part();
    // Checking "OK" is enough for the manifest, whose filling exports answer with that spelling in
    // Fill.
    EXPECT_NE(row.fail(), "OK") << row.reason;
    EXPECT_EQ(row.part(), part) << row.reason;
    EXPECT_EQ(Xml(), xml) << row.reason;
  }
  // Only the trailer's export shows its failure in a box as well.
  EXPECT_TRUE(ShownBox().starts_with("Erro no reboque: ")) << ShownBox();
}

TEST_F(MDFeFailedCalls, TheCorrectedRetryAddsOneVoucher) {
  Fill();
  // The text counts as grouped only where the point is not the decimal separator; with a decimal
  // point it would be read as 1.5 and the call would succeed. The test therefore relies on
  // regional formats with another separator.
  ASSERT_NE(Text(MDFe_Disp("11222333000181", "44555666000181", "C-2", "01", "1.500")), "OK");
  ASSERT_EQ(Text(MDFe_Disp("11222333000181", "44555666000181", "C-2", "01", "1500")), "OK");
  const mdfe::TdispCollection& vouchers = Antt().valePed.disp;
  // One voucher comes from Fill and one from the corrected call, so index 1 is the retry. Its
  // value must be 1500, the number without the grouping point.
  ASSERT_EQ(vouchers.Count(), 2);
  EXPECT_EQ(vouchers[1].nCompra, "C-2");
  EXPECT_DOUBLE_EQ(vouchers[1].vValePed, 1500);
}

}  // namespace
}  // namespace tarvo::exports
