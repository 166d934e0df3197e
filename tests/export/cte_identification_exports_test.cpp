// Every argument carries a value of its own, so that a swapped pair shows.
#include <gtest/gtest.h>

#include "export/export_fixture.h"
#include "foundation/values/date_text.h"

namespace tarvo::exports {
namespace {

using CTeIdentificationTest = CTeExportsTest;

// The call gives CTe_Ide ten numbers, the last being tpAmb 2 and modelo 67, and then the texts.
// The expectations follow the fields rather than the argument order. The second half calls the
// export again, once with a date that fails and once with one that parses, so the first call's
// values serve as the baseline.
TEST_F(CTeIdentificationTest, IdeReachesEveryField) {
  ASSERT_EQ(Text(CTe_Ide(35, 1234, 5353, 4, 567, 3550308, 3304557, 4106902, 2, 67, "PRESTACAO", "fpAPagar",
                         "03/01/2025 09:05:07", "tiSimplificado", "teContingencia", "tcComplemento", "SAO PAULO", "SP",
                         "mdAereo", "RIO DE JANEIRO", "RJ", "CURITIBA", "PR", "ignorado", "inIsento", "tsRedespacho")),
            "OK");
  // This is a reference, not a copy, so the checks after the later calls read the model as those
  // calls left it.
  const cte::TIde& ide = Model().ide;
  EXPECT_EQ(ide.cUF, 35);
  EXPECT_EQ(ide.cCT, 1234);
  EXPECT_EQ(ide.CFOP, 5353);
  EXPECT_EQ(ide.serie, 4);
  EXPECT_EQ(ide.nCT, 567);
  EXPECT_EQ(ide.cMunEnv, 3550308);
  EXPECT_EQ(ide.cMunIni, 3304557);
  EXPECT_EQ(ide.cMunFim, 4106902);
  // The numeric argument 2 arrives as an enum value, while the other enum fields are chosen by the
  // text of their name.
  EXPECT_EQ(ide.tpAmb, taHomologacao);
  EXPECT_EQ(ide.modelo, 67);
  EXPECT_EQ(ide.natOp, "PRESTACAO");
  EXPECT_EQ(ide.forPag, cte::fpAPagar);
  // The text is read day first: "03/01/2025" must be 3 January. A month-first reading would give 1
  // March and fail here.
  EXPECT_EQ(ide.dhEmi, DateTime::Encode(2025, 1, 3, 9, 5, 7));
  EXPECT_EQ(ide.tpImp, tiSimplificado);
  EXPECT_EQ(ide.tpEmis, teContingencia);
  EXPECT_EQ(ide.tpCTe, cte::tcComplemento);
  EXPECT_EQ(ide.xMunEnv, "SAO PAULO");
  EXPECT_EQ(ide.UFEnv, "SP");
  EXPECT_EQ(ide.modal, mdAereo);
  EXPECT_EQ(ide.xMunIni, "RIO DE JANEIRO");
  EXPECT_EQ(ide.UFIni, "RJ");
  EXPECT_EQ(ide.xMunFim, "CURITIBA");
  EXPECT_EQ(ide.UFFim, "PR");
  EXPECT_EQ(ide.indIEToma, inIsento);
  EXPECT_EQ(ide.tpServ, cte::tsRedespacho);
  // modelo 67 goes to two places: the field in ide and the component's own setting, which becomes
  // moCTeOS.
  EXPECT_EQ(Component().Configuracoes.Geral.ModeloDF(), cte::moCTeOS);

  // The model setting follows every call; a date that does not parse fails the call, which changes nothing.
  EXPECT_EQ(Text(CTe_Ide(41, 0, 0, 0, 0, 0, 0, 0, 1, 57, "OUTRA", "", "31/02/2025", "", "", "", "", "", "", "", "", "",
                         "", "", "", "")),
            "xdhEmi: '31/02/2025' is not a valid date and time");
  // The refused call carried 41 and "OUTRA". Finding 35 and "PRESTACAO" shows that the date is
  // parsed before any of these fields is written.
  EXPECT_EQ(ide.cUF, 35);
  EXPECT_EQ(ide.natOp, "PRESTACAO");
  EXPECT_EQ(ide.dhEmi, DateTime::Encode(2025, 1, 3, 9, 5, 7));
  EXPECT_EQ(Component().Configuracoes.Geral.ModeloDF(), cte::moCTeOS) << "the failing call ended early";
  // The same 41 and 57 pass once the date exists in the calendar. A date without a time is enough,
  // and empty enum texts are accepted. The setting then moves from moCTeOS to moCTe.
  ASSERT_EQ(Text(CTe_Ide(41, 0, 0, 0, 0, 0, 0, 0, 1, 57, "", "", "01/01/2025", "", "", "", "", "", "", "", "", "", "",
                         "", "", "")),
            "OK");
  EXPECT_EQ(Component().Configuracoes.Geral.ModeloDF(), cte::moCTe);
}

TEST_F(CTeIdentificationTest, TakerGroupsFollowTheModel) {
  // Only the refusal is checked here, not its wording.
  EXPECT_NE(Text(CTe_Toma03("desconhecido")), "OK");
  EXPECT_EQ(Text(CTe_Toma03("")), "OK");
  EXPECT_EQ(Model().ide.toma03.Toma, cte::tmDestinatario) << "an empty text is the first entry";

  // One call serves both halves of the test, so the place where the taker lands can depend only on
  // ide.modelo, which is set before each use.
  const auto call = [] {
    return Text(CTe_Toma04("IE1", "CNPJ2", "NOME3", "FANT4", "FONE5", "LGR6", "NUM7", "CPL8", "BAIRRO9", "MUN10", "AM",
                           "PAIS12", "tmOutros", 13, 14, 15));
  };
  // The parameter is generic because the taker under ide and the one at the top of the model are
  // separate members that need not share a type.
  const auto check = [](const auto& taker) {
    EXPECT_EQ(taker.IE, "IE1");
    EXPECT_EQ(taker.CNPJCPF, "CNPJ2");
    EXPECT_EQ(taker.xNome, "NOME3");
    EXPECT_EQ(taker.xFant, "FANT4");
    EXPECT_EQ(taker.fone, "FONE5");
    const cte::TEndereco& address = taker.enderToma;
    EXPECT_EQ(address.xLgr, "LGR6");
    EXPECT_EQ(address.nro, "NUM7");
    EXPECT_EQ(address.xCpl, "CPL8");
    EXPECT_EQ(address.xBairro, "BAIRRO9");
    EXPECT_EQ(address.xMun, "MUN10");
    EXPECT_EQ(address.UF, "AM");
    EXPECT_EQ(address.xPais, "PAIS12");
    EXPECT_EQ(address.cMun, 13);
    EXPECT_EQ(address.cPais, 14);
    EXPECT_EQ(address.CEP, 15);
  };
  // The model number is set straight on the document, without CTe_Ide, and that alone steers
  // CTe_Toma04: 57 fills ide.toma4, 67 fills toma.
  Model().ide.modelo = 57;
  ASSERT_EQ(call(), "OK");
  check(Model().ide.toma4);
  EXPECT_EQ(Model().ide.toma4.toma, cte::tmOutros);
  // Checked before the second call, while the other taker must still be empty.
  EXPECT_EQ(Model().toma.xNome, "");

  Model().ide.modelo = 67;
  // The first call left "NOME3" in toma4. Without this reset the last expectation would find that
  // old value and could not tell whether the second call wrote there.
  Model().ide.toma4 = {};
  ASSERT_EQ(call(), "OK");
  check(Model().toma);
  EXPECT_EQ(Model().ide.toma4.xNome, "") << "a CT-e OS has its own taker";
}

TEST_F(CTeIdentificationTest, IssuerAndObservations) {
  // Starts from the opposite value, so that the tiNao expected below can only come from CTe_Emit
  // itself.
  Model().ide.indGlobalizado = tiSim;
  // The host speaks code page 1252, where the dash is 0x96.
  ASSERT_EQ(Text(CTe_Emit("3 \x96 Regime Normal", "CNPJ1", "IE2", "NOME3", "FANT4", "LGR5", "NRO6", "CPL7", "BAIRRO8",
                          "MUN9", "PAIS10", "FONE11", "PE", 13, 14, 15)),
            "OK");
  const cte::TEmit& emit = Model().emit;
  EXPECT_EQ(Model().ide.indGlobalizado, tiNao);
  EXPECT_EQ(emit.CRT, cte::crtRegimeNormal);
  EXPECT_EQ(emit.CNPJ, "CNPJ1");
  EXPECT_EQ(emit.IE, "IE2");
  EXPECT_EQ(emit.xNome, "NOME3");
  EXPECT_EQ(emit.xFant, "FANT4");
  EXPECT_EQ(emit.enderEmit.xLgr, "LGR5");
  EXPECT_EQ(emit.enderEmit.nro, "NRO6");
  EXPECT_EQ(emit.enderEmit.xCpl, "CPL7");
  EXPECT_EQ(emit.enderEmit.xBairro, "BAIRRO8");
  EXPECT_EQ(emit.enderEmit.xMun, "MUN9");
  EXPECT_EQ(emit.enderEmit.fone, "FONE11");
  EXPECT_EQ(emit.enderEmit.UF, "PE");
  // Of the closing numbers 13, 14 and 15, the first is the city code and the third the CEP.
  EXPECT_EQ(emit.enderEmit.cMun, 13);
  EXPECT_EQ(emit.enderEmit.CEP, 15);

  ASSERT_EQ(Text(CTe_Compl("CARAC1", "SER2", "EMI3", "OBS4")), "OK");
  EXPECT_EQ(Model().compl_.xCaracAd, "CARAC1");
  EXPECT_EQ(Model().compl_.xCaracSer, "SER2");
  EXPECT_EQ(Model().compl_.xEmi, "EMI3");
  EXPECT_EQ(Model().compl_.xObs, "OBS4");
  // Each call appends an entry instead of replacing the last one, so the second call is found at
  // index 1. The two kinds of observation keep separate lists.
  CTe_ObsCont("C1", "T1");
  CTe_ObsCont("C2", "T2");
  CTe_ObsFisco("F1", "U1");
  // A fatal assertion, so that Items(1) is not reached when the list is too short.
  ASSERT_EQ(Model().compl_.ObsCont.Count(), 2);
  EXPECT_EQ(Model().compl_.ObsCont.Items(1).xCampo, "C2");
  EXPECT_EQ(Model().compl_.ObsCont.Items(1).xTexto, "T2");
  ASSERT_EQ(Model().compl_.ObsFisco.Count(), 1);
  EXPECT_EQ(Model().compl_.ObsFisco.Items(0).xTexto, "U1");
}

// Each party export reads its own argument order: the texts name their field, the numbers are cMun 1, CEP 2 and
// cPais 3 wherever the export takes them.
TEST_F(CTeIdentificationTest, PartiesReadTheirOwnArgumentOrders) {
  // The sender's order begins with the documents and has xFant after the name. Its numbers run
  // cMun, CEP, cPais.
  ASSERT_EQ(Text(CTe_Remet("CNPJCPF", "IE", "xNome", "xFant", "xLgr", "nro", "xCpl", "xBairro", "xMun", "BA", "xPais",
                           "fone", 1, 2, 3)),
            "OK");
  // Here the name comes first and the documents follow the address. The numbers are passed as 1,
  // 3, 2 because this export takes cPais before CEP.
  ASSERT_EQ(Text(CTe_Dest("xNome", "xLgr", "nro", "xCpl", "xBairro", "xMun", "BA", "xPais", "CNPJCPF", "IE", "fone",
                          "ISUF", 1, 3, 2)),
            "OK");
  ASSERT_EQ(Text(CTe_Exped("xNome", "xLgr", "nro", "xCpl", "xBairro", "xMun", "BA", "xPais", "CNPJCPF", "IE", "fone", 1,
                           3, 2)),
            "OK");
  // The texts stand in the same order as for CTe_Exped, but CEP comes before cPais again, hence 1,
  // 2, 3. Copying one call's numbers to the other would swap the two fields.
  ASSERT_EQ(Text(CTe_Receb("xNome", "xLgr", "nro", "xCpl", "xBairro", "xMun", "BA", "xPais", "CNPJCPF", "IE", "fone", 1,
                           2, 3)),
            "OK");
  // The address is passed separately because each party has its own member name for it. The trace
  // puts the party's name into a failure message, since all four share these lines.
  const auto check = [](const auto& party, const cte::TEndereco& address, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(party.CNPJCPF, "CNPJCPF");
    EXPECT_EQ(party.IE, "IE");
    EXPECT_EQ(party.xNome, "xNome");
    EXPECT_EQ(party.fone, "fone");
    EXPECT_EQ(address.xLgr, "xLgr");
    EXPECT_EQ(address.nro, "nro");
    EXPECT_EQ(address.xCpl, "xCpl");
    EXPECT_EQ(address.xBairro, "xBairro");
    EXPECT_EQ(address.xMun, "xMun");
    EXPECT_EQ(address.UF, "BA");
    EXPECT_EQ(address.xPais, "xPais");
    EXPECT_EQ(address.cMun, 1);
    EXPECT_EQ(address.CEP, 2);
    EXPECT_EQ(address.cPais, 3);
  };
  check(Model().rem, Model().rem.enderReme, "rem");
  check(Model().dest, Model().dest.enderDest, "dest");
  check(Model().exped, Model().exped.enderExped, "exped");
  check(Model().receb, Model().receb.enderReceb, "receb");
  EXPECT_EQ(Model().rem.xFant, "xFant");
  EXPECT_EQ(Model().dest.ISUF, "ISUF");

  // The delivery place sits inside dest, next to the fields that CTe_Dest filled above.
  ASSERT_EQ(Text(CTe_DestLocEnt("NOME1", "CNPJ2", "LGR3", "NRO4", "CPL5", "BAIRRO6", "MUN7", "GO", 9)), "OK");
  const cte::TLocEnt& place = Model().dest.locEnt;
  EXPECT_EQ(place.xNome, "NOME1");
  EXPECT_EQ(place.CNPJCPF, "CNPJ2");
  EXPECT_EQ(place.xLgr, "LGR3");
  EXPECT_EQ(place.nro, "NRO4");
  EXPECT_EQ(place.xCpl, "CPL5");
  EXPECT_EQ(place.xBairro, "BAIRRO6");
  EXPECT_EQ(place.xMun, "MUN7");
  EXPECT_EQ(place.UF, "GO");
  EXPECT_EQ(place.cMun, 9);
}

TEST_F(CTeIdentificationTest, ValuesAndIcmsSituations) {
  // The integers are already scaled: 15000 must come back from ToScaled as 15000, with no further
  // multiplication.
  ASSERT_EQ(Text(CTe_vPrest(15000, 25000)), "OK");
  EXPECT_EQ(Model().vPrest.vTPrest.ToScaled(), 15000);
  EXPECT_EQ(Model().vPrest.vRec.ToScaled(), 25000);
  CTe_vPrestComp("FRETE", 35000);
  ASSERT_EQ(Model().vPrest.Comp.Count(), 1);
  EXPECT_EQ(Model().vPrest.Comp.Items(0).xNome, "FRETE");
  EXPECT_EQ(Model().vPrest.Comp.Items(0).vComp.ToScaled(), 35000);

  // vBC 1, pICMS 2, vICMS 3, pRedBC 4, vCred 5 and the total 6, scaled.
  const auto imp = [](const char* cst) { return Text(CTe_Imp("ignorado", cst, 1, 2, 3, 4, 5, 6)); };
  ASSERT_EQ(imp("cst00"), "OK");
  const cte::TICMS& icms = Model().imp.ICMS;
  EXPECT_EQ(icms.SituTrib, cst00);
  EXPECT_EQ(icms.ICMS00.vBC.ToScaled(), 1);
  EXPECT_EQ(icms.ICMS00.pICMS.ToScaled(), 2);
  EXPECT_EQ(icms.ICMS00.vICMS.ToScaled(), 3);
  EXPECT_EQ(Model().imp.vTotTrib.ToScaled(), 6);
  // Each situation writes a group of its own: cst20 fills ICMS20, where the reduction, the fourth
  // number, is expected as 4.
  ASSERT_EQ(imp("cst20"), "OK");
  EXPECT_EQ(icms.ICMS20.CST, cst20);
  EXPECT_EQ(icms.ICMS20.pRedBC.ToScaled(), 4);
  EXPECT_EQ(icms.ICMS20.vBC.ToScaled(), 1);
  ASSERT_EQ(imp("cst90"), "OK");
  EXPECT_EQ(icms.ICMS90.vCred.ToScaled(), 5);
  EXPECT_EQ(icms.ICMS90.pICMS.ToScaled(), 2);
  // These three situations share the group ICMS45, so its CST has to record which one was asked
  // for.
  const struct {
    const char* text;
    TkfnCSTIcms situation;
  } exempt[] = {{"cst40", cst40}, {"cst41", cst41}, {"cst51", cst51}};
  for (const auto& row : exempt) {
    ASSERT_EQ(imp(row.text), "OK");
    EXPECT_EQ(icms.SituTrib, row.situation);
    EXPECT_EQ(icms.ICMS45.CST, row.situation);
  }
  ASSERT_EQ(imp("cstICMSSN"), "OK");
  EXPECT_EQ(icms.SituTrib, cstICMSSN);
  EXPECT_EQ(icms.ICMSSN.indSN, 1);

  // Another letter case, or a situation outside the seven, is refused and changes nothing; the empty text changes
  // no ICMS field but sets the total.
  for (const char* unknown : {"CST00", "cst60"}) {
    // The 9s and the 77 differ from every number passed before. A total still at 6 shows that the
    // refusal comes before vTotTrib is written. The message must echo the refused text and list
    // the values in this order.
    EXPECT_EQ(Text(CTe_Imp("", unknown, 9, 9, 9, 9, 9, 77)),
              std::string("'") + unknown +
                  "' não é um valor aceito em xCST; valores aceitos: cst00, cst20, cst40, cst41, cst51, cst90, "
                  "cstICMSSN.");
    EXPECT_EQ(icms.SituTrib, cstICMSSN) << unknown;
    EXPECT_EQ(Model().imp.vTotTrib.ToScaled(), 6) << unknown;
  }
  ASSERT_EQ(Text(CTe_Imp("", "", 9, 9, 9, 9, 9, 77)), "OK");
  EXPECT_EQ(icms.SituTrib, cstICMSSN);
  // ICMS00 still holds the 1 from before, not 9, so choosing other situations since then has not
  // cleared that group either.
  EXPECT_EQ(icms.ICMS00.vBC.ToScaled(), 1);
  EXPECT_EQ(Model().imp.vTotTrib.ToScaled(), 77);

  // The arguments run base, four percentages, then three amounts, with the origin state's share
  // last.
  ASSERT_EQ(Text(CTe_ImpICMSUFFim(1, 2, 3, 4, 5, 6, 7, 8)), "OK");
  const cte::TICMSUFFim& end = Model().imp.ICMSUFFim;
  EXPECT_EQ(end.vBCUFFim.ToScaled(), 1);
  EXPECT_EQ(end.pFCPUFFim.ToScaled(), 2);
  EXPECT_EQ(end.pICMSUFFim.ToScaled(), 3);
  EXPECT_EQ(end.pICMSInter.ToScaled(), 4);
  EXPECT_EQ(end.pICMSInterPart.ToScaled(), 5);
  EXPECT_EQ(end.vFCPUFFim.ToScaled(), 6);
  EXPECT_EQ(end.vICMSUFFim.ToScaled(), 7);
  EXPECT_EQ(end.vICMSUFIni.ToScaled(), 8);
}

}  // namespace
}  // namespace tarvo::exports
