// What the writer decides: the key, the layout's branches, the choices and limits of the groups.
#include <gtest/gtest.h>

#include <string>

#include "foundation/core/errors.h"
#include "foundation/xml/element.h"
#include "manifests.h"
#include "mdfe/document/reader.h"
#include "mdfe/document/writer.h"
#include "support/schemas.h"
#include "support/tools.h"

namespace tarvo::mdfe {
namespace {

// What one write leaves behind, copied out of the writer so that it outlives it. The lookups
// search the text by element name, at any depth, which lets a test ask for a group without knowing
// its parents.
struct Written {
  std::string xml;
  std::vector<std::string> alerts;
  // The result of GerarXml itself, kept apart from the alerts so that a test can check both.
  bool clean = false;

  XmlElement Find(std::string_view name) const { return XmlElement::Document(xml).Find(name); }
  // Rests on an element that was not found converting to false.
  bool Has(std::string_view name) const { return static_cast<bool>(Find(name)); }
  // Matches any part of any alert, so a test can name the field, the group's number or the reason,
  // whichever it is about.
  bool Alerted(std::string_view text) const {
    for (const std::string& alert : alerts) {
      if (alert.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// Alerts do not fail the test here, unlike in the round-trip helper: many tests provoke them on
// purpose. The manifest is not const because the writer stores the key, the check digit and a
// drawn cMDF in it.
Written Write(TMDFe& mdfe) {
  TMDFeW writer(mdfe);
  Written result;
  result.clean = writer.GerarXml();
  result.xml = writer.Gerador.ArquivoFormatoXML;
  result.alerts = writer.Gerador.ListaDeAlertas;
  return result;
}

// The modulus-11 digit of the access key, worked out here from the weights 2 to 9.
int KeyDigit(std::string_view first43) {
  int sum = 0;
  int weight = 2;
  // The weights count from the right, so the last digit gets 2. For "12" the sum is 2*2 + 1*3 = 7,
  // the rest 7 and the digit 4.
  for (auto c = first43.rbegin(); c != first43.rend(); ++c) {
    sum += (*c - '0') * weight;
    // After 9 the weights start over, so the ninth digit from the right gets 2 again.
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  // A rest of 0 or 1 would give 11 or 10, which is no single digit, and counts as 0.
  return rest < 2 ? 0 : 11 - rest;
}

TEST(ManifestWriter, MinimalManifestIsClean) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  const Written w = Write(mdfe);
  EXPECT_TRUE(w.clean) << (w.alerts.empty() ? "" : w.alerts.front());
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins so: without a declaration and with versao before Id.
  EXPECT_EQ(w.xml.rfind("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" Id=\"MDFe", 0),
            0u);
}

TEST(ManifestWriter, KeyIsBuiltFromTheDocumentAndAdoptedByIt) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  mdfe.Ide.cMDF = 0;  // the writer draws one
  const Written first = Write(mdfe);
  // The Id is the four letters MDFe followed by the 44 digits of the key, 48 characters in all.
  const std::string key = mdfe.infMDFe.Id.substr(4);
  ASSERT_EQ(mdfe.infMDFe.Id.size(), 48u);
  // The first 34 digits are 35 for the state, 2405 for year and month, the 14 digits of the CNPJ,
  // 58 for the model, 001 for the series and 000000077 for the number.
  EXPECT_EQ(key.substr(0, 34), std::string("352405") + test::kIssuerCnpj + "58001000000077");
  EXPECT_EQ(key[34], '1');
  EXPECT_EQ(key.back() - '0', KeyDigit(key.substr(0, 43)));
  EXPECT_EQ(mdfe.Ide.cDV, KeyDigit(key.substr(0, 43)));
  EXPECT_NE(mdfe.Ide.cMDF, 0);
  // The eight digits after the type of issue are cMDF. The comparison here is by number, so
  // leading zeros do not matter; the one with the element below is by text and includes them.
  EXPECT_EQ(std::stoi(key.substr(35, 8)), mdfe.Ide.cMDF);
  EXPECT_EQ(first.Find("ide").Text("cMDF"), key.substr(35, 8));

  // The drawn cMDF was stored in the manifest, so a second write reuses it. If it were drawn
  // again, the key would change and with it the Id and the check digit.
  const Written second = Write(mdfe);
  EXPECT_EQ(second.xml, first.xml);
}

// The model is part of the numeric key, so there is no key to write without it. The error leaves
// the writer as an exception instead of becoming an alert.
TEST(ManifestWriter, ModelThatIsNoNumberStopsTheWrite) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  mdfe.Ide.modelo = "5A";
  EXPECT_THROW(Write(mdfe), EConvertError);
}

// The 3.10 row separates two rules. It takes the indicators, which ask for a version number high
// enough, but neither the 3.00 groups nor the offset in the date. A version of 0 is written as
// 1.00.
TEST(ManifestWriter, VersionChoosesTheLayout) {
  struct Row {
    double versao;
    const char* attribute;
    std::size_t date_size;  // with or without the state's offset
    bool layout3_groups;
    bool indicators;  // they follow the number, not the layout
  };
  const Row rows[] = {
      {3.0, "versao=\"3.00\"", 25, true, true},
      {1.0, "versao=\"1.00\"", 19, false, false},
      {0.0, "versao=\"1.00\"", 19, false, false},
      {3.1, "versao=\"3.10\"", 19, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.versao);
    TMDFe mdfe;
    // Filled as 3.00 for every row, and only then given the row's number. Whatever is missing from
    // the output is thus left out by the version and not for want of data.
    test::FillComplete(mdfe, moRodoviario, ve300, false);
    mdfe.infMDFe.versao = row.versao;
    const Written w = Write(mdfe);
    EXPECT_NE(w.xml.find(std::string("<infMDFe ") + row.attribute), std::string::npos);
    const std::string dhEmi = w.Find("dhEmi").Value();
    // 19 characters are the date and time alone; an offset such as -03:00 adds 6 and makes 25.
    EXPECT_EQ(dhEmi.size(), row.date_size);
    EXPECT_EQ(dhEmi.substr(0, 19), "2024-05-10T14:30:00");
    if (row.date_size == 25) {
      // Only the shape of the offset is checked, a sign at position 19 and a colon at 22, not its
      // value.
      EXPECT_TRUE((dhEmi[19] == '-' || dhEmi[19] == '+') && dhEmi[22] == ':') << dhEmi;
    }
    EXPECT_EQ(w.Has("seg"), row.layout3_groups);
    EXPECT_EQ(w.Has("prodPred"), row.layout3_groups);
    EXPECT_EQ(w.Has("infRespTec"), row.layout3_groups);
    EXPECT_EQ(w.Has("infANTT"), row.layout3_groups);
    EXPECT_EQ(w.Has("tpTransp"), row.layout3_groups);
    EXPECT_EQ(w.Has("indCanalVerde"), row.indicators);
    EXPECT_EQ(w.Has("indCarregaPosterior"), row.indicators);
  }
}

// An optional field that is unset must leave no trace, neither an empty element nor an alert
// group. A mandatory one without usable content is written empty and alerted instead.
TEST(ManifestWriter, IdentificationFieldsLeftOutWhenUnset) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  Written w = Write(mdfe);
  EXPECT_FALSE(w.Has("tpTransp"));
  EXPECT_FALSE(w.Has("dhIniViagem"));
  EXPECT_FALSE(w.Has("indCanalVerde"));
  EXPECT_FALSE(w.Has("infMDFeSupl"));
  EXPECT_FALSE(w.Has("Signature"));
  EXPECT_FALSE(w.Has("infAdic"));
  EXPECT_FALSE(w.Has("prodPred"));

  mdfe.Ide.tpTransp = ttTAC;
  mdfe.emit.IE = "ISENTO";  // no digits: an empty mandatory field
  w = Write(mdfe);
  EXPECT_EQ(w.Find("tpTransp").Value(), "2");
  EXPECT_EQ(w.Find("emit").Text("IE"), "");
  EXPECT_TRUE(w.Alerted("IE"));
  EXPECT_FALSE(w.clean);
}

// Each list goes one or more past its limit: 51 loading places for 50, 4 trailers for 3, at least
// 11 drivers and 11 authorised readers for 10. Nothing is cut off; the alert is what tells the
// host.
TEST(ManifestWriter, RepeatedGroupsPastTheirLimitAreWrittenAndAlerted) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  for (int i = 0; i < 50; ++i) mdfe.Ide.infMunCarrega.New() = mdfe.Ide.infMunCarrega[0];
  for (int i = 0; i < 4; ++i) mdfe.rodo.veicReboque.New().placa = "DEF4G56";
  for (int i = 0; i < 10; ++i) mdfe.rodo.veicTracao.condutor.New() = mdfe.rodo.veicTracao.condutor[0];
  for (int i = 0; i < 11; ++i) mdfe.autXML.New().CNPJCPF = test::kCpf;
  const Written w = Write(mdfe);
  int written = 0;
  // The elements are counted in the text, so the 51 proves that the surplus one was written too.
  for (const XmlElement& item : XmlElement::Document(w.xml).FindAll("infMunCarrega")) written += item ? 1 : 0;
  EXPECT_EQ(written, 51);
  const std::string limit = "Número de ocorrências maior que o máximo permitido - Máximo ";
  EXPECT_TRUE(w.Alerted("#020/infMunCarrega")) << w.alerts.size();
  EXPECT_TRUE(w.Alerted(limit + "50"));
  EXPECT_TRUE(w.Alerted("#15/veicReboque"));
  EXPECT_TRUE(w.Alerted(limit + "3"));
  // Drivers and authorised readers share this limit, so either could satisfy the check. The
  // readers are told apart by their group number below.
  EXPECT_TRUE(w.Alerted(limit + "10"));
  EXPECT_TRUE(w.Alerted("#140/autXML"));
}

TEST(ManifestWriter, RoadRegistrationAndVouchersFollowTheLayout) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  // A vehicle category is set but no voucher. That alone must open neither valePed nor the infANTT
  // around it.
  mdfe.rodo.infANTT.valePed.categCombVeic = tcVeicCom3Eixos;  // no voucher: no valePed
  Written w = Write(mdfe);
  EXPECT_FALSE(w.Has("infANTT"));
  EXPECT_FALSE(w.Has("valePed"));

  // A reference into the manifest, so the changes made to it further down take effect in the next
  // write.
  TinfPagCollectionItem& pag = mdfe.rodo.infANTT.infPag.New();
  pag.CNPJCPF = test::kCpf;
  pag.Comp.New().vComp = 10;
  pag.vContrato = 10;
  pag.infPrazo.New().nParcela = 1;  // not written for a payment at once
  // Both ways of receiving the money are given. PIX wins, and the content check shows that the
  // CNPJ is not written beside it.
  pag.infBanc.PIX = "pix@example.com";
  pag.infBanc.CNPJIPEF = test::kOtherCnpj;
  w = Write(mdfe);
  const XmlElement antt = w.Find("infANTT");
  ASSERT_TRUE(antt);
  EXPECT_FALSE(antt.Child("RNTRC"));
  EXPECT_FALSE(antt.Child("infCIOT"));
  const XmlElement written = antt.Child("infPag");
  EXPECT_EQ(written.Text("indAltoDesemp"), "1");  // the default reads as yes
  EXPECT_FALSE(written.Child("infPrazo"));
  EXPECT_EQ(written.Child("infBanc").Content(), "<PIX>pix@example.com</PIX>");

  // Payment by instalments brings out the instalment that was left out before, its number padded
  // to three digits.
  pag.indPag = ipPrazo;
  pag.indAltoDesemp = tiNao;
  w = Write(mdfe);
  EXPECT_EQ(w.Find("infPrazo").Text("nParcela"), "001");
  // A no is expressed by leaving the element out, not by writing a 0.
  EXPECT_FALSE(w.Has("indAltoDesemp"));

  for (const TVersaoMDFe version : {ve300, ve100}) {
    for (const char* payer : {test::kCpf, test::kOtherCnpj}) {
      SCOPED_TRACE(std::string(VersaoMDFeToStr(version)) + " " + payer);
      TMDFe vouchers;
      test::FillMinimal(vouchers, version);
      // The vouchers moved between layouts: 3.00 reads them from infANTT, 1.00 directly from rodo.
      // Filling the wrong one would leave disp out.
      TvalePed& vale = version == ve300 ? vouchers.rodo.infANTT.valePed : vouchers.rodo.valePed;
      TdispCollectionItem& disp = vale.disp.New();
      disp.CNPJForn = test::kOtherCnpj;
      disp.CNPJPg = payer;
      const Written w = Write(vouchers);
      const XmlElement d = w.Find("disp");
      // The length of the payer's number chooses the element: 11 digits make a CPF, but only in
      // 3.00. In 1.00 the same 11 digits go out as CNPJPg.
      const bool cpf = version == ve300 && std::string(payer).size() == 11;
      EXPECT_EQ(d.Text(cpf ? "CPFPg" : "CNPJPg"), payer);
      EXPECT_FALSE(d.Child(cpf ? "CNPJPg" : "CPFPg"));
      // The amount is never set here, yet 3.00 writes its element, while 1.00 has none.
      EXPECT_EQ(static_cast<bool>(d.Child("vValePed")), version == ve300);
    }
  }
}

TEST(ManifestWriter, VehicleOwner) {
  struct Row {
    const char* ie;
    const char* written;
  };
  // The owner's IE keeps the word ISENTO, where the issuer's is emptied. Otherwise punctuation is
  // stripped, so 12.345.678-9 becomes 123456789.
  const Row rows[] = {{"ISENTO", "ISENTO"}, {"12.345.678-9", "123456789"}, {"", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ie);
    TMDFe mdfe;
    test::FillMinimal(mdfe, ve300);
    Tprop& prop = mdfe.rodo.veicTracao.prop;
    prop.CNPJCPF = test::kOtherCnpj;
    prop.RNTRC = "1234-5678";
    prop.xNome = "DONO";
    prop.IE = row.ie;
    prop.UF = "PR";
    const Written w = Write(mdfe);
    const XmlElement written = w.Find("prop");
    EXPECT_EQ(written.Text("IE"), row.written);
    // Asked apart from the text, because an empty IE must still be written as an element, and
    // without an alert.
    EXPECT_TRUE(written.Child("IE"));
    EXPECT_EQ(written.Text("RNTRC"), "12345678");
    EXPECT_TRUE(w.clean) << (w.alerts.empty() ? "" : w.alerts.front());
  }

  TMDFe named_only;
  test::FillMinimal(named_only, ve300);
  // A name alone is enough to open the owner's group. The missing number is then written as
  // fourteen zeros and the manifest is no longer clean.
  named_only.rodo.veicTracao.prop.xNome = "DONO";
  const Written w = Write(named_only);
  EXPECT_EQ(w.Find("prop").Text("CNPJ"), "00000000000000");
  EXPECT_FALSE(w.clean);

  TMDFe no_owner;
  test::FillMinimal(no_owner, ve300);
  // No owner data at all means no group, while a state that does not exist is alerted under the
  // vehicle's own UF.
  no_owner.rodo.veicTracao.UF = "XX";
  const Written bad_uf = Write(no_owner);
  EXPECT_FALSE(bad_uf.Has("prop"));
  EXPECT_TRUE(bad_uf.Alerted("#23/UF"));
}

// One manifest is written again and again under changing issuer, modal and lists. Each step
// depends on what the earlier ones left in it, so the order matters.
TEST(ManifestWriter, DocumentListsFollowTheIssuer) {
  TMDFe mdfe;
  test::FillMinimal(mdfe, ve300);
  TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga[0];
  mun.infNFe.New().chNFe = test::kNfeKey;
  // The hyphen must not reach the output: the key is reduced to its digits before it is written.
  mun.infCTe[0].chCTe = std::string(test::kCteKey).insert(10, "-");
  mun.infCTe[0].infEntregaParcial.qtdTotal = 3;     // only an air manifest has partial deliveries
  mun.infMDFeTransp.New().chMDFe = test::kMdfeKey;  // only a waterway manifest carries manifests
  Written w = Write(mdfe);
  EXPECT_EQ(w.Find("chCTe").Value(), test::kCteKey);
  EXPECT_FALSE(w.Has("infNFe"));
  EXPECT_FALSE(w.Has("infEntregaParcial"));
  EXPECT_FALSE(w.Has("infMDFeTransp"));
  // A document of the host's that the rule leaves out is alerted, which names it and says why.
  EXPECT_TRUE(w.Alerted("1 documento(s) infNFe informado(s) e não gerado(s): um MDF-e de transportador"));
  EXPECT_TRUE(w.Alerted("infMDFeTransp informado(s) e não gerado(s): só o modal aquaviário"));
  // Exactly the two alerts above. The partial delivery was also left out, so it must have been
  // dropped silently.
  EXPECT_EQ(w.alerts.size(), 2u) << w.alerts.front();
  // Layout 3.00 has no paper CT: one given is left out and alerted.
  mun.infCT.New().nCT = "1";
  w = Write(mdfe);
  EXPECT_FALSE(w.Has("infCT"));
  EXPECT_TRUE(w.Alerted("infCT informado(s) e não gerado(s): o leiaute 3.00 não tem o grupo infCT"));
  // Emptied again, or its alert would turn up in the writes that follow.
  mun.infCT.Clear();

  // Own cargo and the waterway turn both rules round: the CT-e is now the one left out and
  // alerted, while the NF-e and the carried manifest are written.
  mdfe.Ide.tpEmit = teTranspCargaPropria;
  mdfe.Ide.modal = moAquaviario;
  w = Write(mdfe);
  EXPECT_FALSE(w.Has("infCTe"));
  EXPECT_EQ(w.Find("chNFe").Value(), test::kNfeKey);
  EXPECT_EQ(w.Find("chMDFe").Value(), test::kMdfeKey);
  EXPECT_TRUE(w.Alerted("infCTe informado(s) e não gerado(s): um MDF-e de carga própria"));
  // Nor has it a paper NF, in any manifest.
  mun.infNF.New().nNF = 12;
  w = Write(mdfe);
  EXPECT_FALSE(w.Has("infNF"));
  EXPECT_TRUE(w.Alerted("1 documento(s) infNF informado(s) e não gerado(s): o leiaute 3.00 não tem o grupo infNF"));
  mun.infNF.Clear();

  // Back to a carrier, now by air, so the partial delivery set at the start finally appears.
  mdfe.Ide.tpEmit = teTransportadora;
  mdfe.Ide.modal = moAereo;
  mun.infCTe[0].chCTe = "";
  w = Write(mdfe);
  EXPECT_EQ(w.Find("infEntregaParcial").Text("qtdTotal"), "3.0000");
  EXPECT_TRUE(w.Has("chCTe"));
  EXPECT_TRUE(w.Alerted("chCTe"));
  // An empty key is reported as missing, not also as invalid. Only a key that is present has its
  // check digit judged, as in the last step.
  EXPECT_FALSE(w.Alerted("(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"));

  mun.infCTe[0].chCTe = std::string(test::kCteKey).replace(43, 1, "0");  // wrong check digit
  EXPECT_TRUE(Write(mdfe).Alerted("(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"));
}

// The newer fields are given values first, so that their absence can be put down to the layout.
TEST(ManifestWriter, Layout100LeavesOutTheNewerElements) {
  TMDFe mdfe;
  test::FillComplete(mdfe, moAquaviario, ve100, false);
  mdfe.aquav.irin = "IRIN1";
  const TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga[0];
  mdfe.infDoc.infMunDescarga[0].infCTe[0].indReentrega = "1";
  mdfe.infDoc.infMunDescarga[0].infCTe[0].peri.New().nONU = "1203";
  // Makes sure the dangerous-goods entry really is in the manifest; otherwise the check for an
  // absent peri would prove nothing.
  ASSERT_FALSE(mun.infCTe[0].peri.Empty());
  const Written w = Write(mdfe);
  for (const char* absent : {"irin", "prtTrans", "tpNav", "xBalsa", "infUnidTranspVazia", "peri", "indReentrega"}) {
    EXPECT_FALSE(w.Has(absent)) << absent;
  }
  // Neighbours of the absent elements that 1.00 does have. They show that single elements are left
  // out and not whole groups.
  for (const char* present : {"CNPJAgeNav", "infUnidCargaVazia", "infCT"}) EXPECT_TRUE(w.Has(present)) << present;
}

TEST(ManifestWriter, RailAndAirMomentsLeftOutWhenUnset) {
  for (const TVersaoMDFe version : {ve300, ve100}) {
    TMDFe mdfe;
    test::FillComplete(mdfe, moFerroviario, version, false);
    // A default-built DateTime counts as unset and leaves the element out, whichever the layout.
    mdfe.ferrov.dhTrem = DateTime();
    const Written w = Write(mdfe);
    EXPECT_FALSE(w.Has("dhTrem"));
    // The wagon's first element differs between the layouts, so this also catches the weights
    // slipping into 1.00.
    EXPECT_EQ(w.Find("vag").Child().Name(), version == ve300 ? "pesoBC" : "serie");
  }
  TMDFe air;
  test::FillComplete(air, moAereo, ve300, false);
  air.aereo.dVoo = DateTime();
  EXPECT_FALSE(Write(air).Has("dVoo"));
}

TEST(ManifestWriter, ProductPlacesAndTechnicalContact) {
  TMDFe mdfe;
  test::FillComplete(mdfe, moRodoviario, ve300, false);
  // With all values at zero the place is written as an empty group. One coordinate is enough to
  // bring out both, so the next one has a longitude of 0.000000 beside its latitude.
  mdfe.prodPred.infLocalCarrega = {};
  mdfe.prodPred.infLocalDescarrega = {0, -25.5, 0};
  // The writer is used directly because the identifier and the code are set on it, and the Write
  // helper offers no way to pass them.
  TMDFeW writer(mdfe);
  writer.IdCSRT = 1;
  writer.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
  writer.GerarXml();
  const XmlElement doc = XmlElement::Document(writer.Gerador.ArquivoFormatoXML);
  const XmlElement lotacao = doc.Find("infLotacao");
  EXPECT_EQ(lotacao.Child("infLocalCarrega").Content(), "");
  EXPECT_EQ(lotacao.Child("infLocalDescarrega").Text("latitude"), "-25.500000");
  EXPECT_EQ(lotacao.Child("infLocalDescarrega").Text("longitude"), "0.000000");

  const XmlElement resp = doc.Find("infRespTec");
  EXPECT_EQ(resp.Text("idCSRT"), "001");
  // The hash is worked out outside the writer: SHA-1 over the code followed by the 44-digit key,
  // in Base64. The key must be read after GerarXml, which puts it into the Id.
  const test::ToolResult hash = test::RunTool(
      {test::kPython, "-c",
       "import sys,hashlib,base64;print(base64.b64encode(hashlib.sha1(sys.stdin.buffer.read()).digest()).decode())"},
      writer.CSRT + mdfe.infMDFe.Id.substr(4));
  ASSERT_EQ(hash.status, 0) << hash.err;
  // Python's print ends its output with a line feed, so one is added before comparing.
  EXPECT_EQ(resp.Text("hashCSRT") + "\n", hash.out);

  // Each of these fields governs its group: without a product name or a contact's CNPJ the whole
  // group goes, though its other fields are still filled.
  mdfe.prodPred.xProd = "";
  mdfe.infRespTec.CNPJ = "";
  const Written without = Write(mdfe);
  EXPECT_FALSE(without.Has("prodPred"));
  EXPECT_FALSE(without.Has("infRespTec"));
}

// Values in the forms the national schema takes: the rail weights' type below 1 only as "0.00" or two decimals and
// from 1 on with three; the apportioned quantity with up to three decimals whatever its size.
TEST(ManifestWriter, DecimalsInTheFormsTheirTypesTake) {
  // The form is chosen after rounding, not before. 0.999 to two decimals is 1.00, no longer below
  // 1, so it goes out with three as 1.000. 0.125 stays below 1 and becomes 0.13, while the
  // quantity keeps all of 0.125.
  const struct {
    const char* reason;
    double value;
    const char* rail;      // pesoBC, pesoR, TU
    const char* quantity;  // qtdRat; empty: left out
  } cases[] = {
      {"zero", 0, "0.00", ""},
      {"a half", 0.5, "0.50", "0.500"},
      {"below 1 with three decimals", 0.125, "0.13", "0.125"},
      {"below 1, rounding up to 1 with two decimals", 0.999, "1.000", "0.999"},
      {"one", 1, "1.000", "1.000"},
      {"three decimals", 2.125, "2.125", "2.125"},
      {"the largest", 999.999, "999.999", "999.999"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    TMDFe mdfe;
    test::FillComplete(mdfe, moFerroviario, ve300, false);
    TvagCollectionItem& vag = mdfe.ferrov.vag[0];
    vag.pesoBC = vag.pesoR = vag.TU = row.value;
    TinfUnidTranspCollectionItem& unit = mdfe.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0];
    // The quantity exists both on the transport unit and on the cargo unit within it, and the two
    // must follow the same rule.
    unit.qtdRat = unit.infUnidCarga[0].qtdRat = row.value;
    const Written w = Write(mdfe);
    EXPECT_TRUE(w.clean) << (w.alerts.empty() ? "" : w.alerts.front());
    const XmlElement written = w.Find("vag");
    for (const char* field : {"pesoBC", "pesoR", "TU"}) EXPECT_EQ(written.Child(field).Value(), row.rail) << field;
    const XmlElement transport = w.Find("infUnidTransp");
    // For zero the element is absent and its value reads as empty, whereas the rail weights write
    // their zero as 0.00.
    EXPECT_EQ(transport.Child("qtdRat").Value(), row.quantity);
    EXPECT_EQ(transport.Child("infUnidCarga").Child("qtdRat").Value(), row.quantity);
    EXPECT_EQ(test::SchemaErrors(w.xml, "MDFe/mdfe_v3.00.xsd"), "");
    EXPECT_EQ(test::ElementSchemaErrors(w.xml, "ferrov", kMDFeNamespace, "MDFe/mdfeModalFerroviario_v3.00.xsd"), "");
    // Read back, the quantity keeps its three decimals.
    TMDFe read;
    TMDFeR reader(read);
    reader.Leitor.SetArquivo(w.xml);
    ASSERT_TRUE(reader.LerXml());
    const TinfUnidTranspCollectionItem& back = read.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0];
    // Compared exactly: a quantity cut to two decimals on the way, 0.125 turning into 0.13, would
    // fail here.
    EXPECT_EQ(back.qtdRat, row.value);
    EXPECT_EQ(back.infUnidCarga[0].qtdRat, row.value);
  }
}

// The writer's bounds of a text are the national schema's: a text at them is written clean, one past them is alerted.
TEST(ManifestWriter, TextsTakeTheSchemasBounds) {
  // Each row sits right on a bound and one character past it, above for the 5,000 and below for
  // the others. The setter is a plain function pointer, so the lambdas must not capture anything.
  const struct {
    const char* reason;
    TModalMDFe modal;
    void (*set)(TMDFe&, const std::string&);
    std::string within, past;
    const char* alert;
  } rows[] = {
      {"complementary information, up to 5,000", moRodoviario,
       [](TMDFe& m, const std::string& t) { m.infAdic.infCpl = t; }, std::string(5000, 'A'), std::string(5001, 'A'),
       "infCpl(Informações complementares"},
      {"the issuer's municipality, from 2", moRodoviario,
       [](TMDFe& m, const std::string& t) { m.emit.enderEmit.xMun = t; }, "AB", "A", "xMun(Nome do Município)"},
      {"the issuer's e-mail, from 6", moRodoviario, [](TMDFe& m, const std::string& t) { m.emit.enderEmit.email = t; },
       "a@b.co", "a@b.c", "email(Endereço de Email)"},
      {"a contract's number, from 2", moRodoviario,
       [](TMDFe& m, const std::string& t) { m.rodo.infANTT.infContratante[0].infContrato.NroContrato = t; }, "12", "1",
       "NroContrato("},
      {"a wagon's type, of 3", moFerroviario, [](TMDFe& m, const std::string& t) { m.ferrov.vag[0].tpVag = t; }, "HFE",
       "HF", "tpVag("},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    TMDFe mdfe;
    test::FillComplete(mdfe, row.modal, ve300, false);
    // The text at the bound has to satisfy the writer and the schemas alike; if the two disagreed
    // on the bound, one of these checks would fail.
    row.set(mdfe, row.within);
    Written w = Write(mdfe);
    EXPECT_TRUE(w.clean) << (w.alerts.empty() ? "" : w.alerts.front());
    EXPECT_EQ(test::SchemaErrors(w.xml, "MDFe/mdfe_v3.00.xsd"), "");
    if (row.modal == moFerroviario) {
      EXPECT_EQ(test::ElementSchemaErrors(w.xml, "ferrov", kMDFeNamespace, "MDFe/mdfeModalFerroviario_v3.00.xsd"), "");
    } else {
      EXPECT_EQ(test::ElementSchemaErrors(w.xml, "rodo", kMDFeNamespace, "MDFe/mdfeModalRodoviario_v3.00.xsd"), "");
    }
    row.set(mdfe, row.past);
    w = Write(mdfe);
    EXPECT_FALSE(w.clean);
    // The alert must name the row's own field, so that one raised elsewhere in the manifest cannot
    // pass for it.
    EXPECT_TRUE(w.Alerted(row.alert)) << (w.alerts.empty() ? "" : w.alerts.front());
  }
}

// The first Next yields the first payment, which is dropped; the second yields the one that stands
// at index 1 of infPag. Callers check that there is one.
XmlElement SecondPayment(const std::string& xml) {
  XmlElements payments = XmlElement::Document(xml).Find("infANTT").Children("infPag");
  payments.Next();
  return payments.Next();
}

// An optional value that rounds to zero at its places is written as its zero would be: not at all.
TEST(ManifestWriter, AnOptionalValueThatRoundsToZeroIsLeftOut) {
  TMDFe mdfe;
  test::FillComplete(mdfe, moRodoviario, ve300, false);
  TinfPagCollectionItem& pix = mdfe.rodo.infANTT.infPag[1];
  // To two places 0.004 is 0.00 and is left out, while 0.005 further down rounds up to 0.01 and is
  // written. The test for zero therefore looks at the rounded value.
  pix.vAdiant = 0.004;
  Written w = Write(mdfe);
  EXPECT_TRUE(w.clean) << (w.alerts.empty() ? "" : w.alerts.front());
  // Without this check, a missing payment would also have no vAdiant and the next line would pass
  // for the wrong reason.
  ASSERT_TRUE(SecondPayment(w.xml));
  EXPECT_FALSE(SecondPayment(w.xml).Child("vAdiant"));
  EXPECT_EQ(test::ElementSchemaErrors(w.xml, "rodo", kMDFeNamespace, "MDFe/mdfeModalRodoviario_v3.00.xsd"), "");
  pix.vAdiant = 0.005;
  w = Write(mdfe);
  EXPECT_EQ(SecondPayment(w.xml).Text("vAdiant"), "0.01");
}

// The insurer's group: written whenever the manifest names an insurer, whoever issues it, with an empty CNPJ (which
// the layout allows) when it has no number; never without a name, which the layout requires.
TEST(ManifestWriter, InsurerGroupFollowsTheInsurersName) {
  // The group follows the name, and clean follows the number. A number without a name is dropped
  // without an alert. The last row has fourteen digits, but its check digits do not fit, so the
  // group is written and the manifest is not clean.
  const struct {
    const char* reason;
    TTpEmitenteMDFe issuer;
    const char* name;
    const char* cnpj;
    bool group;
    bool clean;
  } cases[] = {
      {"a carrier's insurer with its number", teTransportadora, "SEGURADORA", test::kOtherCnpj, true, true},
      {"a carrier's insurer without a number", teTransportadora, "SEGURADORA", "", true, true},
      {"an own-cargo issuer's insurer without a number", teTranspCargaPropria, "SEGURADORA", "", true, true},
      {"an own-cargo issuer's insurer with its number", teTranspCargaPropria, "SEGURADORA", test::kOtherCnpj, true,
       true},
      {"no insurer", teTransportadora, "", "", false, true},
      {"a number without a name", teTranspCargaPropria, "", test::kOtherCnpj, false, true},
      {"a number that is not one is still refused", teTransportadora, "SEGURADORA", "11222333000100", true, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    TMDFe mdfe;
    test::FillComplete(mdfe, moRodoviario, ve300, false);
    mdfe.Ide.tpEmit = row.issuer;
    // An own-cargo manifest lists NF-e, a carrier's CT-e.
    if (row.issuer == teTranspCargaPropria) {
      // The carrier's lists are emptied because documents that the issuer's kind leaves out raise
      // an alert, which would spoil the clean result expected here.
      TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga[0];
      mun.infCTe.Clear();
      mun.infCT.Clear();
      mun.infNFe.New().chNFe = test::kNfeKey;
    }
    TSegCollectionItem& seg = mdfe.seg[0];
    seg.xSeg = row.name;
    seg.CNPJ = row.cnpj;
    const Written w = Write(mdfe);
    EXPECT_EQ(w.clean, row.clean) << (w.alerts.empty() ? "" : w.alerts.front());
    const XmlElement group = w.Find("seg").Child("infSeg");
    ASSERT_EQ(static_cast<bool>(group), row.group);
    // The policy number belongs to seg and not to the insurer, so it stays even when infSeg is
    // left out.
    EXPECT_EQ(w.Find("seg").Text("nApol"), "APL-123");
    // A refused number would not satisfy the schema, so such a row ends here.
    if (!row.clean) continue;
    if (row.group) {
      EXPECT_EQ(group.Text("xSeg"), row.name);
      // An empty CNPJ must be present as an element, which comparing its value alone would not
      // show.
      ASSERT_TRUE(group.Child("CNPJ"));
      EXPECT_EQ(group.Child("CNPJ").Value(), row.cnpj);
    }
    EXPECT_EQ(test::SchemaErrors(w.xml, "MDFe/mdfe_v3.00.xsd"), "");
  }
}

TEST(ManifestWriter, SupplementSignatureAndProtocol) {
  TMDFe mdfe;
  test::FillComplete(mdfe, moRodoviario, ve300, true);
  mdfe.procMDFe.xMotivo = "Rejeição: <campo> & \"valor\"";
  // With neither message nor code the infFisco group is left out. The message alone brings it back
  // further down, while the code is still 0.
  mdfe.procMDFe.xMsg = "";
  mdfe.procMDFe.cMsg = 0;
  const Written w = Write(mdfe);
  EXPECT_EQ(w.xml.rfind("<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe ", 0), 0u);
  EXPECT_NE(w.xml.find("<qrCodMDFe><![CDATA[https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe="), std::string::npos);
  // The address stands in a CDATA section, so its ampersand is written as it is and not as an
  // entity.
  EXPECT_NE(w.xml.find("&tpAmb=2]]></qrCodMDFe></infMDFeSupl><Signature"), std::string::npos);
  // The signature must refer to the Id the writer gave the manifest, not to one filled in
  // beforehand.
  EXPECT_NE(w.xml.find("<Reference URI=\"#" + mdfe.infMDFe.Id + "\">"), std::string::npos);
  EXPECT_NE(w.xml.find("</Signature></MDFe><protMDFe versao=\"3.00\"><infProt>"), std::string::npos);
  const XmlElement prot = w.Find("protMDFe");
  EXPECT_EQ(prot.Child("infProt").Text("xMotivo"), mdfe.procMDFe.xMotivo);  // escaped, so it reads back whole
  EXPECT_EQ(prot.Child("infProt").Text("dhRecbto").substr(0, 19), "2024-05-10T14:31:05");
  EXPECT_EQ(prot.Child("infProt").Text("dhRecbto").size(), 25u);  // with its offset, as the schema wants
  EXPECT_FALSE(prot.Child("infFisco"));
  EXPECT_TRUE(w.xml.ends_with("</protMDFe></mdfeProc>"));

  mdfe.procMDFe.xMsg = "Aviso";
  EXPECT_EQ(Write(mdfe).Find("infFisco").Text("xMsg"), "Aviso");

  // The digest and the certificate are still there, yet the lack of this one value drops the whole
  // group instead of leaving half a signature.
  mdfe.signature.SignatureValue = "";  // not all three: not signed
  EXPECT_FALSE(Write(mdfe).Has("Signature"));
}

}  // namespace
}  // namespace tarvo::mdfe
