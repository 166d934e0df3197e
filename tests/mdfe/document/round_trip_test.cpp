// Whole manifests: written, read back and written again, and judged by the national schemas.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "foundation/xml/element.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "manifests.h"
#include "mdfe/document/reader.h"
#include "mdfe/document/writer.h"
#include "support/schemas.h"
#include "support/tools.h"

namespace tarvo::mdfe {
namespace {

// One row of the round-trip table. The processed flag decides whether the manifest is filled with
// a protocol and, further down, which root schema judges it.
struct Case {
  const char* name;
  TModalMDFe modal;
  TVersaoMDFe version;
  bool processed;
  const char* modal_element;
  // Null means that no schema is consulted for the row, and the byte comparison alone judges it.
  const char* modal_schema;
};

// Each modal appears once per layout, and its processed flag flips between the two: road has a
// protocol in 3.00 and none in 1.00, air the reverse. Keep that pairing when adding rows, so that
// every modal is seen both with and without a protocol.
const Case kCases[] = {
    {"road 3.00, processed", moRodoviario, ve300, true, "rodo", "MDFe/mdfeModalRodoviario_v3.00.xsd"},
    {"air 3.00", moAereo, ve300, false, "aereo", "MDFe/mdfeModalAereo_v3.00.xsd"},
    {"waterway 3.00, processed", moAquaviario, ve300, true, "aquav", "MDFe/mdfeModalAquaviario_v3.00.xsd"},
    {"rail 3.00", moFerroviario, ve300, false, "ferrov", "MDFe/mdfeModalFerroviario_v3.00.xsd"},
    {"road 1.00", moRodoviario, ve100, false, "rodo", nullptr},
    {"air 1.00, processed", moAereo, ve100, true, "aereo", nullptr},
    {"waterway 1.00", moAquaviario, ve100, false, "aquav", nullptr},
    {"rail 1.00, processed", moFerroviario, ve100, true, "ferrov", nullptr},
};

// The manifest is taken by non-const reference because writing changes it: the writer stores the
// key it builds. An alert is reported as a non-fatal failure, since a function that returns a
// value cannot use ASSERT, and the text is returned all the same.
std::string Write(TMDFe& mdfe) {
  TMDFeW writer(mdfe);
  const bool clean = writer.GerarXml();
  EXPECT_TRUE(clean) << (writer.Gerador.ListaDeAlertas.empty() ? "" : writer.Gerador.ListaDeAlertas.front());
  return writer.Gerador.ArquivoFormatoXML;
}

// Returns void because ASSERT_TRUE needs it. A failed read leaves this helper but not the calling
// test, which goes on with whatever the manifest then holds.
void Read(const std::string& xml, TMDFe& mdfe) {
  TMDFeR reader(mdfe);
  reader.Leitor.SetArquivo(xml);
  ASSERT_TRUE(reader.LerXml());
}

TEST(ManifestRoundTrip, WritingWhatWasReadGivesTheSameBytes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TMDFe original;
    test::FillComplete(original, c.modal, c.version, c.processed);
    const std::string first = Write(original);
    // Without this check, a writer that dropped the modal group on both passes would still satisfy
    // the byte comparison.
    ASSERT_NE(first.find(c.modal_element), std::string::npos);

    // The copy starts out empty, so whatever the second write produces for it must have come
    // through the reader.
    TMDFe copy;
    Read(first, copy);
    EXPECT_EQ(Write(copy), first);

    if (c.modal_schema == nullptr) continue;
    // A processed manifest has mdfeProc as its root and a plain one MDFe, hence two schemas.
    const char* schema = c.processed ? "MDFe/procMDFe_v3.00.xsd" : "MDFe/mdfe_v3.00.xsd";
    EXPECT_EQ(test::SchemaErrors(first, schema), "");
    // The modal group is cut out and judged by its own schema, in addition to the check of the
    // whole document.
    EXPECT_EQ(test::ElementSchemaErrors(first, c.modal_element, kMDFeNamespace, c.modal_schema), "");
  }
}

// Relies on CutElement returning a view into xml itself, not into a copy: the pointer difference
// is then the protocol's offset, and the two pieces on either side of it are joined. The protocol
// must be present.
std::string WithoutProtocol(const std::string& xml) {
  const std::string_view protocol = CutElement(xml, "protMDFe");
  return xml.substr(0, protocol.data() - xml.data()) + xml.substr(protocol.data() - xml.data() + protocol.size());
}

// What another issuer's software sends: indented, with a declaration, CR LF, blanks around "=", single quotes and
// character references.
TEST(ManifestRoundTrip, ReaderTakesOtherIssuersFormatting) {
  TMDFe original;
  test::FillComplete(original, moRodoviario, ve300, true);
  const std::string ours = Write(original);

  // xmllint reads the manifest from standard input and returns it indented and with an XML
  // declaration. Its failure is fatal here, since an empty output would make the later steps
  // meaningless.
  const test::ToolResult formatted = test::RunTool({"xmllint", "--format", "-"}, ours);
  ASSERT_EQ(formatted.status, 0) << formatted.err;
  std::string indented;
  for (const char c : formatted.out) {
    if (c == '\n') indented += '\r';
    indented += c;
  }
  // The position need not advance after a replacement: the new text does not contain the searched
  // one, so the next search from the same place moves on and the loop ends.
  for (std::size_t at = 0; (at = indented.find("&amp;", at)) != std::string::npos;) indented.replace(at, 5, "&#x26;");
  // Several elements carry versao="3.00"; the Id that follows picks out the one of infMDFe. The
  // search text ends in Id=, but only the 13 characters of versao="3.00" are replaced.
  const std::size_t versao = indented.find("versao=\"3.00\" Id=");
  ASSERT_NE(versao, std::string::npos);
  indented.replace(versao, 13, "versao = '3.00'");
  // Every element under a namespace prefix.
  std::string prefixed = std::regex_replace(ours, std::regex("<(/?)([A-Za-z])"), "<$1m:$2");
  // The prefix needs a binding, so the default declarations of this namespace become declarations
  // of m. Those of other namespaces are left alone.
  prefixed = std::regex_replace(prefixed, std::regex(" xmlns=\"http://www.portalfiscal"),
                                " xmlns:m=\"http://www.portalfiscal");

  // Both variants go through the same checks, so neither spelling may change what is read.
  for (const std::string& theirs : {indented, prefixed}) {
    SCOPED_TRACE(theirs.substr(0, 120));
    // Guards against a transformation that matched nothing, which would turn the test into a plain
    // round trip.
    ASSERT_NE(theirs, ours);
    TMDFe copy;
    Read(theirs, copy);
    EXPECT_EQ(copy.rodo.veicTracao.UF, "SP");  // a direct child, though the owner's UF comes first
    EXPECT_EQ(copy.emit.xNome, original.emit.xNome);
    // The manifest as we write it; the protocol as the authority wrote it, in its namespace.
    const std::string written = Write(copy);
    const std::string_view protocol = CutElement(theirs, "protMDFe");
    // The two halves are compared with different sources. The protocol must match what was
    // received, resolved into its namespace, while the rest must match our own writing, because
    // the issuer's layout of the text is not kept.
    EXPECT_EQ(CutElement(written, "protMDFe"), ElementInItsNamespace(theirs, protocol));
    EXPECT_EQ(WithoutProtocol(written), WithoutProtocol(ours));
    EXPECT_EQ(test::SchemaErrors(written, "MDFe/procMDFe_v3.00.xsd"), "");
  }
}

// A processed manifest read and written again gives the authority's protocol back as it came: its Id, its own offset
// (not the one of the issuer's state), its signature. Once the host changes a protocol field, the protocol is
// written from the fields, still with its Id.
TEST(ManifestRoundTrip, TheAuthoritysProtocolIsWrittenBack) {
  TMDFe original;
  test::FillComplete(original, moRodoviario, ve300, true);
  const std::string ours = Write(original);
  // Written by hand so that it differs from what the writer makes of the fields: it has an Id, the
  // offset -04:00 and a signature. Its chMDFe is the manifest's Id without the four letters MDFe,
  // and its digVal repeats the manifest's digest, so that it still belongs to this manifest.
  const std::string protocol =
      "<protMDFe versao=\"3.00\"><infProt Id=\"MDFe935240000012345\"><tpAmb>2</tpAmb><verAplic>RS20240510</verAplic>"
      "<chMDFe>" +
      original.infMDFe.Id.substr(4) +
      "</chMDFe><dhRecbto>2024-05-10T11:31:05-04:00</dhRecbto><nProt>935240000012345</nProt>"
      "<digVal>" +
      original.signature.DigestValue +
      "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>" +
      SignatureElement("MDFe935240000012345", true) + "</protMDFe>";
  // A view into ours. Since theirs begins as an equal copy, the same offset and length serve for
  // the replacement there.
  const std::string_view old_protocol = CutElement(ours, "protMDFe");
  std::string theirs = ours;
  theirs.replace(old_protocol.data() - ours.data(), old_protocol.size(), protocol);

  TMDFe copy;
  Read(theirs, copy);
  EXPECT_EQ(copy.procMDFe.Id, "MDFe935240000012345");
  // The whole document is compared, so the protocol must come back byte for byte and the manifest
  // around it must not move.
  EXPECT_EQ(Write(copy), theirs);
  EXPECT_EQ(test::SchemaErrors(theirs, "MDFe/procMDFe_v3.00.xsd"), "");

  // One changed field is enough to give up the text that was read. The checks below cover the
  // changed field, an untouched one and the Id, which must all come from the fields now.
  copy.procMDFe.xMotivo = "Autorizado";
  const std::string rewritten = Write(copy);
  const XmlElement info = XmlElement::Document(rewritten).Find("protMDFe").Child("infProt");
  EXPECT_EQ(info.Attribute("Id"), "MDFe935240000012345");
  EXPECT_EQ(info.Text("xMotivo"), "Autorizado");
  EXPECT_EQ(info.Text("nProt"), "935240000012345");
  EXPECT_EQ(test::SchemaErrors(rewritten, "MDFe/procMDFe_v3.00.xsd"), "");
}

// Another issuer's manifest, written by hand from the national schema: the insurance responsible's number is kept
// whoever answers for the insurance, and left out only when there is none.
TEST(ManifestRoundTrip, InsuranceResponsiblesKeepTheirNumbers) {
  // The key has to agree with the fields below: 35 is cUF, 2501 the month of dhEmi, then the CNPJ,
  // 58 the model, 001 the series, 000000001 the number, 1 tpEmis, 24681351 cMDF and 4 cDV.
  const std::string key = "35250111222333000181580010000000011246813514";
  // Three insurances cover the cases: a responsible of type 1 with a CNPJ, one of type 2 with a
  // CPF, and one of type 1 without a number.
  const std::string theirs =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
      "<infMDFe versao=\"3.00\" Id=\"MDFe" +
      key +
      "\"><ide><cUF>35</cUF><tpAmb>2</tpAmb><tpEmit>1</tpEmit>"
      "<mod>58</mod><serie>1</serie><nMDF>1</nMDF><cMDF>24681351</cMDF><cDV>4</cDV><modal>1</modal>"
      "<dhEmi>2025-01-06T09:30:00-03:00</dhEmi><tpEmis>1</tpEmis><procEmi>0</procEmi><verProc>OUTRO 2.1</verProc>"
      "<UFIni>SP</UFIni><UFFim>RJ</UFFim><infMunCarrega><cMunCarrega>3550308</cMunCarrega>"
      "<xMunCarrega>SAO PAULO</xMunCarrega></infMunCarrega></ide><emit><CNPJ>11222333000181</CNPJ>"
      "<IE>111111111111</IE><xNome>TRANSPORTADORA DE TESTE</xNome><enderEmit><xLgr>RUA DAS FLORES</xLgr>"
      "<nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP>"
      "<UF>SP</UF></enderEmit></emit><infModal versaoModal=\"3.00\"><rodo><veicTracao><placa>ABC1D23</placa>"
      "<tara>8000</tara><condutor><xNome>JOSE DA SILVA</xNome><CPF>12345678909</CPF></condutor><tpRod>03</tpRod>"
      "<tpCar>02</tpCar><UF>SP</UF></veicTracao></rodo></infModal><infDoc><infMunDescarga>"
      "<cMunDescarga>3304557</cMunDescarga><xMunDescarga>RIO DE JANEIRO</xMunDescarga><infCTe>"
      "<chCTe>35250111222333000181570010000000011123456787</chCTe></infCTe></infMunDescarga></infDoc>"
      "<seg><infResp><respSeg>1</respSeg><CNPJ>11222333000181</CNPJ></infResp><infSeg>"
      "<xSeg>SEGURADORA EXEMPLO</xSeg><CNPJ>44555666000181</CNPJ></infSeg><nApol>APL-1</nApol>"
      "<nAver>AV-1</nAver></seg>"
      "<seg><infResp><respSeg>2</respSeg><CPF>12345678909</CPF></infResp><infSeg>"
      "<xSeg>SEGURADORA EXEMPLO</xSeg><CNPJ>44555666000181</CNPJ></infSeg></seg>"
      "<seg><infResp><respSeg>1</respSeg></infResp><infSeg><xSeg>OUTRA SEGURADORA</xSeg>"
      "<CNPJ>77888999000181</CNPJ></infSeg></seg>"
      "<tot><qCTe>1</qCTe><vCarga>10000.00</vCarga><cUnid>01</cUnid><qCarga>120.0000</qCarga></tot></infMDFe>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#MDFe" +
      key +
      "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
      "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
      "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
      "<DigestValue>KSP2+jZhRYbqCbRCS0OJFcwbm2c=</DigestValue></Reference></SignedInfo>"
      "<SignatureValue>bWFkZS11cA==</SignatureValue><KeyInfo><X509Data><X509Certificate>bWFkZS11cA=="
      "</X509Certificate></X509Data></KeyInfo></Signature></MDFe>";
  // The input is judged first, so that a later failure can be laid to the reader or the writer and
  // not to this text.
  ASSERT_EQ(test::SchemaErrors(theirs, "MDFe/mdfe_v3.00.xsd"), "");

  TMDFe copy;
  Read(theirs, copy);
  const std::string ours = Write(copy);
  EXPECT_NE(ours.find("<infResp><respSeg>1</respSeg><CNPJ>11222333000181</CNPJ></infResp>"), std::string::npos);
  EXPECT_NE(ours.find("<infResp><respSeg>2</respSeg><CPF>12345678909</CPF></infResp>"), std::string::npos);
  // The closing tag directly after respSeg shows that a missing number gives no element at all,
  // not an empty one.
  EXPECT_NE(ours.find("<infResp><respSeg>1</respSeg></infResp>"), std::string::npos);
  EXPECT_EQ(test::SchemaErrors(ours, "MDFe/mdfe_v3.00.xsd"), "");
}

}  // namespace
}  // namespace tarvo::mdfe
