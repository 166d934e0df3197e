// What the reader makes of manifests that our writer would not have written.
#include <gtest/gtest.h>

#include <string>

#include "foundation/core/errors.h"
#include "manifests.h"
#include "mdfe/document/reader.h"

namespace tarvo::mdfe {
namespace {

// Builds short manifests as text, reads them with TMDFeR and checks what ends up in the model.
// Manifest() puts an identification block and a body into the frame that the reader needs, and
// Read() runs the reader and expects success; the test of refusals runs the reader by hand because
// it needs the exception. Several inputs hold rival or misplaced elements, so that the
// expectations show which one the reader takes for a given layout.
constexpr char kIde[] = "<ide><cUF>35</cUF><cMDF>34567812</cMDF><dhEmi>2024-05-10T14:30:00-04:00</dhEmi></ide>";

// The Id always holds a good key, so rows that need a bad or missing Id write their own frame.
// `versao` goes into the attribute as given, which lets a test pass "tres".
std::string Manifest(std::string_view versao, std::string_view body, std::string_view ide = kIde) {
  return std::string("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"") + std::string(versao) +
         "\" Id=\"MDFe" + test::kMdfeKey + "\">" + std::string(ide) + std::string(body) + "</infMDFe></MDFe>";
}

// The reader fills the TMDFe it was constructed with, so the results outlive the reader. Whatever
// the model held before the call is still there when reading starts, and two tests below depend on
// that.
void Read(const std::string& xml, TMDFe& mdfe) {
  TMDFeR reader(mdfe);
  reader.Leitor.SetArquivo(xml);
  EXPECT_TRUE(reader.LerXml());
}

TEST(ManifestReader, RefusesWhatItCannotRead) {
  struct Row {
    const char* why;
    std::string xml;
    const char* message;  // empty: a conversion error
  };
  const std::string frame = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";
  // Bad attributes of infMDFe give an Exception with a fixed message, and a version that is no
  // number gives the same one as a missing version. Bad values further inside give EConvertError.
  // A missing cMDF or nNF counts as bad and not as zero, and 2024-02-30 is well formed but not in
  // the calendar.
  const Row rows[] = {
      {"an Id without digits", frame + "<infMDFe versao=\"3.00\" Id=\"MDFe\">" + kIde + "</infMDFe></MDFe>",
       "Não encontrei o atributo: Id"},
      {"no Id at all", frame + "<infMDFe versao=\"3.00\">" + kIde + "</infMDFe></MDFe>",
       "Não encontrei o atributo: Id"},
      {"no version", frame + "<infMDFe Id=\"MDFe" + test::kMdfeKey + "\">" + kIde + "</infMDFe></MDFe>",
       "Não encontrei o atributo: versao"},
      {"a version that is no number", Manifest("tres", ""), "Não encontrei o atributo: versao"},
      {"a numeric code that is no number", Manifest("3.00", "", "<ide><cMDF>12A45678</cMDF></ide>"), ""},
      {"no numeric code", Manifest("3.00", "", "<ide><cUF>35</cUF></ide>"), ""},
      {"an impossible date", Manifest("3.00", "", "<ide><cMDF>1</cMDF><dhEmi>2024-02-30T10:00:00</dhEmi></ide>"), ""},
      {"a paper invoice without number",
       Manifest("1.00", "<infDoc><infMunDescarga><infNF><CNPJ>1</CNPJ></infNF></infMunDescarga></infDoc>"), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TMDFe mdfe;
    TMDFeR reader(mdfe);
    reader.Leitor.SetArquivo(row.xml);
    if (*row.message == '\0') {
      EXPECT_THROW(reader.LerXml(), EConvertError);
      continue;
    }
    // The conversion error has its own handler, ahead of the general one, so that it counts as the
    // wrong kind of failure whatever its text says.
    try {
      reader.LerXml();
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      ADD_FAILURE() << e.what();
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

TEST(ManifestReader, IdentificationRules) {
  TMDFe mdfe;
  Read(Manifest("3.00", "<emit><CPF>12345678909</CPF><xNome>A &amp; B</xNome></emit>",
                "<ide><cMDF>00000042</cMDF><modal>7</modal><dhEmi>2024-05-10T14:30:00-04:00</dhEmi>"
                "<indCanalVerde>1</indCanalVerde><indCarregaPosterior>0</indCarregaPosterior></ide>"),
       mdfe);
  EXPECT_EQ(mdfe.infMDFe.versao, 3.0);
  EXPECT_EQ(mdfe.infMDFe.Id, std::string("MDFe") + test::kMdfeKey);
  // Leading zeros are lost in the number: 00000042 is read as 42.
  EXPECT_EQ(mdfe.Ide.cMDF, 42);
  EXPECT_EQ(mdfe.Ide.modal, moRodoviario);                              // an unknown code gives the first value
  EXPECT_EQ(mdfe.Ide.dhEmi, DateTime::Encode(2024, 5, 10, 14, 30, 0));  // the clock time as written
  EXPECT_EQ(mdfe.Ide.indCanalVerde, tiSim);
  EXPECT_EQ(mdfe.Ide.indCarregaPosterior, tiNao);
  EXPECT_EQ(mdfe.emit.CNPJCPF, test::kCpf);
  EXPECT_EQ(mdfe.emit.xNome, "A & B");

  // An ide without cMDF is refused above, but a manifest with no ide at all is read, and the
  // groups after it are filled as usual.
  TMDFe without_ide;
  Read(Manifest("3.00", "<emit><CNPJ>11222333000181</CNPJ></emit><tot><vCarga>1,5</vCarga></tot>", ""), without_ide);
  EXPECT_EQ(without_ide.emit.CNPJCPF, test::kIssuerCnpj);
  // A decimal comma is accepted, so "1,5" gives 1.5.
  EXPECT_EQ(without_ide.tot.vCarga, 1.5);
}

TEST(ManifestReader, OlderLayoutKeepsItsOwnGroups) {
  // Mixes what layout 1.00 reads with groups and fields it must pass over, such as infANTT, seg
  // and prodPred. RNTRC appears twice with different values, so the check below tells which of the
  // two was taken.
  const std::string body =
      "<infModal versaoModal=\"1.00\"><rodo><RNTRC>12345678</RNTRC><CIOT>123456789012</CIOT>"
      "<valePed><disp><CNPJForn>44555666000181</CNPJForn><CNPJPg>77888999000181</CNPJPg><vValePed>9.00</vValePed>"
      "</disp></valePed><infANTT><RNTRC>87654321</RNTRC></infANTT></rodo></infModal>"
      "<infDoc><infMunDescarga><infCT><nCT>1</nCT></infCT><infNF><nNF>12</nNF></infNF>"
      "<infCTe><chCTe>1</chCTe><indReentrega>1</indReentrega><peri><nONU>1203</nONU></peri></infCTe>"
      "</infMunDescarga></infDoc><seg><nApol>1</nApol></seg><prodPred><xProd>X</xProd></prodPred>";
  // "<ide>" is five characters long, so position 5 is just after the opening tag and the two new
  // elements become the first children of ide.
  const std::string ide = std::string(kIde).insert(5, "<tpTransp>2</tpTransp><indCanalVerde>1</indCanalVerde>");
  TMDFe mdfe;
  Read(Manifest("1.00", body, ide), mdfe);
  EXPECT_EQ(mdfe.rodo.RNTRC, "12345678");
  EXPECT_EQ(mdfe.rodo.CIOT, "123456789012");
  ASSERT_EQ(mdfe.rodo.valePed.disp.Count(), 1);
  EXPECT_EQ(mdfe.rodo.valePed.disp[0].CNPJPg, test::kThirdCnpj);
  // The text has 9.00 here, but in this layout the value is not read and the field stays 0.
  EXPECT_EQ(mdfe.rodo.valePed.disp[0].vValePed, 0);
  EXPECT_EQ(mdfe.rodo.infANTT.RNTRC, "");
  // The skipped fields keep the values of a new model, although the text gives a code for each.
  EXPECT_EQ(mdfe.Ide.tpTransp, ttNenhum);
  EXPECT_EQ(mdfe.Ide.indCanalVerde, tiNao);
  const TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga[0];
  EXPECT_EQ(mun.infCT.Count(), 1);
  EXPECT_EQ(mun.infNF[0].nNF, 12);
  EXPECT_EQ(mun.infCTe[0].indReentrega, "");
  EXPECT_TRUE(mun.infCTe[0].peri.Empty());
  EXPECT_TRUE(mdfe.seg.Empty());
  EXPECT_EQ(mdfe.prodPred.xProd, "");
}

TEST(ManifestReader, RoadModalChoices) {
  // Sets rivals side by side: a valePed inside and one outside infANTT, a foreign id next to a
  // CNPJ, bank codes next to a PIX key, and instalments under both values of indPag. The checks
  // below show which one counts.
  const std::string body =
      "<infModal versaoModal=\"3.00\"><rodo>"
      "<infANTT><RNTRC>12345678</RNTRC><infCIOT><CIOT>111111111111</CIOT><CPF>12345678909</CPF></infCIOT>"
      "<valePed><disp><CNPJForn>44555666000181</CNPJForn><CPFPg>98765432100</CPFPg><vValePed>9.5</vValePed>"
      "<tpValePed>02</tpValePed></disp><categCombVeic>04</categCombVeic></valePed>"
      "<infPag><CPF>12345678909</CPF><Comp><tpComp>99</tpComp><vComp>1</vComp></Comp><vContrato>1</vContrato>"
      "<indPag>0</indPag><infPrazo><nParcela>001</nParcela></infPrazo>"
      "<infBanc><codBanco>001</codBanco><codAgencia>1</codAgencia><PIX>chave</PIX></infBanc></infPag>"
      "<infPag><idEstrangeiro>EXT</idEstrangeiro><CNPJ>44555666000181</CNPJ><indAltoDesemp>0</indAltoDesemp>"
      "<indPag>1</indPag><indAntecipaAdiant>1</indAntecipaAdiant><infPrazo><nParcela>002</nParcela>"
      "<dVenc>2024-06-01</dVenc></infPrazo><infBanc><CNPJIPEF>44555666000181</CNPJIPEF></infBanc></infPag>"
      "</infANTT>"
      "<veicPrincipal><placa>ABC1D23</placa><prop><xNome>DONO</xNome><UF>MG</UF></prop>"
      "<condutor><xNome>JOSE</xNome><CPF>12345678909</CPF></condutor><tpRod>03</tpRod><tpCar>02</tpCar>"
      "\n   <UF>SP</UF></veicPrincipal>"
      "<veicReboque><placa>DEF4G56</placa><tpCar>01</tpCar><UF>PR</UF></veicReboque>"
      "<valePed><disp><CNPJForn>77888999000181</CNPJForn></disp></valePed>"
      "<lacRodo><nLacre>L1</nLacre></lacRodo><lacRodo><nLacre>L2</nLacre></lacRodo></rodo></infModal>";
  TMDFe mdfe;
  Read(Manifest("3.00", body), mdfe);
  const Trodo& rodo = mdfe.rodo;
  EXPECT_EQ(rodo.RNTRC, "12345678");  // infANTT's, also shown on the road group
  EXPECT_EQ(rodo.CIOT, "111111111111");
  EXPECT_EQ(rodo.infANTT.infCIOT[0].CNPJCPF, test::kCpf);
  const TvalePed& vale = rodo.infANTT.valePed;
  EXPECT_EQ(vale.disp[0].CNPJPg, test::kOtherCpf);
  EXPECT_EQ(vale.disp[0].vValePed, 9.5);
  EXPECT_EQ(vale.disp[0].tpValePed, tvpCupom);
  EXPECT_EQ(vale.categCombVeic, tcVeicCom3Eixos);
  EXPECT_TRUE(rodo.valePed.disp.Empty());  // outside infANTT: not of this layout

  ASSERT_EQ(rodo.infANTT.infPag.Count(), 2);
  const TinfPagCollectionItem& vista = rodo.infANTT.infPag[0];
  EXPECT_EQ(vista.indAltoDesemp, tiNao);  // absent: the empty code, which means no
  EXPECT_EQ(vista.Comp[0].tpComp, tcOutros);
  // An infPrazo is present, but indPag is 0 and so it is passed over. The second payment has
  // indPag 1 and keeps its instalment.
  EXPECT_TRUE(vista.infPrazo.Empty());
  EXPECT_EQ(vista.indAntecipaAdiant, tiNao);
  EXPECT_EQ(vista.infBanc.PIX, "chave");
  // The PIX key excludes the bank codes: codBanco was 001 in the text and stays empty in the
  // model.
  EXPECT_EQ(vista.infBanc.codBanco, "");
  const TinfPagCollectionItem& prazo = rodo.infANTT.infPag[1];
  EXPECT_EQ(prazo.idEstrangeiro, "EXT");
  // The foreign id comes first in the choice, so the CNPJ that follows it in the same infPag is
  // dropped.
  EXPECT_EQ(prazo.CNPJCPF, "");
  EXPECT_EQ(prazo.indAltoDesemp, tiSim);  // "0" is no code of this indicator
  EXPECT_EQ(prazo.indAntecipaAdiant, tiSim);
  ASSERT_EQ(prazo.infPrazo.Count(), 1);
  // Read as a number, "002" becomes 2.
  EXPECT_EQ(prazo.infPrazo[0].nParcela, 2);
  EXPECT_EQ(prazo.infPrazo[0].dVenc, DateTime::Encode(2024, 6, 1));
  EXPECT_EQ(prazo.infBanc.CNPJIPEF, test::kOtherCnpj);

  const TveicTracao& veic = rodo.veicTracao;
  EXPECT_EQ(veic.placa, "ABC1D23");
  EXPECT_EQ(veic.UF, "SP");  // its own, not the owner's, wherever it stands
  EXPECT_EQ(veic.prop.UF, "MG");
  EXPECT_EQ(veic.tpRod, trCavaloMecanico);
  EXPECT_EQ(veic.condutor[0].CPF, test::kCpf);
  EXPECT_EQ(rodo.veicReboque[0].UF, "PR");
  EXPECT_EQ(rodo.veicReboque[0].tpCar, tcAberta);
  ASSERT_EQ(rodo.lacRodo.Count(), 2);
  EXPECT_EQ(rodo.lacRodo[1].nLacre, "L2");
}

TEST(ManifestReader, TransportUnitsKeepTheirOwnQuantity) {
  struct Row {
    const char* why;
    const char* unit;
    double qtdRat;
  };
  // qtdRat exists on the transport unit and on the cargo units inside it. A search by name at any
  // depth would find 9 in the first two rows; the right answers are the unit's own 1.5, and 0 when
  // it has none. In the third row the fifth decimal, 6, rounds 1.23456 up to 1.2346.
  const Row rows[] = {
      {"after its cargo units", "<infUnidCarga><qtdRat>9</qtdRat></infUnidCarga><qtdRat>1.5</qtdRat>", 1.5},
      {"only the cargo units have one", "<infUnidCarga><qtdRat>9</qtdRat></infUnidCarga>", 0},
      {"rounded to four places", "<qtdRat>1.23456</qtdRat>", 1.2346},
      {"a comma for a point", "<qtdRat>2,5</qtdRat>", 2.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TMDFe mdfe;
    Read(Manifest("3.00", std::string("<infDoc><infMunDescarga><infNFe><chNFe>1</chNFe><infUnidTransp>") + row.unit +
                              "</infUnidTransp></infNFe></infMunDescarga></infDoc>"),
         mdfe);
    // This comparison allows the tiny difference that rounding in binary floating point can leave.
    EXPECT_DOUBLE_EQ(mdfe.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0].qtdRat, row.qtdRat);
  }
}

TEST(ManifestReader, SignatureSupplementAndProtocol) {
  const std::string signature =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#MDFe1\">"
      "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
      "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature>";
  // The address stands in a CDATA section, where a bare & is legal, and it must reach the model
  // without the CDATA marks.
  const std::string bare = std::string(
                               "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" "
                               "Id=\"MDFe") +
                           test::kMdfeKey + "\">" + kIde +
                           "</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[https://x/?a=1&b=2]]></qrCodMDFe>"
                           "</infMDFeSupl>" +
                           signature + "</MDFe>";
  TMDFe signed_only;
  signed_only.procMDFe.nProt = "kept";
  Read(bare, signed_only);
  EXPECT_EQ(signed_only.infMDFeSupl.qrCodMDFe, "https://x/?a=1&b=2");
  EXPECT_EQ(signed_only.signature.URI, "#MDFe1");
  EXPECT_EQ(signed_only.signature.DigestValue, "ZGln");
  EXPECT_EQ(signed_only.signature.X509Certificate, "Y2VydA==");
  // A manifest without a protocol leaves procMDFe as it was, so a TMDFe used for a second reading
  // still shows the earlier protocol.
  EXPECT_EQ(signed_only.procMDFe.nProt, "kept");

  // The same manifest is now inside mdfeProc, and the reader has to find it below that root.
  // infFisco is a sibling of infProt, not a part of it, yet its cMsg and xMsg land in the same
  // procMDFe as the protocol's fields.
  const std::string processed =
      "<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" + bare +
      "<protMDFe versao=\"3.00\"><infProt Id=\"MDFe941\"><tpAmb>2</tpAmb><verAplic>V1</verAplic><chMDFe>" +
      test::kMdfeKey +
      "</chMDFe><dhRecbto>2024-05-10T14:31:05-03:00</dhRecbto><nProt>941240000012345</nProt><digVal>ZGln</digVal>"
      "<cStat>100</cStat><xMotivo>Autorizado &lt;ok&gt;</xMotivo></infProt><infFisco><cMsg>7</cMsg><xMsg>Aviso</xMsg>"
      "</infFisco></protMDFe></mdfeProc>";
  TMDFe mdfe;
  Read(processed, mdfe);
  const TProcMDFe& prot = mdfe.procMDFe;
  EXPECT_EQ(prot.tpAmb, taHomologacao);
  EXPECT_EQ(prot.chMDFe, test::kMdfeKey);
  EXPECT_EQ(prot.dhRecbto, DateTime::Encode(2024, 5, 10, 14, 31, 5));
  EXPECT_EQ(prot.nProt, "941240000012345");
  EXPECT_EQ(prot.cStat, 100);
  // Entities are decoded on reading, so &lt;ok&gt; arrives as <ok>.
  EXPECT_EQ(prot.xMotivo, "Autorizado <ok>");
  EXPECT_EQ(prot.cMsg, 7);
  EXPECT_EQ(prot.xMsg, "Aviso");
}

TEST(ManifestReader, ListsAreReplacedNotExtended) {
  TMDFe mdfe;
  // The model starts with content, including one CT-e under an unloading municipality, to show
  // what a reading does to lists that are already filled.
  test::FillMinimal(mdfe, ve300);
  mdfe.lacres.New().nLacre = "OLD";
  Read(Manifest("3.00", "<lacres><nLacre>NEW</nLacre></lacres>"), mdfe);
  ASSERT_EQ(mdfe.lacres.Count(), 1);
  EXPECT_EQ(mdfe.lacres[0].nLacre, "NEW");
  // The manifest read has no infDoc, yet the municipality from FillMinimal is gone: a list that
  // the XML does not mention is emptied, not kept.
  EXPECT_TRUE(mdfe.infDoc.infMunDescarga.Empty());
}

}  // namespace
}  // namespace tarvo::mdfe
