// Every filling export with a distinct value in each argument, so that a swapped pair shows.
#include <gtest/gtest.h>

#include "export/mdfe_fixture.h"

namespace tarvo::exports {
namespace {

// Each step fills the fixture's model through the exported calls and reads it back. Model() keeps
// what earlier calls left, so the steps build on one another: the refused call further down is
// checked against the environment that the first call set.
TEST_F(MDFeExportsTest, IdentificationRouteAndIssuer) {
  // Set to something other than the "teNormal" passed below. If the call began to store that
  // argument, the check on tpEmis would find teNormal instead of teContingencia.
  Model().Ide.tpEmis = teContingencia;
  ASSERT_EQ(Text(MDFe_Ide("TAHOMOLOGACAO", "teTranspCargaPropria", "58", "moAquaviario", "10/05/2024 14:30:15",
                          "teNormal", "peAvulsaFisco", "Host 2.1", "SP", "PR", "ttTAC", 35, 4, 1234, 5678)),
            "OK");
  // A reference into the model, not a copy. The checks after the later calls, down to the two
  // municipality lists, read through it what those calls changed.
  const mdfe::TIde& ide = Model().Ide;
  EXPECT_EQ(ide.tpAmb, taHomologacao) << "an identifier in capitals";
  EXPECT_EQ(ide.tpEmit, mdfe::teTranspCargaPropria);
  EXPECT_EQ(ide.modelo, "58");
  EXPECT_EQ(ide.modal, mdfe::moAquaviario);
  // The text is read day first: "10/05/2024" is 10 May, not 5 October. The day and the month are
  // both below 13, so a swapped order would still parse and only this comparison would show it.
  EXPECT_EQ(ide.dhEmi, DateTime::Encode(2024, 5, 10, 14, 30, 15));
  EXPECT_EQ(ide.tpEmis, teContingencia) << "xtpEmis is ignored";
  EXPECT_EQ(ide.procEmi, peAvulsaFisco);
  EXPECT_EQ(ide.verProc, "Host 2.1");
  EXPECT_EQ(ide.UFIni, "SP");
  EXPECT_EQ(ide.UFFim, "PR");
  EXPECT_EQ(ide.tpTransp, mdfe::ttTAC);
  EXPECT_EQ(ide.cUF, 35);
  EXPECT_EQ(ide.serie, 4);
  EXPECT_EQ(ide.nMDF, 1234);
  EXPECT_EQ(ide.cMDF, 5678);

  // The environment is named, not coded: "2" is no name and is refused; the empty text is production.
  EXPECT_EQ(Text(MDFe_Ide("2", "", "58", "", "10/05/2024", "", "", "", "", "", "", 0, 0, 0, 0)),
            "'2' não é um valor aceito em xtpAmb; valores aceitos: taProducao, taHomologacao.");
  // taHomologacao comes from the first call. The empty text gives taProducao, so a refused name
  // that fell back to the default would show here.
  EXPECT_EQ(Model().Ide.tpAmb, taHomologacao) << "the call that failed changed nothing";
  // A date without a time is accepted, and so are empty texts for the other named arguments. That
  // leaves the date as the cause of the failure expected two calls further on.
  ASSERT_EQ(Text(MDFe_Ide("", "", "58", "", "10/05/2024", "", "", "", "", "", "", 0, 0, 0, 0)), "OK");
  EXPECT_EQ(Model().Ide.tpAmb, taProducao);
  EXPECT_NE(Text(MDFe_Ide("taProducao", "", "58", "", "", "", "", "", "", "", "", 0, 0, 0, 0)), "OK")
      << "an empty emission date does not parse";

  // Each call appends an entry. Two go in so that the checks on index 1 prove that the second
  // follows the first and does not overwrite it.
  ASSERT_EQ(Text(MDFe_infMunCarrega(3550308, "SAO PAULO")), "OK");
  ASSERT_EQ(Text(MDFe_infMunCarrega(3509502, "CAMPINAS")), "OK");
  ASSERT_EQ(Text(MDFe_infPercurso("RJ")), "OK");
  ASSERT_EQ(ide.infMunCarrega.Count(), 2);
  EXPECT_EQ(ide.infMunCarrega[1].cMunCarrega, 3509502);
  EXPECT_EQ(ide.infMunCarrega[1].xMunCarrega, "CAMPINAS");
  EXPECT_EQ(ide.infPercurso[0].UFPer, "RJ");

  // \xC1 is the single byte for Á in the Windows Latin code page. A hex escape runs on through
  // every hex digit that follows, and it ends here because G is not one. A name going on with A to
  // F or a digit would need the literal split after the escape.
  ASSERT_EQ(Text(MDFe_Emit("11222333000181", "110042490114", "TRANSPORTES \xC1GUIA", "AGUIA", "RUA A", "10", "SALA 3",
                           "CENTRO", "SAO PAULO", "SP", "1133334444", "a@example.com", 3550308, 1001000)),
            "OK");
  const mdfe::Temit& emit = Model().emit;
  EXPECT_EQ(emit.CNPJCPF, "11222333000181");
  EXPECT_EQ(emit.IE, "110042490114");
  EXPECT_EQ(emit.xNome, "TRANSPORTES ÁGUIA") << "the host's code page becomes UTF-8";
  EXPECT_EQ(emit.xFant, "AGUIA");
  EXPECT_EQ(emit.enderEmit.xLgr, "RUA A");
  EXPECT_EQ(emit.enderEmit.nro, "10");
  EXPECT_EQ(emit.enderEmit.xCpl, "SALA 3");
  EXPECT_EQ(emit.enderEmit.xBairro, "CENTRO");
  EXPECT_EQ(emit.enderEmit.xMun, "SAO PAULO");
  EXPECT_EQ(emit.enderEmit.UF, "SP");
  EXPECT_EQ(emit.enderEmit.fone, "1133334444");
  EXPECT_EQ(emit.enderEmit.email, "a@example.com");
  EXPECT_EQ(emit.enderEmit.cMun, 3550308);
  // A postal code has eight digits, so 01001-000 loses its leading zero as an integer. Written
  // with that zero, the literal would be octal in C++.
  EXPECT_EQ(emit.enderEmit.CEP, 1001000);
}

// The road data hangs from one rodo: a single tractor, which the owner and driver calls fill in
// further, and a list of trailers, where the owner call has to pick an entry.
TEST_F(MDFeExportsTest, RoadModalVehiclesAndDrivers) {
  ASSERT_EQ(Text(MDFe_rodo("12345678", "123456789012")), "OK");
  const mdfe::Trodo& rodo = Model().rodo;
  EXPECT_EQ(rodo.RNTRC, "12345678");
  EXPECT_EQ(rodo.infANTT.RNTRC, "12345678") << "both layouts' places";
  EXPECT_EQ(rodo.CIOT, "123456789012");

  ASSERT_EQ(Text(MDFe_infContratante("44555666000181")), "OK");
  // These entries go to a list apart from rodo.CIOT, which MDFe_rodo set. The count of 2 below
  // shows that the number given to MDFe_rodo is not added to that list.
  ASSERT_EQ(Text(MDFe_CIOT("999888777666", "12345678909")), "OK");
  ASSERT_EQ(Text(MDFe_CIOT("111222333444", "98765432100")), "OK");
  EXPECT_EQ(rodo.infANTT.infContratante[0].CNPJCPF, "44555666000181");
  ASSERT_EQ(rodo.infANTT.infCIOT.Count(), 2);
  EXPECT_EQ(rodo.infANTT.infCIOT[1].CIOT, "111222333444");
  EXPECT_EQ(rodo.infANTT.infCIOT[1].CNPJCPF, "98765432100");

  ASSERT_EQ(Text(MDFe_veicTracao("T1", "ABC1D23", "12345678901", "trCavaloMecanico", "tcSider", "MG", 8000, 30000, 90)),
            "OK");
  const mdfe::TveicTracao& tractor = rodo.veicTracao;
  EXPECT_EQ(tractor.cInt, "T1");
  EXPECT_EQ(tractor.placa, "ABC1D23");
  EXPECT_EQ(tractor.RENAVAM, "12345678901");
  EXPECT_EQ(tractor.tpRod, trCavaloMecanico);
  EXPECT_EQ(tractor.tpCar, tcSider);
  EXPECT_EQ(tractor.UF, "MG");
  EXPECT_EQ(tractor.tara, 8000);
  EXPECT_EQ(tractor.capKG, 30000);
  EXPECT_EQ(tractor.capM3, 90);

  ASSERT_EQ(Text(MDFe_veicTracaoProp("77888999000181", "IE-P", "87654321", "tpTACIndependente", "GO", "DONO")), "OK");
  EXPECT_EQ(tractor.prop.CNPJCPF, "77888999000181");
  EXPECT_EQ(tractor.prop.IE, "IE-P");
  EXPECT_EQ(tractor.prop.RNTRC, "87654321");
  EXPECT_EQ(tractor.prop.tpProp, tpTACIndependente);
  EXPECT_EQ(tractor.prop.UF, "GO");
  EXPECT_EQ(tractor.prop.xNome, "DONO");

  ASSERT_EQ(Text(MDFe_condutor("JOSE", "12345678909")), "OK");
  EXPECT_EQ(tractor.condutor[0].xNome, "JOSE");
  EXPECT_EQ(tractor.condutor[0].CPF, "12345678909");

  // The owner of a trailer needs one; it goes to the last.
  EXPECT_NE(Text(MDFe_reboqueProp("1", "", "", "", "", "")), "OK");
  // Two trailers are needed to show which one receives the owner: index 1 must hold DONA, and the
  // name at index 0 must stay empty.
  ASSERT_EQ(Text(MDFe_veicReboque("R1", "XYZ9K87", "111", "tcAberta", "PR", 5000, 25000, 70)), "OK");
  ASSERT_EQ(Text(MDFe_veicReboque("R2", "QWE4R56", "222", "tcGraneleira", "SC", 5100, 26000, 71)), "OK");
  ASSERT_EQ(Text(MDFe_reboqueProp("12345678909", "ISENTO", "11223344", "tpOutros", "RS", "DONA")), "OK");
  ASSERT_EQ(rodo.veicReboque.Count(), 2);
  // Taken once both trailers are in the list. Nothing is appended while it is in use.
  const mdfe::TveicReboqueCollectionItem& trailer = rodo.veicReboque[1];
  EXPECT_EQ(trailer.cInt, "R2");
  EXPECT_EQ(trailer.placa, "QWE4R56");
  EXPECT_EQ(trailer.RENAVAM, "222");
  EXPECT_EQ(trailer.tpCar, tcGraneleira);
  EXPECT_EQ(trailer.UF, "SC");
  EXPECT_EQ(trailer.tara, 5100);
  EXPECT_EQ(trailer.capKG, 26000);
  EXPECT_EQ(trailer.capM3, 71);
  EXPECT_EQ(trailer.prop.CNPJCPF, "12345678909");
  EXPECT_EQ(trailer.prop.IE, "ISENTO");
  EXPECT_EQ(trailer.prop.RNTRC, "11223344");
  EXPECT_EQ(trailer.prop.tpProp, tpOutros);
  EXPECT_EQ(trailer.prop.UF, "RS");
  EXPECT_EQ(trailer.prop.xNome, "DONA");
  EXPECT_EQ(rodo.veicReboque[0].prop.xNome, "");
}

// The order of calls matters here. MDFe_ValePed opens the group, MDFe_Disp adds a voucher to it,
// and the component, instalment and bank calls fill in the payment that MDFe_InfPag has just
// added.
TEST_F(MDFeExportsTest, TollVouchersAndPayments) {
  mdfe::TinfANTT& antt = Model().rodo.infANTT;
  // These exports take short codes where MDFe_Ide takes identifiers: "02" becomes tcVeicCom2Eixos,
  // and "01" in the voucher below becomes tvpTAG.
  ASSERT_EQ(Text(MDFe_ValePed("02")), "OK");
  EXPECT_EQ(antt.valePed.categCombVeic, mdfe::tcVeicCom2Eixos);
  ASSERT_EQ(Text(MDFe_Disp("11222333000181", "12345678909", "C-77", "01", "45,67")), "OK");
  const mdfe::TdispCollectionItem& voucher = antt.valePed.disp[0];
  EXPECT_EQ(voucher.CNPJForn, "11222333000181");
  EXPECT_EQ(voucher.CNPJPg, "12345678909");
  EXPECT_EQ(voucher.nCompra, "C-77");
  EXPECT_EQ(voucher.tpValePed, mdfe::tvpTAG);
  EXPECT_DOUBLE_EQ(voucher.vValePed, 45.67) << "the regional decimal comma";

  // The refused component has type "01" and the accepted one "02". Comp[0] is later expected to be
  // tcImpostos, from "02", so the refused one must not be kept and attached to the payment that
  // follows.
  EXPECT_NE(Text(MDFe_Comp("01", "1", "")), "OK") << "a component needs a payment";
  ASSERT_EQ(Text(MDFe_InfPag("PAGADOR", "44555666000181", "EX-1", "1500,5", "1", "1", "300,25")), "OK");
  ASSERT_EQ(Text(MDFe_Comp("02", "120,125", "FRETE")), "OK");
  ASSERT_EQ(Text(MDFe_InfPrazo("3", "20/06/2024 10:00:00", "400,4")), "OK");
  ASSERT_EQ(Text(MDFe_InfBanc("77888999000181", "chave@pix", "001", "1234")), "OK");
  const mdfe::TinfPagCollectionItem& payment = antt.infPag[0];
  EXPECT_EQ(payment.xNome, "PAGADOR");
  EXPECT_EQ(payment.CNPJCPF, "44555666000181");
  EXPECT_EQ(payment.idEstrangeiro, "EX-1");
  EXPECT_DOUBLE_EQ(payment.vContrato, 1500.5);
  EXPECT_EQ(payment.indAltoDesemp, tiSim);
  EXPECT_EQ(payment.indPag, mdfe::ipPrazo);
  EXPECT_DOUBLE_EQ(payment.vAdiant, 300.25);
  EXPECT_EQ(payment.Comp[0].tpComp, mdfe::tcImpostos);
  EXPECT_DOUBLE_EQ(payment.Comp[0].vComp, 120.125);
  EXPECT_EQ(payment.Comp[0].xComp, "FRETE");
  EXPECT_EQ(payment.infPrazo[0].nParcela, 3);
  EXPECT_EQ(payment.infPrazo[0].dVenc, DateTime::Encode(2024, 6, 20, 0, 0, 0)) << "the date only";
  EXPECT_DOUBLE_EQ(payment.infPrazo[0].vParcela, 400.4);
  EXPECT_EQ(payment.infBanc.CNPJIPEF, "77888999000181");
  EXPECT_EQ(payment.infBanc.PIX, "chave@pix");
  EXPECT_EQ(payment.infBanc.codBanco, "001");
  EXPECT_EQ(payment.infBanc.codAgencia, "1234");

  // A number that does not parse fails the call, which adds no payment.
  EXPECT_NE(Text(MDFe_InfPag("OUTRO", "1", "", "abc", "", "0", "0")), "OK");
  ASSERT_EQ(antt.infPag.Count(), 1);

  // Starting again empties both lists; an empty category keeps the one before.
  ASSERT_EQ(Text(MDFe_ValePed("")), "OK");
  // The clearing removed the entries that voucher and payment refer to, so neither may be read
  // from here on. Payments go along with the vouchers: a host that calls MDFe_ValePed after
  // MDFe_InfPag loses the payments it had added.
  EXPECT_EQ(antt.valePed.disp.Count(), 0);
  EXPECT_EQ(antt.infPag.Count(), 0);
  EXPECT_EQ(antt.valePed.categCombVeic, mdfe::tcVeicCom2Eixos);
}

// Documents carry no municipality argument. Each goes to the municipality added last, so a host
// must add all the documents of one before it starts the next.
TEST_F(MDFeExportsTest, DocumentsByUnloadingMunicipality) {
  EXPECT_NE(Text(MDFe_infCTe("35240511222333000181570010000001231123456707", "", "")), "OK")
      << "a document needs a municipality";
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  ASSERT_EQ(Text(MDFe_infMunDescarga(4113700, "LONDRINA")), "OK");
  ASSERT_EQ(Text(MDFe_infCTe("35240511222333000181570010000001231123456707", "SEG-CTE", "1")), "OK");
  ASSERT_EQ(Text(MDFe_infCT("321", "05/05/2024 08:00:00", 2, 3, 987.65)), "OK");
  ASSERT_EQ(Text(MDFe_infNFe("35240544555666000181550010000045671234567814", "SEG-NFE", "1")), "OK");
  ASSERT_EQ(Text(MDFe_infNF("44555666000181", "06/05/2024 09:10:11", "4567", "89", "7", "MT", 12345678)), "OK");
  const mdfe::TinfDoc& doc = Model().infDoc;
  // CURITIBA was added first and LONDRINA before any document was accepted, so the first entry
  // stays empty. This also shows that the refused call left no document behind to be attached
  // later.
  EXPECT_EQ(doc.infMunDescarga[0].infCTe.Count(), 0);
  const mdfe::TinfMunDescargaCollectionItem& mun = doc.infMunDescarga[1];
  EXPECT_EQ(mun.cMunDescarga, 4113700);
  EXPECT_EQ(mun.xMunDescarga, "LONDRINA");
  EXPECT_EQ(mun.infCTe[0].chCTe, "35240511222333000181570010000001231123456707");
  EXPECT_EQ(mun.infCTe[0].SegCodBarra, "SEG-CTE");
  EXPECT_EQ(mun.infCTe[0].indReentrega, "1");
  EXPECT_EQ(mun.infCT[0].nCT, "321");
  // The time 08:00:00 is dropped here, while MDFe_infNF below keeps its 09:10:11.
  EXPECT_EQ(mun.infCT[0].dEmi, DateTime::Encode(2024, 5, 5, 0, 0, 0));
  EXPECT_EQ(mun.infCT[0].serie, 2);
  EXPECT_EQ(mun.infCT[0].subser, 3);
  EXPECT_DOUBLE_EQ(mun.infCT[0].vCarga, 987.65);
  EXPECT_EQ(mun.infNFe[0].chNFe, "35240544555666000181550010000045671234567814");
  EXPECT_EQ(mun.infNFe[0].SegCodBarra, "SEG-NFE");
  EXPECT_EQ(mun.infNFe[0].indReentrega, "1");
  const mdfe::TinfNFCollectionItem& nf = mun.infNF[0];
  EXPECT_EQ(nf.CNPJ, "44555666000181");
  EXPECT_EQ(nf.dEmi, DateTime::Encode(2024, 5, 6, 9, 10, 11));
  EXPECT_EQ(nf.nNF, 4567);
  EXPECT_EQ(nf.PIN, 89);
  EXPECT_EQ(nf.serie, 7);
  EXPECT_EQ(nf.UF, "MT");
  // MDFe_infNF takes the value as an integer of ten-thousandths: 12345678 / 10000 = 1234.5678.
  // MDFe_infCT takes its value as a plain double, 987.65, so the two must not be filled alike.
  EXPECT_DOUBLE_EQ(nf.vNF, 1234.5678);

  // A letter in the number fails the call, which adds nothing.
  EXPECT_NE(Text(MDFe_infNF("77888999000181", "07/05/2024", "45A", "1", "1", "SP", 0)), "OK");
  // "45A" must be refused as a whole. A parser that stopped at the letter would have added a
  // second entry with number 45.
  ASSERT_EQ(mun.infNF.Count(), 1);
}

TEST_F(MDFeExportsTest, InsuranceProductTotalsAndAdditionalInformation) {
  ASSERT_EQ(Text(MDFe_infSeg("rsTomadorServico", "SEGURADORA", "AP-1", "44555666000181", "AV-9")), "OK");
  ASSERT_EQ(Text(MDFe_infSeg("rsRemetente", "OUTRA", "AP-2", "77888999000181", "")), "OK");
  const mdfe::TSegCollection& seg = Model().seg;
  EXPECT_EQ(seg[0].respSeg, mdfe::rsTomadorServico);
  EXPECT_EQ(seg[0].xSeg, "SEGURADORA");
  EXPECT_EQ(seg[0].nApol, "AP-1");
  // With rsTomadorServico the one number passed fills both CNPJCPF and CNPJ. With the issuer
  // responsible, as in the second entry, it goes to CNPJ alone.
  EXPECT_EQ(seg[0].CNPJCPF, "44555666000181");
  EXPECT_EQ(seg[0].CNPJ, "44555666000181");
  ASSERT_EQ(seg[0].aver.Count(), 1);
  EXPECT_EQ(seg[0].aver[0].nAver, "AV-9");
  EXPECT_EQ(seg[1].respSeg, mdfe::rsEmitente) << "hosts name the issuer as the sender";
  EXPECT_EQ(seg[1].CNPJ, "77888999000181");
  EXPECT_EQ(seg[1].CNPJCPF, "") << "the insurer's number is not written as the issuer's";
  EXPECT_EQ(seg[1].aver.Count(), 0) << "no endorsement without its number";

  ASSERT_EQ(Text(MDFe_ProdPred("05", "SOJA", "7891234567895", "12019000", "80010000", "87020000")), "OK");
  const mdfe::TprodPred& product = Model().prodPred;
  EXPECT_EQ(product.tpCarga, mdfe::tcCargaGeral);
  EXPECT_EQ(product.xProd, "SOJA");
  EXPECT_EQ(product.cEAN, "7891234567895");
  EXPECT_EQ(product.NCM, "12019000");
  EXPECT_EQ(product.infLocalCarrega.CEP, 80010000);
  EXPECT_EQ(product.infLocalDescarrega.CEP, 87020000);
  ASSERT_EQ(Text(MDFe_ProdPred("01", "MILHO", "", "", "", "")), "OK");
  EXPECT_EQ(product.infLocalCarrega.CEP, 80010000) << "an empty postal code keeps the one before";

  // The five counts all differ, so a shifted argument shows. The fourth, 4, is the one that must
  // not arrive: qNF stays 0.
  ASSERT_EQ(Text(MDFe_tot(1, 2, 3, 4, 5, "uTON", 1234500, 98765)), "OK");
  const mdfe::Ttot& tot = Model().tot;
  EXPECT_EQ(tot.qCTe, 1);
  EXPECT_EQ(tot.qCT, 2);
  EXPECT_EQ(tot.qNFe, 3);
  EXPECT_EQ(tot.qNF, 0) << "xqNF is ignored";
  EXPECT_EQ(tot.qMDFe, 5);
  EXPECT_EQ(tot.cUnid, uTON);
  // Both totals arrive as integers of ten-thousandths: 1234500 / 10000 = 123.45 and 98765 / 10000
  // = 9.8765.
  EXPECT_DOUBLE_EQ(tot.vCarga, 123.45);
  EXPECT_DOUBLE_EQ(tot.qCarga, 9.8765);

  ASSERT_EQ(Text(MDFe_infAdic("AO FISCO", "AO CONTRIBUINTE")), "OK");
  EXPECT_EQ(Model().infAdic.infAdFisco, "AO FISCO");
  EXPECT_EQ(Model().infAdic.infCpl, "AO CONTRIBUINTE");
}

}  // namespace
}  // namespace tarvo::exports
