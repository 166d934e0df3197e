/*
 * Calls the CT-e exports for cargo, insurance, listed documents, previous documents and
 * substitution, then reads the model they fill. Each export answers a text, either a success word
 * or an error message, and stores its values in the one current CT-e that Model() returns. Order
 * carries meaning: a unit or a seal names no parent, so it attaches to the document or unit added
 * last. The tests therefore check item counts as well as values, because a misplaced call shows up
 * as an extra blank parent.
 */
#include <gtest/gtest.h>

#include "export/export_fixture.h"

namespace tarvo::exports {
namespace {

using CTeCargoTest = CTeExportsTest;

TEST_F(CTeCargoTest, CargoInsuranceAndInvoices) {
  ASSERT_EQ(Text(CTe_infCarga("PRODUTO", "OUTRA", 123400)), "OK");
  // This is a reference into the live model, so the results of later calls show through it without
  // fetching it again.
  const cte::TInfCTeNorm& norm = Model().infCTeNorm;
  EXPECT_EQ(norm.infCarga.proPred, "PRODUTO");
  EXPECT_EQ(norm.infCarga.xOutCat, "OUTRA");
  // Integer amounts arrive already scaled by four decimals: 123400 stands for 12.34 and is stored
  // unchanged, as are the quantity 10 (0.0010) and the insured 55 (0.0055) below.
  EXPECT_EQ(norm.infCarga.vCarga->ToScaled(), 123400);
  CTe_infCargaInfQ("uKG", "PESO", 10);
  EXPECT_NE(Text(CTe_infCargaInfQ("quilos", "VOLUME", 20)), "OK") << "an unknown unit is refused";
  ASSERT_EQ(Text(CTe_infCargaInfQ("", "VOLUME", 20)), "OK");
  // Three quantities were sent and two are stored: the refused unit left no half-filled item
  // behind.
  ASSERT_EQ(norm.infCarga.infQ.Count(), 2);
  EXPECT_EQ(norm.infCarga.infQ.Items(0).cUnid, uKG);
  EXPECT_EQ(norm.infCarga.infQ.Items(0).tpMed, "PESO");
  EXPECT_EQ(norm.infCarga.infQ.Items(0).qCarga.ToScaled(), 10);
  EXPECT_EQ(norm.infCarga.infQ.Items(1).cUnid, uM3) << "an empty unit is the first";

  ASSERT_EQ(Text(CTe_infSeg("rsTomadorServico", "SEGURADORA", "APOLICE", "AVERBACAO", 55)), "OK");
  ASSERT_EQ(norm.seg.Count(), 1);
  EXPECT_EQ(norm.seg.Items(0).respSeg, cte::rsTomadorServico);
  EXPECT_EQ(norm.seg.Items(0).xSeg, "SEGURADORA");
  EXPECT_EQ(norm.seg.Items(0).nApol, "APOLICE");
  EXPECT_EQ(norm.seg.Items(0).nAver, "AVERBACAO");
  EXPECT_EQ(norm.seg.Items(0).vCarga.ToScaled(), 55);

  ASSERT_EQ(Text(CTe_InfNF("ROMA1", "PED2", "SER3", "DOC4", "05/06/2025", "PIN6", "moNF011AAvulsa", 1.5, 2.25, 3.125,
                           4.0001, 5.5, 6.75, 7.00005, 5102)),
            "OK");
  const cte::TInfNFCollectionItem& nf = norm.infDoc.infNF.Items(0);
  EXPECT_EQ(nf.nRoma, "ROMA1");
  EXPECT_EQ(nf.nPed, "PED2");
  EXPECT_EQ(nf.serie, "SER3");
  EXPECT_EQ(nf.nDoc, "DOC4");
  // The day comes first in the text: 05/06/2025 is 5 June, not 6 May.
  EXPECT_EQ(nf.dEmi, DateTime::Encode(2025, 6, 5));
  EXPECT_EQ(nf.PIN, "PIN6");
  // These amounts arrive as floating point numbers and are scaled on the way in, unlike the
  // integers above: 1.5 x 10000 gives 15000. Seven different values make a swap of two arguments
  // visible.
  EXPECT_EQ(nf.vBC.ToScaled(), 15000);
  EXPECT_EQ(nf.vICMS.ToScaled(), 22500);
  EXPECT_EQ(nf.vBCST.ToScaled(), 31250);
  EXPECT_EQ(nf.vST.ToScaled(), 40001);
  EXPECT_EQ(nf.vProd.ToScaled(), 55000);
  EXPECT_EQ(nf.vNF.ToScaled(), 67500);
  // 7.00005 x 10000 is 70000.5, halfway between 70000 and 70001; rounding halves up would store
  // 70001.
  EXPECT_EQ(nf.nPeso.ToScaled(), 70000) << "a tie goes to the even neighbour";
  EXPECT_EQ(nf.nCFOP, 5102);

  // The date is required: the call fails and adds nothing.
  EXPECT_EQ(Text(CTe_InfNF("R", "P", "S", "D", "", "PIN", "", 1, 1, 1, 1, 1, 1, 1, 1)),
            "xdEmi: '' is not a valid date and time");
  ASSERT_EQ(norm.infDoc.infNF.Count(), 1);

  ASSERT_EQ(Text(CTe_InfNFe("CHAVE", "PIN")), "OK");
  EXPECT_EQ(norm.infDoc.infNFe.Items(0).chave, "CHAVE");
  EXPECT_EQ(norm.infDoc.infNFe.Items(0).PIN, "PIN");

  ASSERT_EQ(Text(CTe_InfOutros("tdOutros", "DESC", "NDOC", "", "", 77)), "OK");
  ASSERT_EQ(Text(CTe_InfOutros("tdDeclaracao", "D2", "N2", "01/02/2025", "03/04/2025 10:00:00", 88)), "OK");
  const cte::TInfOutrosCollectionItem& first = norm.infDoc.infOutros.Items(0);
  EXPECT_EQ(first.tpDoc, cte::tdOutros);
  EXPECT_EQ(first.descOutros, "DESC");
  EXPECT_EQ(first.nDoc, "NDOC");
  // Both dates are optional for this kind of document: an empty text leaves the default DateTime,
  // where CTe_InfNF refuses the call.
  EXPECT_EQ(first.dEmi, DateTime());
  EXPECT_EQ(first.dPrev, DateTime());
  EXPECT_EQ(first.vDocFisc.ToScaled(), 77);
  EXPECT_EQ(norm.infDoc.infOutros.Items(1).dEmi, DateTime::Encode(2025, 2, 1));
  // The time of day survives here: 10:00:00 is stored as hour 10.
  EXPECT_EQ(norm.infDoc.infOutros.Items(1).dPrev, DateTime::Encode(2025, 4, 3, 10));
}

TEST_F(CTeCargoTest, UnitsAndSealsAttachToTheLastDocumentAndUnit) {
  // Nothing is listed yet, so this one call has to create the whole chain above the seal: an
  // invoice, a transport unit in it, then the seal.
  ASSERT_EQ(Text(CTe_infUnidTranspLacre("L0")), "OK");
  const cte::TInfDoc& docs = Model().infCTeNorm.infDoc;
  ASSERT_EQ(docs.infNF.Count(), 1) << "a parent is created only where there is none";
  CTe_InfNF("", "", "", "NF", "01/01/2025", "", "", 0, 0, 0, 0, 0, 0, 0, 0);
  // Two invoices exist now, and the unit must land on the second. The share is scaled too, but the
  // model keeps it as a double: 15000 becomes 1.5.
  ASSERT_EQ(Text(CTe_infUnidTransp("PLACA", "utRodoReboque", 15000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspLacre("L1")), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspLacre("L2")), "OK");
  // This cargo unit belongs inside the last transport unit, while the one added by
  // CTe_infUnidCarga below hangs directly on the invoice. Each level has its own seal export, so
  // L3 and L4 must end up in different places.
  ASSERT_EQ(Text(CTe_infUnidTranspUnidadeCarga("CONT", "ucPallet", 25000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspUnidadeCargaLacre("L3")), "OK");
  ASSERT_EQ(Text(CTe_infUnidCarga("SOLTA", "ucContainer", 5000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidCargaLacre("L4")), "OK");

  ASSERT_EQ(docs.infNF.Count(), 2);
  EXPECT_EQ(docs.infNF.Items(0).infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre, "L0");
  const cte::TInfNFCollectionItem& nf = docs.infNF.Items(1);
  EXPECT_EQ(nf.nDoc, "NF") << "the invoice added by CTe_InfNF is kept";
  ASSERT_EQ(nf.infUnidTransp.Count(), 1);
  const cte::TinfUnidTranspCollectionItem& transport = nf.infUnidTransp.Items(0);
  EXPECT_EQ(transport.idUnidTransp, "PLACA");
  EXPECT_EQ(transport.tpUnidTransp, utRodoReboque);
  EXPECT_DOUBLE_EQ(transport.qtdRat, 1.5);
  // L1 and L2 share one unit: a seal adds to the last transport unit and does not open another. L0
  // stays on the first invoice.
  ASSERT_EQ(transport.lacUnidTransp.Count(), 2);
  EXPECT_EQ(transport.lacUnidTransp.Items(1).nLacre, "L2");
  ASSERT_EQ(transport.infUnidCarga.Count(), 1);
  EXPECT_EQ(transport.infUnidCarga.Items(0).idUnidCarga, "CONT");
  EXPECT_EQ(transport.infUnidCarga.Items(0).tpUnidCarga, ucPallet);
  EXPECT_DOUBLE_EQ(transport.infUnidCarga.Items(0).qtdRat, 2.5);
  EXPECT_EQ(transport.infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "L3");
  ASSERT_EQ(nf.infUnidCarga.Count(), 1);
  EXPECT_EQ(nf.infUnidCarga.Items(0).idUnidCarga, "SOLTA");
  EXPECT_DOUBLE_EQ(nf.infUnidCarga.Items(0).qtdRat, 0.5);
  EXPECT_EQ(nf.infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "L4");

  // The other documents take the type before the identifier.
  CTe_InfOutros("tdOutros", "", "OUTRO", "", "", 0);
  // Paper invoices are listed as well, yet these exports choose the other document, since one of
  // their own kind exists. The fallback to another kind is for when there is none.
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTransp("utRodoTracao", "CAVALO", 10000)), "OK");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTranspLacre("M1")), "OK");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTranspInfUnidCarga("ucPallet", "BAU", 20000)), "OK");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTranspInfUnidCargaLacre("M2")), "OK");
  ASSERT_EQ(docs.infOutros.Count(), 1);
  const cte::TinfUnidTranspCollectionItem& other = docs.infOutros.Items(0).infUnidTransp.Items(0);
  // A count of one shows that the seal and cargo unit calls reused CAVALO instead of creating a
  // transport unit of their own.
  EXPECT_EQ(docs.infOutros.Items(0).infUnidTransp.Count(), 1);
  EXPECT_EQ(other.idUnidTransp, "CAVALO");
  EXPECT_EQ(other.tpUnidTransp, utRodoTracao);
  EXPECT_DOUBLE_EQ(other.qtdRat, 1.0);
  EXPECT_EQ(other.lacUnidTransp.Items(0).nLacre, "M1");
  EXPECT_EQ(other.infUnidCarga.Items(0).idUnidCarga, "BAU");
  EXPECT_EQ(other.infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "M2");
}

TEST_F(CTeCargoTest, UnitsAndSealsOfACTeThatListsNFeOnlyGoToItsLastNFe) {
  CTe_InfNFe("CHAVE1", "");
  CTe_InfNFe("CHAVE2", "");
  // These are the same exports that filled a paper invoice in the previous test. With no paper
  // invoice listed they turn to the NF-e list, and there again to the last entry, CHAVE2.
  ASSERT_EQ(Text(CTe_infUnidTransp("PLACA", "utRodoTracao", 10000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspLacre("L1")), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspUnidadeCarga("CONT", "ucContainer", 10000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspUnidadeCargaLacre("L2")), "OK");
  ASSERT_EQ(Text(CTe_infUnidCarga("SOLTA", "ucPallet", 5000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidCargaLacre("L3")), "OK");
  const cte::TInfDoc& docs = Model().infCTeNorm.infDoc;
  EXPECT_EQ(docs.infNF.Count(), 0) << "no blank paper invoice";
  EXPECT_EQ(docs.infNFe.Items(0).infUnidTransp.Count(), 0);
  const cte::TInfNFeCollectionItem& nfe = docs.infNFe.Items(1);
  ASSERT_EQ(nfe.infUnidTransp.Count(), 1);
  EXPECT_EQ(nfe.infUnidTransp.Items(0).idUnidTransp, "PLACA");
  EXPECT_EQ(nfe.infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre, "L1");
  EXPECT_EQ(nfe.infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "L2");
  // The loose cargo unit is counted apart from CONT, which sits inside the transport unit.
  ASSERT_EQ(nfe.infUnidCarga.Count(), 1);
  EXPECT_EQ(nfe.infUnidCarga.Items(0).idUnidCarga, "SOLTA");
  EXPECT_EQ(nfe.infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "L3");
}

// The layout lets a CT-e list one kind of document: the unit exports of the other kind attach to what it lists rather
// than add a blank document of their own kind beside it.
TEST_F(CTeCargoTest, UnitsAndSealsOfTheOtherKindGoToTheDocumentsTheCTeLists) {
  const cte::TInfDoc& docs = Model().infCTeNorm.infDoc;
  CTe_InfOutros("tdOutros", "DECLARACAO", "D1", "", "", 0);
  CTe_InfOutros("tdOutros", "DECLARACAO", "D2", "", "", 0);
  // Two other documents are listed so that the result also shows which one is picked: the last,
  // D2, at index 1.
  ASSERT_EQ(Text(CTe_infUnidTransp("PLACA", "utRodoTracao", 10000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspLacre("L1")), "OK");
  ASSERT_EQ(Text(CTe_infUnidCarga("SOLTA", "ucPallet", 5000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidCargaLacre("L2")), "OK");
  EXPECT_EQ(docs.infNF.Count(), 0) << "no blank paper invoice beside the other documents";
  const cte::TInfOutrosCollectionItem& other = docs.infOutros.Items(1);
  ASSERT_EQ(other.infUnidTransp.Count(), 1);
  EXPECT_EQ(other.infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre, "L1");
  ASSERT_EQ(other.infUnidCarga.Count(), 1);
  EXPECT_EQ(other.infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "L2");

  // Clearing and starting a new CT-e gives the reverse case an empty document list; otherwise D1
  // and D2 would still take the units.
  CTe_Limpar();
  CTe_NovoCTe();
  // The model is fetched again for the new CT-e, and the reference bound before the restart is not
  // used past this point.
  const cte::TInfDoc& invoices = Model().infCTeNorm.infDoc;
  CTe_InfNFe("CHAVE1", "");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTransp("utRodoTracao", "CAVALO", 10000)), "OK");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTranspLacre("M1")), "OK");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTranspInfUnidCarga("ucPallet", "BAU", 20000)), "OK");
  ASSERT_EQ(Text(CTe_InfOutrosInfUnidTranspInfUnidCargaLacre("M2")), "OK");
  EXPECT_EQ(invoices.infOutros.Count(), 0) << "no blank other document beside the NF-e";
  const cte::TInfNFeCollectionItem& nfe = invoices.infNFe.Items(0);
  ASSERT_EQ(nfe.infUnidTransp.Count(), 1);
  EXPECT_EQ(nfe.infUnidTransp.Items(0).idUnidTransp, "CAVALO");
  EXPECT_EQ(nfe.infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre, "M1");
  EXPECT_EQ(nfe.infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "M2");
}

TEST_F(CTeCargoTest, PreviousDocumentsShareTheIssuersGroupOfTheirKind) {
  // A previous document needs an issuer to belong to. Unlike the seal exports, which create
  // missing parents, this one refuses and names the call that has to come first.
  EXPECT_EQ(Text(CTe_DocAntIdDocAntElet("CHAVE")),
            "Nenhum emitente de documentos anteriores: chame CTe_DocAntEmi primeiro.");
  // This family answers "Ok", not "OK", and a host that compares the text exactly depends on the
  // difference.
  EXPECT_EQ(Text(CTe_DocAntEmi("CNPJ", "CPF", "IE", "MG", "NOME")), "Ok");
  const cte::TEmiDocAntCollectionItem& issuer = Model().infCTeNorm.docAnt.emiDocAnt.Items(0);
  // Both numbers share one field, and the CPF wins when both are given. The last call of this test
  // passes an empty CPF, and there the CNPJ is stored.
  EXPECT_EQ(issuer.CNPJCPF, "CPF");
  EXPECT_EQ(issuer.IE, "IE");
  EXPECT_EQ(issuer.UF, "MG");
  EXPECT_EQ(issuer.xNome, "NOME");
  // Paper and electronic documents alternate on purpose: a group opened at each change of kind
  // would give four groups instead of two.
  EXPECT_EQ(Text(CTe_DocAntIdDocAntPap("07", "S1", "SUB1", "N1", "02/03/2025 10:11:12")), "Ok");
  EXPECT_EQ(Text(CTe_DocAntIdDocAntElet("CHAVE1")), "Ok");
  EXPECT_EQ(Text(CTe_DocAntIdDocAntPap("", "S2", "SUB2", "N2", "04/03/2025")), "Ok");
  EXPECT_EQ(Text(CTe_DocAntIdDocAntElet("CHAVE2")), "Ok");
  ASSERT_EQ(issuer.idDocAnt.Count(), 2) << "one paper and one electronic group";
  // Groups keep the order in which their kinds first appeared, so paper is at index 0 and
  // electronic at index 1.
  const cte::TIdDocAntPapCollection& papers = issuer.idDocAnt.Items(0).idDocAntPap;
  ASSERT_EQ(papers.Count(), 2);
  EXPECT_EQ(papers.Items(0).tpDoc, cte::daATRE);
  EXPECT_EQ(papers.Items(0).serie, "S1");
  EXPECT_EQ(papers.Items(0).subser, "SUB1");
  EXPECT_EQ(papers.Items(0).nDoc, "N1");
  EXPECT_EQ(papers.Items(0).dEmi, DateTime::Encode(2025, 3, 2)) << "date only";
  // An empty type code falls back to daCTRC and does not fail the call, whereas "07" above gave
  // daATRE.
  EXPECT_EQ(papers.Items(1).tpDoc, cte::daCTRC);
  const cte::TIdDocAntEleCollection& keys = issuer.idDocAnt.Items(1).idDocAntEle;
  ASSERT_EQ(keys.Count(), 2);
  EXPECT_EQ(keys.Items(1).chCTe, "CHAVE2");
  EXPECT_EQ(Text(CTe_DocAntEmi("CNPJ", "", "", "", "")), "Ok");
  EXPECT_EQ(Model().infCTeNorm.docAnt.emiDocAnt.Items(1).CNPJCPF, "CNPJ");
}

TEST_F(CTeCargoTest, ComplementSubstitutionAndAnnulment) {
  ASSERT_EQ(Text(CTe_InfCTeComp("CHAVE1")), "OK");
  ASSERT_EQ(Text(CTe_InfCTeComp("CHAVE2")), "OK");
  // The second call replaces the first key in both places that hold it, the single field here and
  // the list below.
  EXPECT_EQ(Model().infCteComp.chave, "CHAVE2");
  ASSERT_EQ(Model().infCteComp10.Count(), 1) << "the layout writes one complemented CT-e from this list";
  EXPECT_EQ(Model().infCteComp10.Items(0).chCTe, "CHAVE2");

  ASSERT_EQ(
      Text(CTe_infCTeSub("CH1", "ANU2", "NFE3", "CNPJ4", "MOD5", "12,34", "05/06/2025 07:08:09", "CTE8", 9, 10, 11, 1)),
      "OK");
  const cte::TInfCteSub& sub = Model().infCTeNorm.infCteSub;
  EXPECT_EQ(sub.chCte, "CH1");
  EXPECT_EQ(sub.refCteAnu, "ANU2");
  EXPECT_EQ(sub.tomaICMS.refNFe, "NFE3");
  EXPECT_EQ(sub.tomaICMS.refNF.CNPJCPF, "CNPJ4");
  EXPECT_EQ(sub.tomaICMS.refNF.modelo, "MOD5");
  // The value is a text with a decimal comma: "12,34" becomes 12.34, or 123400 scaled.
  EXPECT_EQ(sub.tomaICMS.refNF.valor.ToScaled(), 123400);
  EXPECT_EQ(sub.tomaICMS.refNF.dEmi, DateTime::Encode(2025, 6, 5, 7, 8, 9));
  EXPECT_EQ(sub.tomaICMS.refCte, "CTE8");
  EXPECT_EQ(sub.tomaICMS.refNF.nro, 9);
  EXPECT_EQ(sub.tomaICMS.refNF.serie, 10);
  EXPECT_EQ(sub.tomaICMS.refNF.subserie, 11);
  EXPECT_EQ(sub.indAlteraToma, tiSim);
  // Only 1 among the tested codes means yes; 0 and 2 both give no. The loop starts after a yes, so
  // the no must be written, not left over.
  for (int code : {0, 2}) {
    ASSERT_EQ(Text(CTe_infCTeSub("", "", "", "", "", "0", "01/01/2025", "", 0, 0, 0, code)), "OK");
    EXPECT_EQ(sub.indAlteraToma, tiNao) << code;
    EXPECT_EQ(sub.tomaICMS.refNF.CNPJCPF, "CNPJ4") << "an empty CNPJ keeps the one before";
  }
  EXPECT_EQ(Text(CTe_infCTeSub("NOVA", "", "", "", "", "", "01/01/2025", "", 0, 0, 0, 0)),
            "xvalor: '' is not a valid floating point value");
  // The empty key comes from the loop's calls, which do overwrite it, unlike the CNPJ. Finding
  // NOVA here would mean that fields were written before the value was converted.
  EXPECT_EQ(sub.chCte, "") << "a call that fails changes nothing";

  ASSERT_EQ(Text(CTe_infCTeAnu("ANULADA", "")), "OK");
  EXPECT_EQ(Model().infCteAnu.chCTe, "ANULADA");
  // The annulment date may be empty. When given, as in the next call, its time of day is dropped,
  // while the substitution above keeps 07:08:09.
  EXPECT_EQ(Model().infCteAnu.dEmi, DateTime());
  ASSERT_EQ(Text(CTe_infCTeAnu("ANULADA", "07/08/2025 10:00:00")), "OK");
  EXPECT_EQ(Model().infCteAnu.dEmi, DateTime::Encode(2025, 8, 7));
}

}  // namespace
}  // namespace tarvo::exports
