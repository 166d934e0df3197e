// The CT-e reader on what other issuers write, on broken text, and on the faults it keeps away from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cte/document/documents.h"
#include "cte/document/reader.h"
#include "cte/document/writer.h"
#include "foundation/core/errors.h"

namespace tarvo::cte::test {
namespace {

using testing::HasSubstr;

// Errors of the parser pass straight through to the caller, which the tests on broken text rely
// on.
TCTe Read(std::string_view xml) {
  TCTe cte;
  TCTeR reader(cte);
  reader.Leitor.SetArquivo(xml);
  reader.LerXml();
  return cte;
}

// Starts from a fresh document on each call, since Fill appends to lists; the same case therefore
// gives the same text each time.
std::string Written(const DocumentCase& c) {
  TCTe cte;
  Fill(cte, c);
  TCTeW writer(cte);
  writer.GerarXml();
  return writer.Gerador.ArquivoFormatoXML;
}

// Another issuer's way of writing the same groups: a declaration, indentation, apostrophes, attributes in another
// order, empty elements, a namespace prefix on the signature, and elements this layout does not know.
constexpr std::string_view kForeign = R"(<?xml version='1.0' encoding='UTF-8'?>
<cteProc xmlns='http://www.portalfiscal.inf.br/cte' versao='3.00'>
  <CTe xmlns='http://www.portalfiscal.inf.br/cte'>
    <infCte Id='CTe35261252601815000120570010000043211102938474' versao='3.00'>
      <ide>
        <cUF>35</cUF><cCT>00001234</cCT><CFOP>5353</CFOP><natOp>FRETE</natOp><mod>57</mod>
        <serie>1</serie><nCT>4321</nCT><dhEmi>2026-12-28T10:30:15-03:00</dhEmi>
        <tpCTe>0</tpCTe><modal>01</modal><tpServ>0</tpServ><indGlobalizado/>
        <extensao><toma>2</toma></extensao>
        <toma4>
          <toma>4</toma><CNPJ>94821993000106</CNPJ><xNome>TOMADOR</xNome>
          <enderToma><xLgr>RUA</xLgr><cMun>3550308</cMun><UF>SP</UF></enderToma>
        </toma4>
      </ide>
      <compl>
        <xObs>Texto &lt;/compl&gt;&lt;protCTe&gt;&lt;nProt&gt;999&lt;/nProt&gt; &amp;amp;</xObs>
        <ObsCont xCampo='A'><xTexto>primeiro</xTexto></ObsCont>
        <ObsCont
            xCampo="B &amp; C"><xTexto>segundo</xTexto></ObsCont>
      </compl>
      <rem><CNPJ>90830166000128</CNPJ><xNome>REMETENTE</xNome>
        <locColeta><CNPJ>13186091000143</CNPJ><xNome>COLETA</xNome></locColeta></rem>
      <imp><ICMS><ICMS00><CST>20</CST><vBC>1.00</vBC></ICMS00><ICMS45><CST>41</CST></ICMS45></ICMS></imp>
      <infCTeNorm>
        <infCarga><infQ><cUnid>01</cUnid><tpMed>PESO</tpMed><qCarga>1.5</qCarga></infQ>
          <infQ><cUnid>17</cUnid><qCarga>2</qCarga></infQ></infCarga>
        <infDoc><infNF><nDoc>12</nDoc>
          <infUnidCarga><tpUnidCarga>1</tpUnidCarga><idUnidCarga>SOLTA</idUnidCarga></infUnidCarga>
          <infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>T1</idUnidTransp>
            <infUnidCarga><idUnidCarga>U1</idUnidCarga><qtdRat>2.00</qtdRat></infUnidCarga>
            <infUnidCarga><idUnidCarga>U2</idUnidCarga><qtdRat>3.00</qtdRat></infUnidCarga>
            <qtdRat>0.12346</qtdRat></infUnidTransp></infNF></infDoc>
        <infModal versaoModal='3.00'><multimodal><COTM>1</COTM><seg><infSeg><xSeg>SEG</xSeg></infSeg></seg></multimodal></infModal>
      </infCTeNorm>
      <infCteSub><indAlteraToma>1</indAlteraToma></infCteSub>
    </infCte>
    <infCTeSupl><qrCodCTe><![CDATA[https://qr.example/?a=1&b=2]]></qrCodCTe></infCTeSupl>
    <ds:Signature xmlns:ds='http://www.w3.org/2000/09/xmldsig#'><ds:SignedInfo><ds:Reference URI='#CTe35261252601815000120570010000043211102938474'>
      <ds:DigestValue>ZGlnZXN0</ds:DigestValue></ds:Reference></ds:SignedInfo>
      <ds:SignatureValue>c2lnbg==</ds:SignatureValue><ds:KeyInfo><ds:X509Data><ds:X509Certificate>Y2VydA==</ds:X509Certificate></ds:X509Data></ds:KeyInfo></ds:Signature>
  </CTe>
  <protCTe versao='3.00'><infProt Id='CTe135260000012345'><tpAmb>2</tpAmb><verAplic>SP</verAplic>
    <chCTe>35261252601815000120570010000043211102938474</chCTe><dhRecbto>2026-12-28T10:31:02-03:00</dhRecbto>
    <nProt>135260000012345</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado &amp; ok</xMotivo>
  </infProt><infFisco><cMsg>7</cMsg><xMsg>Aviso</xMsg></infFisco></protCTe>
</cteProc>)";

TEST(CTeReader, ReadsOtherIssuersFormatting) {
  const TCTe cte = Read(kForeign);
  EXPECT_EQ(cte.infCTe.versao, 3.0);
  EXPECT_EQ(cte.ide.cCT, 1234);
  // The element is present but empty, which reads as the default and not as an error.
  EXPECT_EQ(cte.ide.indGlobalizado, tiNao);
  EXPECT_EQ(cte.ide.toma4.toma, tmOutros);
  // The 4 in toma4 sets this selector too. The stray toma with 2 inside extensao comes earlier in
  // the text and must not be picked up.
  EXPECT_EQ(cte.ide.toma03.Toma, tmOutros);
  EXPECT_EQ(cte.ide.toma4.enderToma.cMun, 3550308);
  // The time is kept as written, 10:30:15; the offset -03:00 isn't applied.
  EXPECT_EQ(cte.ide.dhEmi, DateTime::Encode(2026, 12, 28, 10, 30, 15));
  ASSERT_EQ(cte.compl_.ObsCont.Count(), 2);
  EXPECT_EQ(cte.compl_.ObsCont[0].xCampo, "A");
  EXPECT_EQ(cte.compl_.ObsCont[1].xCampo, "B & C");
  EXPECT_EQ(cte.compl_.ObsCont[1].xTexto, "segundo");
  EXPECT_EQ(cte.compl_.Entrega.TipoData, tdNaoInformado);
  EXPECT_EQ(cte.rem.CNPJCPF, "90830166000128");
  // locColeta inside rem has its own CNPJ and xNome, so a search that went deeper than direct
  // children could mix the two up.
  EXPECT_EQ(cte.rem.xNome, "REMETENTE");
  EXPECT_EQ(cte.rem.locColeta.xNome, "COLETA");
  EXPECT_EQ(cte.imp.ICMS.SituTrib, cst41);  // ICMS00 with another CST is skipped
  EXPECT_EQ(cte.infCTeSupl.qrCodCTe, "https://qr.example/?a=1&b=2");
  // The signature elements carry the prefix ds, so they have to be found by their local names.
  EXPECT_EQ(cte.signature.URI, "#CTe35261252601815000120570010000043211102938474");
  EXPECT_EQ(cte.signature.DigestValue, "ZGlnZXN0");
  EXPECT_EQ(cte.signature.X509Certificate, "Y2VydA==");
  EXPECT_EQ(cte.procCTe.nProt, "135260000012345");
  EXPECT_EQ(cte.procCTe.xMotivo, "Autorizado & ok");
  EXPECT_EQ(cte.procCTe.cMsg, 7);
  EXPECT_EQ(cte.procCTe.Id, "CTe135260000012345");
  EXPECT_EQ(cte.procCTe.chCTe, "35261252601815000120570010000043211102938474");
}

TEST(CTeReader, ReadsIndentedTextAsThePlainOne) {
  const DocumentCase c{"", 57, ve400, tcNormal, mdAquaviario, cst00, tsNormal, true, true};
  TCTe cte;
  Fill(cte, c);
  TCTeW writer(cte);
  writer.Gerador.Opcoes.IdentarXML = true;
  writer.GerarXml();
  // Without a line break in the text the comparison below would hold trivially, as both texts
  // would be plain.
  ASSERT_THAT(writer.Gerador.ArquivoFormatoXML, HasSubstr("\n"));
  TCTe copy = Read(writer.Gerador.ArquivoFormatoXML);
  TCTeW plain(copy);
  plain.GerarXml();
  EXPECT_EQ(plain.Gerador.ArquivoFormatoXML, Written(c));
}

TEST(CTeReader, EachValueComesFromItsOwnPlaceAndIsUnescapedOnce) {
  const TCTe cte = Read(kForeign);
  // The text contains what looks like closing and protocol tags once unescaped, so it must be cut
  // out before unescaping. The source ends in &amp;amp;, and a single pass leaves &amp;.
  EXPECT_EQ(cte.compl_.xObs, "Texto </compl><protCTe><nProt>999</nProt> &amp;");
  ASSERT_EQ(cte.infCTeNorm.infCarga.infQ.Count(), 2);
  EXPECT_EQ(cte.infCTeNorm.infCarga.infQ[0].cUnid, uKG);
  EXPECT_EQ(cte.infCTeNorm.infCarga.infQ[1].cUnid, uM3);  // no unit 17: the first
  const TInfNFCollectionItem& nf = cte.infCTeNorm.infDoc.infNF[0];
  EXPECT_EQ(nf.infUnidCarga.Count(), 1);  // kept beside the transport units
  ASSERT_EQ(nf.infUnidTransp.Count(), 1);
  // 0.12346 is rounded to four decimals. The unit's own qtdRat comes after those of its nested
  // units, 2 and 3, so taking the first one found would give 2.
  EXPECT_DOUBLE_EQ(nf.infUnidTransp[0].qtdRat, 0.1235);
  EXPECT_DOUBLE_EQ(nf.infUnidTransp[0].infUnidCarga[1].qtdRat, 3);
  EXPECT_TRUE(cte.infCTeNorm.seg.Empty());  // the multimodal insurance is the modal's
  EXPECT_EQ(cte.infCTeNorm.multimodal.xSeg, "SEG");
  // infCteSub stands beside infCTeNorm in this text, so its 1 is ignored and the default remains.
  EXPECT_EQ(cte.infCTeNorm.infCteSub.indAlteraToma, tiNao);  // not a child of infCTeNorm here
}

// What other issuers write in a free-text field, read as XML defines it (the values xmllint's string() gives) and
// written back escaped once.
TEST(CTeReader, FreeTextMixingCdataAndEscapesIsReadOnceAndWrittenBackOnce) {
  // raw goes into the document as is, read is the value expected in the model, and written is that
  // value escaped for output.
  struct Case {
    std::string raw, read, written;
    const char* why;
  } cases[] = {
      {"Frete &amp; seguro <![CDATA[(ver anexo)]]>", "Frete & seguro (ver anexo)", "Frete &amp; seguro (ver anexo)",
       "escaped text before a section"},
      {"<![CDATA[A]]><![CDATA[ B]]>", "A B", "A B", "two sections"},
      {"<![CDATA[x]]> &#231;", "x \xC3\xA7", "x c", "a reference after a section (accents removed on writing)"},
      {"<![CDATA[Peso < 10 & \"fr\xC3\xA1gil\"]]>", "Peso < 10 & \"fr\xC3\xA1gil\"",
       "Peso &lt; 10 &amp; &quot;fragil&quot;", "markup characters inside a section"},
      {"<![CDATA[&amp;]]>", "&amp;", "&amp;amp;", "an entity inside a section is text"},
  };
  const std::string xml = Written({"", 57, ve400, tcNormal, mdRodoviario, cst00, tsNormal, false, false});
  // The 6 skips the opening tag, so start and end enclose only the old text, which each row
  // replaces with its own raw text.
  const std::size_t start = xml.find("<xObs>") + 6, end = xml.find("</xObs>");
  ASSERT_LT(start, end);
  for (const Case& c : cases) {
    TCTe cte = Read(xml.substr(0, start) + c.raw + xml.substr(end));
    EXPECT_EQ(cte.compl_.xObs, c.read) << c.why;
    TCTeW writer(cte);
    writer.GerarXml();
    EXPECT_THAT(writer.Gerador.ArquivoFormatoXML, HasSubstr("<xObs>" + c.written + "</xObs>")) << c.why;
  }
}

TEST(CTeReader, ReadingReplacesTheWholeDocument) {
  TCTe cte;
  Fill(cte, {"", 57, ve400, tcNormal, mdRodoviario, cst00, tsNormal, true, true});
  // The reader works on a document that is already full, signed and processed. The GTVe read next
  // has none of the groups checked below, so anything found in them would be left over.
  TCTeR reader(cte);
  reader.Leitor.SetArquivo(Written({"", 64, ve400, tcGTVe, mdRodoviario, cst00, tsGTV, false}));
  reader.LerXml();
  EXPECT_TRUE(cte.exped.xNome.empty());
  EXPECT_TRUE(cte.infCTeNorm.infDoc.infNFe.Empty());
  EXPECT_TRUE(cte.procCTe.nProt.empty());
  EXPECT_TRUE(cte.signature.DigestValue.empty());
  EXPECT_EQ(cte.origem.fone, "4133334444");
  EXPECT_EQ(cte.ide.modelo, 64);
}

TEST(CTeReader, ADocumentWithoutComplementGainsNoDeliveryPlan) {
  TCTe fresh;
  Fill(fresh, {"", 57, ve400, tcNormal, mdRodoviario, cst00});
  fresh.compl_ = TCompl();  // a fresh complement still plans a delivery without date and time
  TCTeW writer(fresh);
  writer.GerarXml();
  const std::string planned = writer.Gerador.ArquivoFormatoXML;
  ASSERT_THAT(planned, HasSubstr("<compl><Entrega><semData><tpPer>0</tpPer></semData><semHora><tpHor>0</tpHor>"));

  std::string without = planned;
  // The count runs from the start of the opening tag to the end of the closing one, whose length
  // is the 8 that is added.
  without.erase(without.find("<compl>"), without.find("</compl>") + 8 - without.find("<compl>"));
  TCTe copy = Read(without);
  TCTeW rewriter(copy);
  rewriter.GerarXml();
  // Writing back must not bring the element in again, so the reader has to leave another state
  // than the default of a fresh complement.
  EXPECT_EQ(rewriter.Gerador.ArquivoFormatoXML, without);
}

TEST(CTeReader, AttributesThatAreMissingOrBrokenAreErrors) {
  const struct {
    const char* reason;
    std::string xml;
    const char* message;
  } cases[] = {
      {"no Id", R"(<CTe><infCte versao="4.00"><ide/></infCte></CTe>)", "Não encontrei o atributo: Id"},
      {"an Id without digits", R"(<CTe><infCte Id="CTe" versao="4.00"/></CTe>)", "Não encontrei o atributo: Id"},
      {"no versao", R"(<CTe><infCte Id="CTe1"/></CTe>)", "Não encontrei o atributo: versao"},
      {"a versao that is no number", R"(<CTe><infCte Id="CTe1" versao="x"/></CTe>)",
       "Não encontrei o atributo: versao"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.xml);
      // Reached only if Read returned normally, which is itself the failure.
      ADD_FAILURE() << c.reason;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.message) << c.reason;
    }
  }
  // cCT alone isn't enough: CFOP is converted to a number too, and its absence surfaces as a
  // conversion error instead of a message about an attribute.
  EXPECT_THROW(Read(R"(<CTe><infCte Id="CTe1" versao="4.00"><ide><cCT>1</cCT></ide></infCte></CTe>)"),
               EConvertError);  // without CFOP
}

TEST(CTeReader, TruncatedTextNeverCrashes) {
  const std::string whole = Written({"", 57, ve400, tcNormal, mdAquaviario, cst00, tsNormal, true, true});
  // Cuts at 0, 97, 194 and so on, which covers the empty text and ends inside tags, values and
  // attributes without trying every length.
  for (std::size_t length = 0; length < whole.size(); length += 97) {
    TCTe cte;
    TCTeR reader(cte);
    reader.Leitor.SetArquivo(std::string_view(whole).substr(0, length));
    // Only errors derived from Exception are accepted; anything else escapes and fails the test.
    try {
      reader.LerXml();
    } catch (const Exception&) {
      // an error is an acceptable answer to a cut text
    }
  }
}

TEST(CTeReader, VersionsAndTheirBranches) {
  const TCTe v310 = Read(R"(<CTe><infCte Id="CTe1" versao="3.10"><ide><cCT>1</cCT><CFOP>1</CFOP><mod>57</mod>
      <forPag>2</forPag></ide><compl><Entrega><comData/><noInter/></Entrega></compl></infCte></CTe>)");
  EXPECT_DOUBLE_EQ(v310.infCTe.versao, 3.1);
  EXPECT_EQ(v310.ide.forPag, fpOutros);  // read as layout 2.00
  // comData and noInter are empty here, so the mere presence of the element decides the kind.
  EXPECT_EQ(v310.compl_.Entrega.TipoData, tdNaData);
  EXPECT_EQ(v310.compl_.Entrega.TipoHora, thNoIntervalo);
}

}  // namespace
}  // namespace tarvo::cte::test
