// The CT-e writer's frame, its version and model branches, its alerts and the faults it keeps away from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cte/document/documents.h"
#include "cte/document/writer.h"
#include "foundation/fiscal/states.h"
#include "foundation/xml/element.h"
#include "platform/code_page.h"
#include "support/tools.h"

namespace tarvo::cte::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Writes filled documents and checks the text, the alerts and what the writer leaves behind in the
// document. Filled makes a sound document, a test changes a few fields, and Write returns text and
// alerts for the matchers. Writing also changes the document: key, code, check digit, downloaders
// and a missing country are stored in it. A test that writes one document several times therefore
// builds on the state left by the earlier writes and changes.
constexpr DocumentCase kRodo400{"Rodo400", 57, ve400, tcNormal, mdRodoviario, cst00};

// Holds copies, so a result stays usable after its writer is gone.
struct Written {
  std::string xml;
  std::vector<std::string> alerts;
};

// setup runs between construction and GerarXml, the point at which options and the CSRT fields
// have to be set. An empty function counts as false and is skipped.
Written Write(TCTe& cte, const std::function<void(TCTeW&)>& setup = {}) {
  TCTeW writer(cte);
  if (setup) setup(writer);
  // The result is not checked here, since many callers write faulty documents on purpose and look
  // at the alerts instead.
  writer.GerarXml();
  return {writer.Gerador.ArquivoFormatoXML, writer.Gerador.ListaDeAlertas};
}

// Hands back the caller's own object, so a call can be nested in Write or followed by a field
// change. The object must be a named one, as the tests read it again after writing.
TCTe& Filled(TCTe& cte, const DocumentCase& c = kRodo400) {
  Fill(cte, c);
  return cte;
}

// Matches when at least one alert contains the text, so a short piece such as "ID:#153/cMun" is
// enough and other alerts do not disturb it.
testing::Matcher<std::vector<std::string>> HasAlert(const std::string& text) { return Contains(HasSubstr(text)); }

TEST(CTeWriter, TheRootFollowsTheModelAndTheVersion) {
  TCTe cte2;
  Filled(cte2, {"", 57, ve200, tcNormal, mdRodoviario, cst00});
  cte2.infCTe.versao = 0;  // unset: layout 2.00
  const std::string v200 = Write(cte2).xml;
  // A CTe carries its version on infCte, a CTeOS on the root element itself, as the check for
  // model 67 below shows.
  EXPECT_THAT(v200, StartsWith(R"(<CTe xmlns="http://www.portalfiscal.inf.br/cte"><infCte versao="2.00" Id="CTe)"));
  EXPECT_THAT(v200, HasSubstr("<forPag>1</forPag>"));
  EXPECT_THAT(v200, Not(HasSubstr("infRespTec")));

  TCTe os;
  const std::string v400 = Write(Filled(os, {"", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas})).xml;
  EXPECT_THAT(v400, StartsWith(R"(<CTeOS xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00">)"));
  EXPECT_THAT(v400, EndsWith("</CTeOS>"));

  TCTe zero;
  // An unset model gets the same root as model 57.
  Filled(zero).ide.modelo = 0;
  EXPECT_THAT(Write(zero).xml, StartsWith(R"(<CTe xmlns="http://www.portalfiscal.inf.br/cte"><infCte)"));
}

TEST(CTeWriter, GroupsFollowTheModelTheServiceAndTheEmission) {
  TCTe os;
  Filled(os, {"", 67, ve300, tcNormal, mdRodoviario, cst00, tsTranspPessoas});
  // Model 67 has indIEToma straight after tpServ; in model 57, checked next, it follows
  // xDetRetira.
  EXPECT_THAT(Write(os).xml, HasSubstr("<tpServ>6</tpServ><indIEToma>1</indIEToma><cMunIni>"));

  TCTe cte;
  Filled(cte);
  EXPECT_THAT(Write(cte).xml, HasSubstr("<xDetRetira>RETIRA NA FILIAL CENTRO</xDetRetira><indIEToma>1</indIEToma>"));
  // With the normal service an infDoc without content is still written, as an empty element. Once
  // tpServ is tsIntermediario the element disappears, and docAnt follows infCarga directly.
  cte.infCTeNorm.infDoc = TInfDoc();
  EXPECT_THAT(Write(cte).xml, HasSubstr("</infCarga><infDoc></infDoc><docAnt>"));
  cte.ide.tpServ = tsIntermediario;
  EXPECT_THAT(Write(cte).xml, HasSubstr("</infCarga><docAnt>"));

  cte.ide.tpEmis = teFSDA;
  cte.ide.dhCont = DateTime::Encode(2026, 12, 28, 9, 0, 0);
  cte.ide.xJust = "FALHA NA COMUNICACAO COM A SEFAZ";
  EXPECT_THAT(Write(cte).xml, HasSubstr("<dhCont>2026-12-28T09:00:00"));
  // dhCont and xJust are still filled from the step before, so it is the emission type and not the
  // fields that decides whether the contingency data are written.
  cte.ide.tpEmis = teSVCSP;
  EXPECT_THAT(Write(cte).xml, Not(HasSubstr("<dhCont>")));

  TCTe annulment;
  Filled(annulment, {"", 57, ve400, tcAnulacao, mdRodoviario, cst00});
  // In layout 4.00 an annulment gets neither the normal group nor one of its own.
  EXPECT_THAT(Write(annulment).xml, AllOf(Not(HasSubstr("infCTeNorm")), Not(HasSubstr("infCteAnu"))));
}

TEST(CTeWriter, TheKeyDecidesIdCodeAndCheckDigit) {
  TCTe cte;
  // Nine digits do not fit the eight that the key has for the code, so the writer has to settle on
  // another value and store it in the document.
  Filled(cte).ide.cCT = 123456789;  // more than the key holds
  const std::string xml = Write(cte).xml;
  // Id is "CTe" followed by the key; dropping three characters leaves the 44 digits.
  const std::string key = cte.infCTe.Id.substr(3);
  // Fatal because the lines below index up to position 43, which a shorter key does not have.
  ASSERT_EQ(key.size(), 44u);
  // Counting from zero, the code takes positions 35 to 42 and the check digit 43. The number is
  // compared through stoi, which drops leading zeros; the XML is compared with the eight digits as
  // they stand, so its zeros must be kept.
  EXPECT_EQ(cte.ide.cCT, std::stoi(key.substr(35, 8)));
  EXPECT_EQ(cte.ide.cDV, key[43] - '0');
  EXPECT_THAT(xml, HasSubstr("<cCT>" + key.substr(35, 8) + "</cCT>"));
}

TEST(CTeWriter, ANegativeCodeGivesOneKeyForBothWrites) {
  TCTe cte;
  Filled(cte).ide.cCT = -5;
  const std::string first = Write(cte).xml;
  // Copied before the second write, because the writer updates Id inside the document. If the
  // negative code were replaced anew on each write, the two keys would differ.
  const std::string id = cte.infCTe.Id;
  const std::string second = Write(cte).xml;
  EXPECT_EQ(cte.infCTe.Id, id);
  EXPECT_EQ(CutElement(second, "infCte"), CutElement(first, "infCte"));
}

TEST(CTeWriter, SignatureAndProtocolFollowWhatTheDocumentHolds) {
  TCTe bare;
  // A digest of one blank counts as no signature, so no Signature element may appear.
  Filled(bare).signature.DigestValue = " ";
  const std::string unsigned_xml = Write(bare).xml;
  EXPECT_THAT(unsigned_xml, Not(HasSubstr("Signature")));
  EXPECT_THAT(unsigned_xml, Not(HasSubstr("protCTe")));

  TCTe processed;
  Fill(processed, {"", 57, ve400, tcNormal, mdRodoviario, cst00, tsNormal, true, true});
  // Without an Id infProt is written with no attribute, which is why the check below expects the
  // bare opening tag.
  processed.procCTe.Id.clear();
  processed.procCTe.xMotivo = "Rejeicao: <campo> & \"outro\"";
  // A zero cMsg is no reason to leave out infFisco: with a message text present, both elements are
  // written.
  processed.procCTe.cMsg = 0;
  processed.procCTe.xMsg = "Mensagem";
  const std::string xml = Write(processed).xml;
  EXPECT_THAT(xml, StartsWith(R"(<cteProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/cte"><CTe )"));
  EXPECT_THAT(xml, EndsWith("</protCTe></cteProc>"));
  EXPECT_THAT(xml, HasSubstr("</infCTeSupl><Signature"));
  // The Id is read after the write, so the reference has to name the key that the writer put
  // there.
  EXPECT_THAT(xml, HasSubstr("<Reference URI=\"#" + processed.infCTe.Id + "\">"));
  EXPECT_THAT(xml, HasSubstr("<infProt><tpAmb>2</tpAmb>"));
  EXPECT_THAT(xml, HasSubstr("<xMotivo>Rejeicao: &lt;campo&gt; &amp; &quot;outro&quot;</xMotivo>"));
  EXPECT_THAT(xml, HasSubstr("<infFisco><cMsg>0</cMsg><xMsg>Mensagem</xMsg></infFisco>"));
}

// One fault in an otherwise sound document, and the alert it raises: the host shows these IDs and texts.
struct AlertCase {
  const char* reason;
  DocumentCase document;
  // A plain function pointer, so the lambdas in the tables cannot capture anything and work on the
  // document alone.
  void (*spoil)(TCTe&);
  // Part of the expected alert; it need not be the whole text.
  const char* alert;
};

// These documents have no name; a failure is identified by the row's reason.
constexpr DocumentCase kOS400{"", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas};
constexpr DocumentCase kRodo200{"", 57, ve200, tcNormal, mdRodoviario, cst00};
constexpr DocumentCase kAquav400{"", 57, ve400, tcNormal, mdAquaviario, cst00};
constexpr DocumentCase kComplemento400{"", 57, ve400, tcComplemento, mdRodoviario, cst00};
constexpr DocumentCase kRodo300{"", 57, ve300, tcNormal, mdRodoviario, cst00};
constexpr DocumentCase kAereo400{"", 57, ve400, tcNormal, mdAereo, cst00};
constexpr DocumentCase kMultimodal400{"", 57, ve400, tcNormal, mdMultimodal, cst00};

// Each row breaks one rule, mostly by the smallest step: one occurrence over a limit, or one digit
// too many or too few. The count rows add to what Fill already supplies, so a change to Fill can
// move them off the limit they are meant to cross.
const AlertCase kAlerts[] = {
    {"26 route states", kOS400,
     [](TCTe& cte) {
       // The 24 states join the two already there: 26, one more than the 25 allowed.
       for (int i = 0; i < 24; ++i) cte.ide.infPercurso.New().UFPer = "SP";
     },
     "ID:#023/infPercurso() - Número de ocorrências maior que o máximo permitido - Máximo 25."},
    {"3 previous documents of one issuer", kRodo400,
     [](TCTe& cte) {
       TEmiDocAntCollectionItem& emissor = cte.infCTeNorm.docAnt.emiDocAnt[0];
       // Two more make three under the first issuer, where two are allowed.
       for (int i = 0; i < 2; ++i) emissor.idDocAnt.New().idDocAntEle.New().chCTe = kChaveCTe;
     },
     "ID:#351/idDocAnt(Documentos de transporte anterior) - Número de ocorrências maior que o máximo permitido - "
     "Máximo 02."},
    {"5 vehicles of a full load", kRodo200,
     [](TCTe& cte) {
       // Four copies of the first vehicle make five, one over the limit of four.
       for (int i = 0; i < 4; ++i) cte.infCTeNorm.rodo.veic.New() = cte.infCTeNorm.rodo.veic[0];
     },
     "ID:#21/veic(Veiculos) - Número de ocorrências maior que o máximo permitido - Máximo 4."},
    {"4 seals on a container", kAquav400,
     [](TCTe& cte) {
       // Three more seals on the first container make four, where three are allowed.
       for (int i = 0; i < 3; ++i) cte.infCTeNorm.aquav.detCont[0].Lacre.New().nLacre = "X";
     },
     "ID:#18/lacre(Número dos Lacres) - Número de ocorrências maior que o máximo permitido - Máximo 3."},
    {"11 collection orders", kRodo400,
     [](TCTe& cte) {
       for (int i = 0; i < 10; ++i) cte.infCTeNorm.rodo.occ.New() = cte.infCTeNorm.rodo.occ[0];
     },
     "ID:#06/occ(Ordens de Coleta associados) - Número de ocorrências maior que o máximo permitido - Máximo 10."},
    {"11 complemented CT-es", kComplemento400,
     [](TCTe& cte) {
       // Nine more make eleven, so Fill gives a complement two keys of its own.
       for (int i = 0; i < 9; ++i) cte.infCteComp10.New().chCTe = kChaveCTe;
     },
     "ID:#382/infCteComp() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
    {"a key whose check digit is wrong", kRodo400,
     [](TCTe& cte) { cte.infCTeNorm.infDoc.infNFe[0].chave.back() = '0'; },
     "ID:#298/chave(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."},
    {"a state that does not exist", kRodo400, [](TCTe& cte) { cte.infCTeNorm.docAnt.emiDocAnt[0].UF = "XX"; },
     "ID:#349/UF(Sigla da UF) - Conteúdo inválido."},
    {"a municipality that does not exist", kRodo400, [](TCTe& cte) { cte.dest.enderDest.cMun = 1234567; },
     "ID:#190/cMun(Código do Município) - Conteúdo inválido."},
    {"ISENTO with a blank is no exemption", kRodo400, [](TCTe& cte) { cte.infCTeNorm.rodo.RNTRC = "ISENTO "; },
     "ID:#02/RNTRC(Registro Nacional de Transportadores Rodoviários de Carga) - Nenhum valor informado."},
    {"a short global remark", kRodo400, [](TCTe& cte) { cte.infCTeNorm.infGlobalizado.xObs = "CURTA"; },
     "ID:#387/xObs(Observações Gerais) - Tamanho menor que o mínimo permitido [CURTA]."},
    {"no tax regime in 4.00", kRodo400, [](TCTe& cte) { cte.emit.CRT = crtNenhum; },
     "ID:#/CRT(Código do Regime Tributário) - Nenhum valor informado."},
    {"the issuer is never exempt", kRodo400, [](TCTe& cte) { cte.emit.IE = "ISENTO"; },
     "ID:#099/IE(Inscrição Estadual) - Nenhum valor informado."},
    // TFone: 6 to 14 digits in layout 4.00, 7 to 12 before it.
    {"a phone of 15 digits in 4.00", kRodo400, [](TCTe& cte) { cte.rem.fone = "551199887766554"; },
     "ID:#118/fone(Telefone) - Tamanho maior que o máximo permitido [551199887766554]."},
    {"a phone of 5 digits in 4.00", kRodo400, [](TCTe& cte) { cte.rem.fone = "12345"; },
     "ID:#118/fone(Telefone) - Tamanho menor que o mínimo permitido [12345]."},
    {"a phone of 13 digits in 3.00", kRodo300, [](TCTe& cte) { cte.rem.fone = "5511998877665"; },
     "ID:#118/fone(Telefone) - Tamanho maior que o máximo permitido [5511998877665]."},
    // The texts' bounds are the schema's.
    {"an air tariff class of two letters", kAereo400, [](TCTe& cte) { cte.infCTeNorm.aereo.tarifa.CL = "GE"; },
     "ID:#08/CL(Classe) - Tamanho maior que o máximo permitido [GE]."},
    {"a multimodal operator's certificate of 21 characters", kMultimodal400,
     [](TCTe& cte) { cte.infCTeNorm.multimodal.COTM = std::string(21, '7'); },
     "ID:#02/COTM(Número do Certificado do Operador de Transporte Multimodal) - Tamanho maior que o máximo "
     "permitido [777777777777777777777]."},
};

// A text at the schema's bounds is written without an alert (the last field holds the element written).
TEST(CTeWriter, TextsAtTheSchemasBoundsAreClean) {
  // The counterpart of the alert rows: 20 characters pass for COTM where 21 raise an alert.
  const AlertCase rows[] = {
      {"a previous documents' issuer of one letter", kRodo400,
       [](TCTe& cte) { cte.infCTeNorm.docAnt.emiDocAnt[0].xNome = "A"; }, "<xNome>A</xNome>"},
      {"a multimodal operator's certificate of 20 characters", kMultimodal400,
       [](TCTe& cte) { cte.infCTeNorm.multimodal.COTM = std::string(20, '7'); }, "<COTM>77777777777777777777</COTM>"},
  };
  for (const AlertCase& c : rows) {
    TCTe cte;
    Fill(cte, c.document);
    c.spoil(cte);
    const Written written = Write(cte);
    // The whole list must be empty, so an unrelated alert fails the row as well.
    EXPECT_THAT(written.alerts, IsEmpty()) << c.reason;
    EXPECT_THAT(written.xml, HasSubstr(c.alert)) << c.reason;
  }
}

TEST(CTeWriter, EachFaultRaisesItsAlert) {
  for (const AlertCase& c : kAlerts) {
    TCTe cte;
    Fill(cte, c.document);
    // The document is written once before it is spoiled: if it already failed here, the alert
    // found later would prove nothing about the fault. ASSERT ends the loop, so the rows after it
    // are not tried. The second write starts from the key and code that this one stored.
    ASSERT_TRUE(TCTeW(cte).GerarXml()) << c.reason << ": the document was not sound to begin with";
    c.spoil(cte);
    const Written written = Write(cte);
    EXPECT_THAT(written.alerts, HasAlert(c.alert)) << c.reason << "\n" << testing::PrintToString(written.alerts);
  }
}

TEST(CTeWriter, ObservationsEscapeTheirFieldNameAndCountTheirLimit) {
  TCTe cte;
  Filled(cte);
  // Ten remarks come on top of those from Fill, which takes the list past the limit of ten. The
  // one checked for escaping is from Fill: its field name Pedido "A&B" has both the quotes and the
  // ampersand replaced inside the attribute.
  for (int i = 0; i < 10; ++i) cte.compl_.ObsCont.New() = {"Campo", "Texto"};
  const Written written = Write(cte);
  EXPECT_THAT(written.xml, HasSubstr(R"(<ObsCont xCampo="Pedido &quot;A&amp;B&quot;"><xTexto>12345 &lt;urgente&gt;)"));
  EXPECT_THAT(written.alerts, HasAlert("ID:#091/ObsCont(Observações de interesse do contribuite) - Número de "
                                       "ocorrências maior que o máximo permitido - Máximo 10"));
}

TEST(CTeWriter, AnIcmsSituationWithoutAGroupIsAlerted) {
  TCTe cte;
  // cst45 selects no group: the ICMS element stays empty and an alert is raised. The group called
  // ICMS45 is reached through cst41, as the second document shows.
  Filled(cte).imp.ICMS.SituTrib = cst45;
  const Written written = Write(cte);
  EXPECT_THAT(written.xml, HasSubstr("<ICMS></ICMS>"));
  EXPECT_THAT(written.alerts, HasAlert("ID:#215/ICMS"));

  TCTe exempt;
  Filled(exempt).imp.ICMS.SituTrib = cst41;
  // SituTrib picks the group, while the CST inside ICMS45 is the group's own field, so both are
  // set.
  exempt.imp.ICMS.ICMS45.CST = cst41;
  EXPECT_THAT(Write(exempt).xml, HasSubstr("<ICMS><ICMS45><CST>41</CST></ICMS45></ICMS>"));
}

TEST(CTeWriter, AnUnsetDateTimeIsEmptyNotTheBaseDay) {
  TCTe cte;
  Filled(cte, {"", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas});
  // The issue date is required and raises an alert when unset; the travel date is simply left out.
  // Neither may be formatted as a day of 1899.
  cte.ide.dhEmi = DateTime();
  cte.infCTeNorm.rodoOS.infFretamento.dhViagem = DateTime();
  const Written written = Write(cte);
  EXPECT_THAT(written.xml, Not(HasSubstr("1899")));
  EXPECT_THAT(written.xml, Not(HasSubstr("dhViagem")));
  EXPECT_THAT(written.alerts, HasAlert("ID:#013/dhEmi(Data de emissão) - Nenhum valor informado"));
}

TEST(CTeWriter, AnEmptyCancelledKeyOfTransportOfValuesIsLeftOut) {
  TCTe cte;
  // Filled returns the document itself, so clear() acts on the cte written below. The empty key
  // leaves no element and no alert.
  Filled(cte, {"", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspValores}).infCTeNorm.refCTeCanc.clear();
  const Written written = Write(cte);
  EXPECT_THAT(written.xml, Not(HasSubstr("refCTeCanc")));
  EXPECT_THAT(written.alerts, IsEmpty());
}

TEST(CTeWriter, TakersAndPartiesFollowTheirRules) {
  TCTe cte;
  Filled(cte);
  cte.ide.toma4.IE = "123";  // a registration without a name: both taker groups
  cte.rem.IE = "isento";     // only the upper-case word is kept
  // A country other than Brazil turns the address into a foreign one: the CNPJ is written as
  // zeros, and the missing municipality as 9999999, EXTERIOR and EX. The other parts, such as the
  // CEP, stay.
  cte.exped.enderExped.cPais = 249;
  cte.exped.enderExped.cMun = 0;
  cte.receb.enderReceb.cPais = 0;  // Brazil, which the writer makes explicit
  const Written written = Write(cte);
  EXPECT_THAT(written.xml, HasSubstr("<toma3><toma>3</toma></toma3><toma4><toma>0</toma>"));
  // xNome follows CNPJ directly in rem, which shows that the lower-case "isento" left no IE. The
  // issuer's IE stands between the two.
  EXPECT_THAT(written.xml, AllOf(HasSubstr("<rem><CNPJ>90830166000128</CNPJ><xNome>CTE EMITIDO EM AMBIENTE DE "
                                           "HOMOLOGACAO - SEM VALOR FISCAL</xNome>"),
                                 HasSubstr("<emit><CNPJ>52601815000120</CNPJ><IE>123456789012</IE>"
                                           "<xNome>TRANSPORTADORA EXEMPLO LTDA</xNome>")));
  EXPECT_THAT(written.xml, HasSubstr("<exped><CNPJ>00000000000000</CNPJ>"));
  EXPECT_THAT(written.xml, HasSubstr("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><CEP>01310100</CEP><UF>EX</UF>"));
  EXPECT_THAT(written.alerts, HasAlert("ID:#153/cMun"));
  // The country is stored in the document too, not only written to the text.
  EXPECT_EQ(cte.receb.enderReceb.cPais, 1058);

  TCTe named;
  // With a name toma4 is written alone; above, with only a registration number, toma3 came before
  // it.
  Filled(named).ide.toma4.xNome = "OUTRO TOMADOR";
  EXPECT_THAT(Write(named).xml, AllOf(Not(HasSubstr("<toma3>")), HasSubstr("<toma4><toma>0</toma>")));
}

TEST(CTeWriter, DownloadersWhoAreAlreadyPartiesAreDropped) {
  TCTe cte;
  Filled(cte);
  // The blanks must not hide that this number is the sender's.
  cte.autXML.New().CNPJCPF = std::string(" ") + kCnpjRemetente + " ";
  cte.toma.CNPJCPF.clear();       // a CT-e has no taker of a CT-e OS,
  cte.autXML.New().CNPJCPF = "";  // so an empty number equals that one
  const Written written = Write(cte);
  // The writer removes the two added entries from the document's own list, leaving the two from
  // Fill: one CPF and one CNPJ.
  EXPECT_EQ(cte.autXML.Count(), 2);
  EXPECT_THAT(written.xml, HasSubstr("<autXML><CPF>57491186220</CPF></autXML><autXML><CNPJ>78657975000184</CNPJ>"));
  // Nine different 11-digit numbers bring the remaining two to eleven, enough for the alert on the
  // count. They are added only after the check on the list of two.
  for (int i = 0; i < 9; ++i) cte.autXML.New().CNPJCPF = std::to_string(10000000000 + i);
  EXPECT_THAT(Write(cte).alerts, HasAlert("ID:#415/autXML"));
}

TEST(CTeWriter, ApportionedQuantitiesHaveTheDecimalsOfTheLayout) {
  TCTe v400;
  // The same quantity of 1.5 has three decimals in 4.00 and two in 3.00.
  EXPECT_THAT(Write(Filled(v400)).xml, HasSubstr("</infUnidCarga><qtdRat>1.500</qtdRat></infUnidTransp>"));
  TCTe v300;
  EXPECT_THAT(Write(Filled(v300, {"", 57, ve300, tcNormal, mdRodoviario, cst00})).xml,
              HasSubstr("</infUnidCarga><qtdRat>1.50</qtdRat></infUnidTransp>"));
}

// With NormatizarMunicipios the table completes a missing code, for an address that names the whole municipality.
TEST(CTeWriter, AMissingMunicipalityCodeComesFromTheTableForTheWholeNameOnly) {
  tarvo::test::TempDir folder;
  std::string cache;
  // The table gets one line for each known state, followed by two municipalities of SP.
  for (const StateInfo& state : kStates) {
    cache += std::to_string(state.code) + "|" + std::string(state.uf) + "|Estado|1|Regiao|0|0\r\n";
  }
  cache += "3509908|Campos Novos Paulista|35|SP|0|0\r\n3548906|S\xC3\xA3o Carlos|35|SP|0|0\r\n";
  // The file is stored in the host's code page, so the UTF-8 text, with its accented São Carlos,
  // is converted first.
  folder.Write("ZarqIBGE.txt", platform::Utf8ToHost(cache));
  // The name matches without regard to accents, but only as a whole: "Campos" and "SAO" merely
  // begin a name in the table, so their code stays missing and is written as seven zeros.
  const std::pair<const char*, const char*> cases[] = {
      {"SAO CARLOS", "3548906"},
      {"Campos", "0000000"},
      {"SAO", "0000000"},
  };
  for (const auto& [name, code] : cases) {
    TCTe cte;
    // Zero stands for the missing code that the table is to complete.
    Filled(cte).rem.enderReme.cMun = 0;
    cte.rem.enderReme.xMun = name;
    cte.rem.enderReme.UF = "SP";
    const Written written = Write(cte, [&](TCTeW& w) {
      w.Opcoes.NormatizarMunicipios = true;
      w.Opcoes.PathArquivoMunicipios = folder.Path();
    });
    const XmlElement address = XmlElement::Document(written.xml).Find("enderReme");
    EXPECT_EQ(address.Text("cMun"), code) << name;
    // Only the code comes from the table; the name is written as the document spells it, without
    // the accent.
    EXPECT_EQ(address.Text("xMun"), name);
  }
}

TEST(CTeWriter, TheTechnicalResponsibleHashesTheWritersCode) {
  TCTe cte;
  Filled(cte);
  // An identifier without its code writes nothing; both have to be set before idCSRT and hashCSRT
  // appear.
  const std::string without = Write(cte, [](TCTeW& w) { w.IdCSRT = 1; }).xml;
  EXPECT_THAT(without, Not(HasSubstr("idCSRT")));
  const std::string with = Write(cte, [](TCTeW& w) {
                             w.IdCSRT = 1;
                             w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
                           }).xml;
  const std::string_view hash = CutElement(with, "hashCSRT");
  EXPECT_THAT(with, HasSubstr("<idCSRT>001</idCSRT><hashCSRT>"));
  // CutElement returns the element with its tags, so their length is added to the 28 characters
  // expected of the hash. Only the length is pinned, not the value.
  EXPECT_EQ(hash.size(), std::string("<hashCSRT></hashCSRT>").size() + 28);
}

TEST(CTeWriter, TaxGroupsOfTheDestinationAndTheUnion) {
  TCTe same_state;
  // The group is emptied so that only the states decide: with SP as the destination it is left
  // out, with RJ it is written even though its amounts are zero.
  Filled(same_state).imp.ICMSUFFim = {};
  same_state.ide.UFFim = "SP";
  same_state.ide.indIEToma = inNaoContribuinte;
  EXPECT_THAT(Write(same_state).xml, Not(HasSubstr("ICMSUFFim")));
  same_state.ide.UFFim = "RJ";
  EXPECT_THAT(Write(same_state).xml, HasSubstr("<ICMSUFFim><vBCUFFim>0.00</vBCUFFim>"));

  TCTe os;
  Filled(os, {"", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas}).imp.infTribFed = {};
  EXPECT_THAT(Write(os).xml, HasSubstr("<infTribFed><vINSS>0.00</vINSS></infTribFed>"));
  // A taker identified by a CPF gets no federal tax group, whereas the document before this change
  // wrote one with a zero vINSS.
  os.toma.CNPJCPF = kCpfMotorista;
  EXPECT_THAT(Write(os).xml, Not(HasSubstr("infTribFed")));
}

}  // namespace
}  // namespace tarvo::cte::test
