/*
 * Pins down the two ways of building an XML signature block: a TSignature object, which writes
 * through a TGerador, and SignatureElement, which returns the empty block as text for a signing
 * tool to fill. The early cases compare the written text, its indentation and the alerts that pile
 * up in the generator. The last case joins both ways: the template is signed by xmlsec1, read into
 * TSignature, appended to a new document and verified by xmlsec1 again. That one needs the tool to
 * be runnable and the certificates of TestPki.
 */
#include "foundation/xml/signature.h"

#include <gtest/gtest.h>

#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// Empty values are still written as open and close pairs, and an empty URI as URI="", so the block
// keeps its full structure. GerarXML returns true because nothing raised an alert.
TEST(Signature, EmptyBlock) {
  TSignature s;
  EXPECT_TRUE(s.GerarXML());
  EXPECT_EQ(s.Gerador.ArquivoFormatoXML,
            R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"
            R"(<CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>)"
            R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="">)"
            R"(<Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>)"
            R"(<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>)"
            R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue></DigestValue>)"
            R"(</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>)"
            R"(</X509Certificate></X509Data></KeyInfo></Signature>)");
}

TEST(Signature, IndentedLevels) {
  TSignature s;
  s.URI = "#CTe1";
  s.Gerador.Opcoes.IdentarXML = true;
  s.Gerador.Opcoes.TamanhoIdentacao = 1;
  s.GerarXML();
  std::vector<int> levels;
  std::string_view text = s.Gerador.ArquivoFormatoXML;
  // Each pass measures one line. With an indent of one character per level, the offset of the
  // first '<' is the level itself. Dropping end + 2 characters skips the CR LF. Text after the
  // last CR LF is not counted, so the closing Signature tag needs one too. The view points into
  // the generator's own string, which must not change during the loop.
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n")) {
    levels.push_back(static_cast<int>(text.find('<')));
    text.remove_prefix(end + 2);
  }
  // Signature, SignedInfo, CanonicalizationMethod, SignatureMethod, Reference, Transforms, Transform, Transform,
  // /Transforms, DigestMethod, DigestValue, /Reference, /SignedInfo, SignatureValue, KeyInfo, X509Data,
  // X509Certificate, /X509Data, /KeyInfo, /Signature.
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4, 3, 3, 4, 2, 1, 1, 1, 2, 3, 2, 1, 0}));
}

// The return value reflects the generator's alert list, not just the latest call. The
// 1200-character certificate raises one alert, and the later call with "AAAA" adds none but still
// returns false.
TEST(Signature, LongValuesAreWrittenWholeAndAlerted) {
  TSignature s;
  s.X509Certificate = std::string(1200, 'A');
  EXPECT_FALSE(s.GerarXML());
  EXPECT_NE(s.Gerador.ArquivoFormatoXML.find(s.X509Certificate), std::string::npos);
  s.X509Certificate = "AAAA";
  EXPECT_FALSE(s.GerarXML()) << "the generator keeps the first alert";
  EXPECT_EQ(s.Gerador.ListaDeAlertas.size(), 1u);

  TSignature copy;
  copy.Assign(s);
  EXPECT_EQ(copy.X509Certificate, "AAAA");
  copy.Clear();
  EXPECT_EQ(copy.X509Certificate, "");
}

// Fifty earlier writes must leave no trace in the path an alert quotes. If each GerarXML added to
// that path without resetting it, the text would differ from the one of a fresh object.
TEST(Signature, WritingAgainQuotesTheSamePath) {
  TSignature fresh;
  fresh.X509Certificate = std::string(1200, 'A');
  fresh.GerarXML();
  TSignature rewritten;
  for (int i = 0; i < 50; ++i) rewritten.GerarXML();
  rewritten.X509Certificate = fresh.X509Certificate;
  rewritten.GerarXML();
  ASSERT_EQ(rewritten.Gerador.ListaDeAlertas.size(), 1u);
  EXPECT_EQ(rewritten.Gerador.ListaDeAlertas[0], fresh.Gerador.ListaDeAlertas[0]);
}

// An identifier gets '#' put in front, while an empty one gives URI="" and not a lone '#'. The
// flag decides whether KeyInfo holds an empty X509Data for the certificate.
TEST(Signature, Template) {
  const std::string sha1 = SignatureElement("abc", false);
  EXPECT_NE(sha1.find(R"(<Reference URI="#abc">)"), std::string::npos);
  EXPECT_NE(sha1.find("<KeyInfo></KeyInfo>"), std::string::npos);
  EXPECT_NE(sha1.find(R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1" />)"),
            std::string::npos);
  EXPECT_EQ(SignatureElement("abc", false, {}, dgstMD5), sha1) << "every other digest is SHA-1";
  EXPECT_NE(SignatureElement("", true).find(R"(<Reference URI="">)"), std::string::npos);

  // The extra attribute text goes in as it stands right after xmlns, so the caller supplies the
  // leading space. The digest choice changes both the signature method and the digest method.
  const std::string sha256 = SignatureElement("a", true, R"( Id="s1")", dgstSHA256);
  EXPECT_TRUE(sha256.starts_with(R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#" Id="s1"><SignedInfo>)"));
  EXPECT_NE(sha256.find("xmldsig-more#rsa-sha256"), std::string::npos);
  EXPECT_NE(sha256.find("xmlenc#sha256"), std::string::npos);
  EXPECT_NE(sha256.find("<X509Data><X509Certificate></X509Certificate></X509Data>"), std::string::npos);
  EXPECT_NE(SignatureElement("a", true, {}, dgstSHA512).find("xmlenc#sha512"), std::string::npos);
}

// A document signed by an independent tool, read and written again, must still verify: writers put the signature
// back after they write a document anew.
TEST(Signature, SurvivesReadingAndWritingAgain) {
  const test::TestCertificate& issuer = test::TestPki::Get().Issuer();
  const test::TempDir dir;
  // The digest covers this element, so the accented letters and the &amp; must come back byte for
  // byte in the second document.
  const std::string body = R"(<infCte Id="CTe35210311222333000181570010000000011000000010"><x>Á &amp; ç</x></infCte>)";
  const std::string unsigned_xml =
      "<CTe>" + body + SignatureElement("CTe35210311222333000181570010000000011000000010", true) + "</CTe>";
  const std::string in = dir.Write("in.xml", unsigned_xml);
  const std::string out = dir.File("signed.xml");
  // The key argument lists the private key and then the certificate, which lets xmlsec1 fill the
  // empty X509Certificate. No DTD declares Id as an identifier, so --id-attr has to name it, or
  // the "#CTe..." reference would not resolve.
  const test::ToolResult signing =
      test::RunTool({"xmlsec1", "--sign", "--privkey-pem", issuer.key_file + "," + issuer.pem_file, "--id-attr:Id",
                     "infCte", "--output", out, in});
  ASSERT_EQ(signing.status, 0) << signing.err;

  TSignature s;
  // ReadFrom is given the parent element CTe, not the Signature inside it.
  s.ReadFrom(XmlElement::Document(test::ReadBytes(out)).Child("CTe"));
  EXPECT_EQ(s.URI, "#CTe35210311222333000181570010000000011000000010");
  EXPECT_FALSE(s.DigestValue.empty());
  EXPECT_FALSE(s.SignatureValue.empty());
  EXPECT_GT(s.X509Certificate.size(), 999u);

  TGerador document;
  // The body goes in as raw text. The signature follows it inside CTe, the place it had when it
  // was signed.
  document.wTexto("<CTe>" + body);
  s.AppendTo(document);
  document.wTexto("</CTe>");
  const std::string again = dir.Write("again.xml", document.ArquivoFormatoXML);
  // Verification recomputes the digest of infCte and checks the signature value over SignedInfo.
  // Canonicalization keeps white space between elements, so indenting SignedInfo anew would be
  // enough to make this step fail.
  const test::ToolResult verifying = test::RunTool(
      {"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id", "infCte", again});
  EXPECT_EQ(verifying.status, 0) << verifying.err << "\n" << document.ArquivoFormatoXML;
}

}  // namespace
}  // namespace tarvo
