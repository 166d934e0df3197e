// A text that names none of an argument's choices fails its call, naming the argument and what it accepts; an empty
// text keeps the value the export gives an argument left out. Every export that takes an enumeration text has a row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"

namespace tarvo::exports {
namespace {

// Drives the exports through tables in which each row puts a text into one argument and leaves the
// other arguments at values that pass. The loops expect the exact refusal for wrong texts, then
// the success answer for the empty text; states go through a shared checker of their own. Small
// helpers place the text by index in the exports with long argument lists. Rows of a test share
// one document, so parents such as an invoice or a payment are created before the loop, and
// accepted calls leave their effects behind for later rows.
struct Row {
  const char* argument;
  std::function<std::string(const char*)> call;  // the export, with the text in that argument
  const char* accepted;
};

// Builds the whole expected message, so the order and the separators of the accepted list are
// checked too. For "9" in xindPag it gives: '9' não é um valor aceito em xindPag; valores aceitos:
// 0, 1.
std::string Refusal(const char* text, const char* argument, const char* accepted) {
  return std::string("'") + text + "' não é um valor aceito em " + argument + "; valores aceitos: " + accepted + ".";
}

// These lists are shared by arguments that accept the same names, some of them in both document
// families. Their order is that of the message, so moving a name here breaks the comparison.
const char* const kBody = "tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider";
const char* const kWheels = "trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros";
const char* const kOwner = "tpTACAgregado, tpTACIndependente, tpOutros";
const char* const kUnits = "uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU";
const char* const kCargoUnits = "ucContainer, ucULD, ucPallet, ucOutros";
const char* const kTransportUnits = "utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros";
const char* const kTakers = "tmDestinatario, tmExpedidor, tmOutros, tmRecebedor, tmRemetente";

// Puts the text into one of seven enumeration arguments of CTe_Ide and leaves the other six empty.
// The index follows the argument order: 0 is xforPag, 1 xtpImp, 2 xtpEmis, 3 xtpCTe, 4 xModal, 5
// xTkfnindIEDest and 6 xtpServ. It is not checked, so it must stay within 0 to 6.
std::string Ide(int at, const char* text) {
  const char* t[7] = {"", "", "", "", "", "", ""};
  t[at] = text;
  return Text(CTe_Ide(35, 1, 5353, 1, 1, 0, 0, 0, 2, 57, "", t[0], "01/01/2025", t[1], t[2], t[3], "", "", t[4], "", "",
                      "", "", "", t[5], t[6]));
}

// Works as Ide does, for CTe_Veiculo: indexes 0 to 3 are the third to sixth arguments, and 4 is
// the twelfth, the kind of the vehicle's owner.
std::string Vehicle(int at, const char* text) {
  const char* t[5] = {"", "", "", "", ""};
  t[at] = text;
  return Text(CTe_Veiculo("", "", t[0], t[1], t[2], t[3], "", "", "", "", "", t[4], "", "", 0, 0, 0));
}

using CTeEnumerationTexts = CTeExportsTest;

TEST_F(CTeEnumerationTexts, AnUnknownTextIsRefusedByName) {
  // The unit exports in the table attach to an invoice or to another document, and the paper
  // previous document to an issuer, so one of each is made first. The invoice carries a date
  // because CTe_InfNF fails without one.
  ASSERT_EQ(Text(CTe_InfNF("", "", "", "", "01/01/2025", "", "", 0, 0, 0, 0, 0, 0, 0, 0)), "OK");
  ASSERT_EQ(Text(CTe_InfOutros("", "", "", "", "", 0)), "OK");
  // CTe_DocAntEmi answers "Ok", not "OK", and so does CTe_DocAntIdDocAntPap; hosts see the
  // difference, so the tests keep it.
  ASSERT_EQ(Text(CTe_DocAntEmi("", "", "", "", "")), "Ok");
  const Row rows[] = {
      {"xforPag", [](const char* t) { return Ide(0, t); }, "fpPago, fpAPagar, fpOutros"},
      {"xtpImp", [](const char* t) { return Ide(1, t); },
       "tiSemGeracao, tiRetrato, tiSimplificado, tiNFCe, tiMsgEletronica"},
      {"xtpEmis", [](const char* t) { return Ide(2, t); },
       "teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teOffline"},
      {"xtpCTe", [](const char* t) { return Ide(3, t); }, "tcNormal, tcComplemento, tcAnulacao, tcSubstituto"},
      {"xModal", [](const char* t) { return Ide(4, t); },
       "mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal"},
      {"xTkfnindIEDest", [](const char* t) { return Ide(5, t); }, "inContribuinte, inIsento, inNaoContribuinte"},
      {"xtpServ", [](const char* t) { return Ide(6, t); },
       "tsNormal, tsSubcontratacao, tsRedespacho, tsIntermediario, tsMultimodal, tsTranspPessoas, tsTranspValores, "
       "tsExcessoBagagem"},
      {"xToma", [](const char* t) { return Text(CTe_Toma03(t)); }, kTakers},
      {"xToma",
       [](const char* t) { return Text(CTe_Toma04("", "", "", "", "", "", "", "", "", "", "", "", t, 0, 0, 0)); },
       kTakers},
      {"xcUnid", [](const char* t) { return Text(CTe_infCargaInfQ(t, "", 0)); }, kUnits},
      {"xrespSeg", [](const char* t) { return Text(CTe_infSeg(t, "", "", "", 0)); },
       "rsRemetente, rsExpedidor, rsRecebedor, rsDestinatario, rsEmitenteCTe, rsTomadorServico"},
      {"xModelo",
       [](const char* t) { return Text(CTe_InfNF("", "", "", "", "01/01/2025", "", t, 0, 0, 0, 0, 0, 0, 0, 0)); },
       "moNF011AAvulsa, moNFProdutor"},
      {"xTpDocumento", [](const char* t) { return Text(CTe_InfOutros(t, "", "", "", "", 0)); },
       "tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros"},
      {"xTpUnidCarga", [](const char* t) { return Text(CTe_infUnidCarga("", t, 0)); }, kCargoUnits},
      {"xTpUnidTransp", [](const char* t) { return Text(CTe_infUnidTransp("", t, 0)); }, kTransportUnits},
      {"xtpUnidCarga", [](const char* t) { return Text(CTe_infUnidTranspUnidadeCarga("", t, 0)); }, kCargoUnits},
      {"xTpunidTransporte", [](const char* t) { return Text(CTe_InfOutrosInfUnidTransp(t, "", 0)); }, kTransportUnits},
      {"xTipoUnidCarga", [](const char* t) { return Text(CTe_InfOutrosInfUnidTranspInfUnidCarga(t, "", 0)); },
       kCargoUnits},
      {"xTpDoc", [](const char* t) { return Text(CTe_DocAntIdDocAntPap(t, "", "", "", "01/01/2025")); },
       "00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11, 12, 13, 99"},
      {"xLota", [](const char* t) { return Text(CTe_Rodo("", "", t, "")); }, "ltSim, ltNao"},
      {"xTipoCarroceria", [](const char* t) { return Vehicle(0, t); }, kBody},
      {"xTipoProprietario", [](const char* t) { return Vehicle(1, t); }, "tpProprio, tpTerceiro"},
      {"xTipoRodado", [](const char* t) { return Vehicle(2, t); }, kWheels},
      {"xTipoVeiculo", [](const char* t) { return Vehicle(3, t); }, "tvTracao, tvReboque"},
      {"xTipoProprietarioProp", [](const char* t) { return Vehicle(4, t); }, kOwner},
      {"xTpFretamento", [](const char* t) { return Text(CTe_infFretamento(t, "")); },
       "tfNenhum, tfEventual, tpContinuo"},
  };
  // The two wrong texts come before the empty one, so a refusal is seen before the row's
  // successful call changes the document. "1" is also refused by xTpDoc, whose list has "01": a
  // code must match with its leading zero.
  for (const Row& row : rows) {
    // A code where a name belongs, and a name with a letter too many.
    for (const char* text : {"1", "tsNormalX"}) EXPECT_EQ(row.call(text), Refusal(text, row.argument, row.accepted));
    // The std::string makes this a comparison of characters; two const char pointers would be
    // compared by address.
    EXPECT_EQ(row.call(""), row.argument == std::string("xTpDoc") ? "Ok" : "OK") << row.argument;
  }
  // Letter case is still ignored.
  EXPECT_EQ(Ide(6, "TSREDESPACHO"), "OK");
  // The answer alone would not show which choice was taken, so the stored value is read as well.
  EXPECT_EQ(Model().ide.tpServ, cte::tsRedespacho);
}

// The regime texts contain an en dash, which is the single byte 96 hex in code page 1252 and the
// three bytes E2 80 93 in UTF-8. Both forms must reach the same value. In the literals, the blank
// after the last escape matters: a hex escape runs on for as long as hex digits follow.
TEST_F(CTeEnumerationTexts, TheTaxRegimeInEitherEncoding) {
  const struct {
    const char* text;
    cte::TCRT value;
    const char* reason;
  } rows[] = {
      {"1 \x96 Simples Nacional", cte::crtSimplesNacional, "code page 1252, as the header says"},
      {"2 - Simples Nacional \x96 Excesso de sublimite da receita do Estado", cte::crtSimplesExcessoReceita, ""},
      {"3 \x96 Regime Normal", cte::crtRegimeNormal, ""},
      {"3 \xE2\x80\x93 Regime Normal", cte::crtRegimeNormal, "a host that keeps its texts in UTF-8"},
      {"1 \xE2\x80\x93 SIMPLES NACIONAL", cte::crtSimplesNacional, "letter case ignored, as for every choice"},
      {"", cte::crtNenhum, "left out"},
  };
  // The rows run on one issuer. The last one follows a row that stored crtSimplesNacional, so
  // reading crtNenhum after it shows that an empty regime resets the value and does not keep the
  // earlier one.
  for (const auto& row : rows) {
    ASSERT_EQ(Text(CTe_Emit(row.text, "", "", "", "", "", "", "", "", "", "", "", "", 0, 0, 0)), "OK") << row.reason;
    EXPECT_EQ(Model().emit.CRT, row.value) << row.reason;
  }
  // The message has the dashes in UTF-8 whichever encoding the host used, because Text converts
  // the answer from UTF-16. The second choice mixes a hyphen after the number with an en dash
  // further on, and the texts must keep that difference.
  const std::string accepted =
      "1 \u2013 Simples Nacional, 2 - Simples Nacional \u2013 Excesso de sublimite da receita do Estado, "
      "3 \u2013 Regime Normal";
  // The bare code is no choice, and neither is the text with a hyphen in place of the en dash: the
  // two characters are not treated as equal.
  for (const char* text : {"3", "3 - Regime Normal"}) {
    EXPECT_EQ(Text(CTe_Emit(text, "", "", "", "", "", "", "", "", "", "", "", "", 0, 0, 0)),
              Refusal(text, "xRegime", accepted.c_str()));
  }
}

// The states in the order the refusal lists them, with "EX" (abroad) where the layout takes it.
const std::string kStatesListed =
    "AC, AL, AP, AM, BA, CE, DF, ES, GO, MA, MT, MS, MG, PA, PB, PR, PE, PI, RJ, RN, RS, RO, RR, SC, SP, SE, TO";

struct StateRow {
  const char* argument;
  std::function<std::string(const char*)> call;  // the export, with the text in that argument
  bool abroad;                                   // the layout takes "EX"
  // This is "Ok" for CTe_DocAntEmi and "OK" for the other rows.
  const char* ok;                                // what the export answers a call that succeeds
};

// Every state text is one of the states (or "EX" where the layout takes it), whatever the letter case; any other text
// fails its call, naming the argument and the texts it accepts, and the empty text is the argument left out.
void CheckStates(const StateRow& row) {
  SCOPED_TRACE(row.argument);
  // Where "EX" is taken, the list in the message ends in "SE, TO, EX".
  const std::string accepted = kStatesListed + (row.abroad ? ", EX" : "");
  // "S" would pass a plain substring search of the list, and "SP " shows that blanks are not
  // trimmed, unlike those around a decimal text.
  for (const char* text : {"ZZ", "S", "SP ", "SP,PR", "BR"}) {
    EXPECT_EQ(row.call(text), Refusal(text, row.argument, accepted.c_str()));
  }
  // One branch is a const char pointer and the other a std::string, so the expression is a
  // std::string and the comparison is by content. "EX" has a check of its own because its result
  // depends on the row.
  EXPECT_EQ(row.call("EX"), row.abroad ? row.ok : Refusal("EX", row.argument, accepted.c_str()));
  for (const char* text : {"SP", "pr", ""}) EXPECT_EQ(row.call(text), row.ok) << text;
}

// Fills one of the three state arguments of CTe_Ide: 0 is xUFEmi, 1 xxUFIni and 2 xxUFFim, the
// 18th, 21st and 23rd arguments. The date is in the accepted form, so that a refusal comes from
// the state.
std::string StateIde(int at, const char* text) {
  const char* u[3] = {"", "", ""};
  u[at] = text;
  return Text(CTe_Ide(35, 1, 5353, 1, 1, 0, 0, 0, 2, 57, "", "", "01/01/2025", "", "", "", "", u[0], "", "", u[1], "",
                      u[2], "", "", ""));
}

TEST_F(CTeEnumerationTexts, AStateTextIsAState) {
  ASSERT_EQ(Text(CTe_DocAntEmi("", "", "", "", "")), "Ok");
  // CTe_Emit is the one row here that refuses "EX"; the issuer's address takes a Brazilian state
  // only.
  const StateRow rows[] = {
      {"xUFEmi", [](const char* t) { return StateIde(0, t); }, true, "OK"},
      {"xxUFIni", [](const char* t) { return StateIde(1, t); }, true, "OK"},
      {"xxUFFim", [](const char* t) { return StateIde(2, t); }, true, "OK"},
      {"xUF",
       [](const char* t) { return Text(CTe_Toma04("", "", "", "", "", "", "", "", "", "", t, "", "", 0, 0, 0)); }, true,
       "OK"},
      {"xUF", [](const char* t) { return Text(CTe_Emit("", "", "", "", "", "", "", "", "", "", "", "", t, 0, 0, 0)); },
       false, "OK"},
      {"xUF", [](const char* t) { return Text(CTe_Remet("", "", "", "", "", "", "", "", "", t, "", "", 0, 0, 0)); },
       true, "OK"},
      {"xUF", [](const char* t) { return Text(CTe_Dest("", "", "", "", "", "", t, "", "", "", "", "", 0, 0, 0)); },
       true, "OK"},
      {"xxUF", [](const char* t) { return Text(CTe_DestLocEnt("", "", "", "", "", "", "", t, 0)); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(CTe_Exped("", "", "", "", "", "", t, "", "", "", "", 0, 0, 0)); }, true,
       "OK"},
      {"xUF", [](const char* t) { return Text(CTe_Receb("", "", "", "", "", "", t, "", "", "", "", 0, 0, 0)); }, true,
       "OK"},
      {"xUF", [](const char* t) { return Text(CTe_DocAntEmi("", "", "", t, "")); }, true, "Ok"},
      {"xUF",
       [](const char* t) { return Text(CTe_Veiculo("", "", "", "", "", "", t, "", "", "", "", "", "", "", 0, 0, 0)); },
       true, "OK"},
      {"xUFProp",
       [](const char* t) { return Text(CTe_Veiculo("", "", "", "", "", "", "", "", "", "", "", "", t, "", 0, 0, 0)); },
       true, "OK"},
      {"xUF", [](const char* t) { return Text(CTe_veicOS("", "", t)); }, true, "OK"},
  };
  for (const StateRow& row : rows) CheckStates(row);

  // A refused state leaves the group as it was; an accepted one is kept in capitals.
  ASSERT_EQ(Text(CTe_Emit("", "11222333000181", "", "EMITENTE", "", "", "", "", "", "", "", "", "sp", 0, 0, 0)), "OK");
  // "sp" went in, so "SP" shows that the stored text is the listed one and not the host's
  // spelling.
  EXPECT_EQ(Model().emit.enderEmit.UF, "SP");
  // "EX" is accepted by the other exports in the table but not by this one. The CNPJ differs from
  // the earlier call and stands before the state in the argument list, so storing arguments before
  // checking them all would show in the next lines.
  EXPECT_NE(Text(CTe_Emit("", "99999999000191", "", "OUTRO", "", "", "", "", "", "", "", "", "EX", 0, 0, 0)), "OK");
  EXPECT_EQ(Model().emit.CNPJ, "11222333000181");
  EXPECT_EQ(Model().emit.enderEmit.UF, "SP");
  // The table's accepted calls have already added issuers, so the count is taken here and not
  // written as a number.
  const int issuers = Model().infCTeNorm.docAnt.emiDocAnt.Count();
  EXPECT_EQ(Text(CTe_DocAntEmi("", "", "", "ZZ", "")), Refusal("ZZ", "xUF", (kStatesListed + ", EX").c_str()));
  EXPECT_EQ(Model().infCTeNorm.docAnt.emiDocAnt.Count(), issuers) << "no issuer added";
}

using MDFeEnumerationTexts = MDFeExportsTest;

// Fills one of six arguments of MDFe_Ide. Index 5, the model, defaults to "58" while the others
// default to the empty text, and it is passed third, so the indexes do not follow the argument
// order. An empty text at index 5 therefore replaces the default and tests a model left out.
std::string MIde(int at, const char* text) {
  const char* t[6] = {"", "", "", "", "", "58"};
  t[at] = text;
  return Text(MDFe_Ide(t[0], t[1], t[5], t[2], "10/05/2024", "", t[3], "", "", "", t[4], 0, 0, 0, 0));
}

TEST_F(MDFeEnumerationTexts, AnUnknownTextIsRefusedByName) {
  // The trailer's owner needs a trailer, a payment component needs a payment, and a document
  // listed for unloading needs a municipality, so these three come first.
  ASSERT_EQ(Text(MDFe_veicReboque("", "", "", "", "", 0, 0, 0)), "OK");
  // The payment is given the value "1" because MDFe_InfPag refuses an empty one, while its empty
  // enumeration texts are accepted.
  ASSERT_EQ(Text(MDFe_InfPag("", "", "", "1", "", "", "0")), "OK");
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  // The lambdas that use these keys capture them by reference, so both must outlive the table.
  const char* const cte = "35240511222333000181570010000001231123456707";
  const char* const nfe = "35240544555666000181550010000045671234567814";
  const Row rows[] = {
      {"xtpAmb", [](const char* t) { return MIde(0, t); }, "taProducao, taHomologacao"},
      {"xtpEmit", [](const char* t) { return MIde(1, t); }, "teTransportadora, teTranspCargaPropria"},
      {"xModal", [](const char* t) { return MIde(2, t); }, "moRodoviario, moAereo, moAquaviario, moFerroviario"},
      {"xprocEmi", [](const char* t) { return MIde(3, t); },
       "peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco"},
      {"xtpTransp", [](const char* t) { return MIde(4, t); }, "ttNenhum, ttETC, ttTAC, ttCTC"},
      {"xmodelo", [](const char* t) { return MIde(5, t); }, "58"},
      {"xindReentrega", [&](const char* t) { return Text(MDFe_infCTe(cte, "", t)); }, "1"},
      {"xindReentrega", [&](const char* t) { return Text(MDFe_infNFe(nfe, "", t)); }, "1"},
      {"xtpRod", [](const char* t) { return Text(MDFe_veicTracao("", "", "", t, "", "", 0, 0, 0)); }, kWheels},
      {"xtpCar", [](const char* t) { return Text(MDFe_veicTracao("", "", "", "", t, "", 0, 0, 0)); }, kBody},
      {"xtpCar", [](const char* t) { return Text(MDFe_veicReboque("", "", "", t, "", 0, 0, 0)); }, kBody},
      {"xtpProp", [](const char* t) { return Text(MDFe_veicTracaoProp("", "", "", t, "", "")); }, kOwner},
      {"xtpProp", [](const char* t) { return Text(MDFe_reboqueProp("", "", "", t, "", "")); }, kOwner},
      {"xcategCombVeic", [](const char* t) { return Text(MDFe_ValePed(t)); }, "02, 04, 06, 07, 08, 10, 11, 12, 13, 14"},
      {"xtpValePed", [](const char* t) { return Text(MDFe_Disp("", "", "", t, "1")); }, "01, 02, 03"},
      {"xindAltoDesemp", [](const char* t) { return Text(MDFe_InfPag("", "", "", "1", t, "", "0")); }, "1"},
      {"xindPag", [](const char* t) { return Text(MDFe_InfPag("", "", "", "1", "", t, "0")); }, "0, 1"},
      {"xtpComp", [](const char* t) { return Text(MDFe_Comp(t, "1", "")); }, "01, 02, 03, 99"},
      {"xrespSeg", [](const char* t) { return Text(MDFe_infSeg(t, "", "", "", "")); }, "rsRemetente, rsTomadorServico"},
      {"xtpCarga", [](const char* t) { return Text(MDFe_ProdPred(t, "", "", "", "", "")); },
       "01, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11"},
      {"xcUnid", [](const char* t) { return Text(MDFe_tot(0, 0, 0, 0, 0, t, 0, 0)); }, kUnits},
  };
  // "9" is refused even by xtpCarga, which lists "09", so codes are matched as texts and not as
  // numbers. "ttETCx" is one letter away from a choice of xtpTransp, which rules out matching by
  // prefix.
  for (const Row& row : rows) {
    // A code where a name belongs (or the reverse), and a text that is close to one.
    for (const char* text : {"9", "ttETCx"}) EXPECT_EQ(row.call(text), Refusal(text, row.argument, row.accepted));
    EXPECT_EQ(row.call(""), "OK") << row.argument;
  }
  // A model of another document, and a re-delivery marked with a code the layout does not have.
  EXPECT_EQ(MIde(5, "57"), Refusal("57", "xmodelo", "58"));
  EXPECT_EQ(Text(MDFe_infNFe(nfe, "", "2")), Refusal("2", "xindReentrega", "1"));
}

// Fills xUFIni at index 0 or xUFFim at index 1, the ninth and tenth arguments of MDFe_Ide.
std::string StateMIde(int at, const char* text) {
  const char* u[2] = {"", ""};
  u[at] = text;
  return Text(MDFe_Ide("", "", "58", "", "10/05/2024", "", "", "", u[0], u[1], "", 0, 0, 0, 0));
}

TEST_F(MDFeEnumerationTexts, AStateTextIsAState) {
  // MDFe_reboqueProp writes to this trailer, and the paper invoice row below needs the unloading
  // municipality.
  ASSERT_EQ(Text(MDFe_veicReboque("", "", "", "", "", 0, 0, 0)), "OK");
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  // These rows all take "EX". MDFe_infNF gets usable values in its other arguments, since a bad
  // date or number would fail the call before the state could be judged.
  const StateRow rows[] = {
      {"xUFIni", [](const char* t) { return StateMIde(0, t); }, true, "OK"},
      {"xUFFim", [](const char* t) { return StateMIde(1, t); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(MDFe_Emit("", "", "", "", "", "", "", "", "", t, "", "", 0, 0)); }, true,
       "OK"},
      {"xUFPer", [](const char* t) { return Text(MDFe_infPercurso(t)); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(MDFe_veicTracao("", "", "", "", "", t, 0, 0, 0)); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(MDFe_veicTracaoProp("", "", "", "", t, "")); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(MDFe_veicReboque("", "", "", "", t, 0, 0, 0)); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(MDFe_reboqueProp("", "", "", "", t, "")); }, true, "OK"},
      {"xUF", [](const char* t) { return Text(MDFe_infNF("11222333000181", "10/05/2024", "12", "", "1", t, 100000)); },
       true, "OK"},
  };
  for (const StateRow& row : rows) CheckStates(row);

  // A refused state leaves the identification as it was, and adds no state to the route.
  ASSERT_EQ(Text(MDFe_Ide("", "", "58", "", "10/05/2024", "", "", "HOST", "sp", "PR", "", 0, 0, 0, 0)), "OK");
  EXPECT_EQ(Model().Ide.UFIni, "SP");
  // The first state is good and the second is not, and the program version differs from the stored
  // one. Any argument stored before the last check would show as "OUTRO" in verProc.
  EXPECT_NE(Text(MDFe_Ide("", "", "58", "", "11/05/2024", "", "", "OUTRO", "SP", "ZZ", "", 0, 0, 0, 0)), "OK");
  EXPECT_EQ(Model().Ide.verProc, "HOST");
  EXPECT_EQ(Model().Ide.UFFim, "PR");
  // The route already holds the states that the table's accepted calls added, so only the
  // difference is checked.
  const int route = Model().Ide.infPercurso.Count();
  EXPECT_NE(Text(MDFe_infPercurso("ZZ")), "OK");
  EXPECT_EQ(Model().Ide.infPercurso.Count(), route);
}

TEST_F(MDFeEnumerationTexts, AnEmptyTextKeepsTheValueTheExportGivesIt) {
  // Values other than the defaults are stored first. Without this call the next one would pass
  // even if it left the vehicle's fields untouched.
  ASSERT_EQ(Text(MDFe_veicTracao("", "", "", "trToco", "tcSider", "", 0, 0, 0)), "OK");
  ASSERT_EQ(Text(MDFe_veicTracao("", "", "", "", "", "", 0, 0, 0)), "OK");
  EXPECT_EQ(Model().rodo.veicTracao.tpRod, trNaoAplicavel) << "the first of the table, as the converter gives";
  EXPECT_EQ(Model().rodo.veicTracao.tpCar, tcNaoAplicavel);
  // The category behaves the other way round from the vehicle: "04" stores tcVeicCom3Eixos, and
  // the empty text after it leaves that value in place instead of going back to a default.
  ASSERT_EQ(Text(MDFe_ValePed("04")), "OK");
  ASSERT_EQ(Text(MDFe_ValePed("")), "OK");
  EXPECT_EQ(Model().rodo.infANTT.valePed.categCombVeic, mdfe::tcVeicCom3Eixos) << "an empty category keeps its own";
  ASSERT_EQ(Text(MDFe_InfPag("", "", "", "1", "", "", "0")), "OK");
  // An empty text gives a new payment definite values, tiNao and ipVista, although "" itself is
  // not among the accepted texts.
  EXPECT_EQ(Model().rodo.infANTT.infPag[0].indAltoDesemp, tiNao);
  EXPECT_EQ(Model().rodo.infANTT.infPag[0].indPag, mdfe::ipVista);
  // The empty text takes the place of the helper's own "58", so the model read next was supplied
  // by the export.
  ASSERT_EQ(MIde(5, ""), "OK");
  EXPECT_EQ(Model().Ide.modelo, "58") << "the manifest's one model";
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  ASSERT_EQ(Text(MDFe_infCTe("35240511222333000181570010000001231123456707", "", "")), "OK");
  EXPECT_EQ(Model().infDoc.infMunDescarga[0].infCTe[0].indReentrega, "") << "not delivered again";
}

}  // namespace
}  // namespace tarvo::exports
