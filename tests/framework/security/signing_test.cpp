/*
 * Signs a small CTe document through TDFeSSL and checks the result against xmlsec1, an independent
 * implementation, in both directions: xmlsec1 must verify what TDFeSSL signs, and TDFeSSL must
 * accept what xmlsec1 signs. A table of signers pairs a crypt library with an XML signature
 * library and a certificate source, and Configure turns one row into a ready TDFeSSL. The
 * parameterised tests run over the whole table, while the later ones pick rows by index. The tests
 * then damage, move or wrap parts of a signed document and look for the reason in the message.
 */
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "framework/security/ssl.h"
#include "support/test_pki.h"

namespace tarvo {
namespace {

using test::TestPki;

// Also handed to xmlsec1 as part of the signed element's name, so the document and the tool's
// arguments have to agree on it.
constexpr char kCteNamespace[] = "http://www.portalfiscal.inf.br/cte";

// The signed element inherits two namespaces, one of them prefixed, which inclusive C14N must declare on it.
const std::string kDocument = std::string("<CTe xmlns=\"") + kCteNamespace +
                              "\" xmlns:x=\"urn:extra\"><infCte versao=\"4.00\" Id=\"CTe35260111222333000181570010000"
                              "000011000000010\"><ide><xNome>Transportes São João &amp; Filhos</xNome></ide>"
                              "<x:obs a=\"ç\">Açúcar &lt;granel&gt;</x:obs></infCte></CTe>";

// One combination under test; `source` decides which certificate setter Configure calls.
struct Signer {
  const char* name;
  TSSLCryptLib crypt;
  TSSLXmlSignLib xml;
  enum Source { kPfxBytes, kPfxFile, kSerial } source;
};

// The order matters: tests further down take rows 0, 1 and 2 by index to get libxml2, MSXML and
// MSXML with CAPICOM, so new rows belong at the end.
constexpr Signer kSigners[] = {
    {"libxml2 over OpenSSL", cryOpenSSL, xsLibXml2, Signer::kPfxBytes},
    {"MSXML over CryptoAPI, certificate of the store", cryWinCrypt, xsMsXml, Signer::kSerial},
    {"MSXML with CAPICOM, PFX file", cryCapicom, xsMsXmlCapicom, Signer::kPfxFile},
    {"libxml2 over CryptoAPI", cryWinCrypt, xsLibXml2, Signer::kPfxBytes},
};

// Prepares a TDFeSSL for one row. The issuer's certificate is the same whatever the source, so
// results can be compared between signers.
void Configure(TDFeSSL& ssl, const Signer& signer) {
  TestPki& pki = TestPki::Get();
  ssl.SetSSLCryptLib(signer.crypt);
  ssl.SetSSLXmlSignLib(signer.xml);
  ssl.SetSenha(pki.Issuer().password);
  switch (signer.source) {
    case Signer::kPfxBytes:
      ssl.SetDadosPFX(pki.Issuer().PfxBytes());
      break;
    case Signer::kPfxFile:
      ssl.SetArquivoPFX(pki.Issuer().pfx_file);
      break;
    case Signer::kSerial:
      ssl.SetNumeroSerie(pki.InstallIssuer());
      break;
  }
}

// xmlsec1's verdict, with the signer's chain judged against the test authority.
test::ToolResult Xmlsec(const std::string& xml) {
  const test::TempDir folder;
  // No DTD declares which attribute is an ID, so xmlsec1 has to be told; without --id-attr the
  // reference "#CTe..." would resolve to nothing and a good signature would fail.
  return test::RunTool({"xmlsec1", "--verify", "--id-attr:Id", std::string(kCteNamespace) + ":infCte", "--trusted-pem",
                        TestPki::Get().CaFile(), folder.Write("signed.xml", xml)});
}

// Inserts an unfilled signature element just before the closing CTe tag, beside infCte, and lets
// xmlsec1 fill in the digest, the value and the certificate. The Id given to SignatureElement must
// equal the one in kDocument.
std::string SignedByXmlsec(const std::string& xml_template, TSSLDgst digest = dgstSHA1) {
  const test::TempDir folder;
  const test::TestCertificate& issuer = TestPki::Get().Issuer();
  // A text without a closing CTe tag gives npos here, and the later substr(end) then throws
  // std::out_of_range.
  const size_t end = xml_template.rfind("</CTe>");
  const std::string with_template =
      xml_template.substr(0, end) +
      SignatureElement("CTe35260111222333000181570010000000011000000010", true, {}, digest) + xml_template.substr(end);
  const test::ToolResult signed_xml =
      test::RunTool({"xmlsec1", "--sign", "--pkcs12", issuer.pfx_file, "--pwd", issuer.password, "--id-attr:Id",
                     std::string(kCteNamespace) + ":infCte", "--output", folder.File("out.xml"),
                     folder.Write("in.xml", with_template)});
  // An EXPECT, because the ASSERT macros need a function returning void; after a failure the
  // output is still read and returned.
  EXPECT_EQ(signed_xml.status, 0) << signed_xml.err;
  return test::ReadBytes(folder.File("out.xml"));
}

class EverySigner : public testing::TestWithParam<Signer> {};

TEST_P(EverySigner, SignsWhatXmlsecVerifiesAndAChangedByteFails) {
  for (TSSLDgst digest : {dgstSHA1, dgstSHA256}) {
    TDFeSSL ssl;
    Configure(ssl, GetParam());
    ssl.SSLDgst = digest;
    const std::string signed_xml = ssl.Assinar(kDocument, "CTe", "infCte");
    EXPECT_EQ(signed_xml.find_first_of("\r\n"), std::string::npos) << "one line";
    EXPECT_NE(signed_xml.find("Transportes São João &amp; Filhos"), std::string::npos) << "text kept as written";
    const test::ToolResult verdict = Xmlsec(signed_xml);
    EXPECT_EQ(verdict.status, 0) << GetParam().name << " " << digest << "\n" << verdict.err << signed_xml;

    std::string message;
    EXPECT_TRUE(ssl.VerificarAssinatura(signed_xml, message, "infCte")) << message;
    std::string changed = signed_xml;
    // "São" takes four bytes in UTF-8, so the four bytes of "Sao " keep the length and the markup,
    // and only the signed text differs.
    changed.replace(changed.find("São"), 4, "Sao ");
    EXPECT_NE(Xmlsec(changed).status, 0);
    EXPECT_FALSE(ssl.VerificarAssinatura(changed, message, "infCte"));
    EXPECT_NE(message.find("DigestValue não confere"), std::string::npos) << message;
  }
}

TEST_P(EverySigner, VerifiesWhatXmlsecSigns) {
  TDFeSSL ssl;
  Configure(ssl, GetParam());
  for (TSSLDgst digest : {dgstSHA1, dgstSHA256}) {
    const std::string theirs = SignedByXmlsec(kDocument, digest);
    std::string message;
    EXPECT_TRUE(ssl.VerificarAssinatura(theirs, message, "infCte")) << "[" << message << "]" << theirs;

    // A signature value that does not belong to the content: no text, just false.
    std::string forged = theirs;
    // 16 is the length of the opening tag, so this is the first character of the value. It is sure
    // to change: 'A' becomes 'B', anything else becomes 'A'.
    const size_t value = forged.find("<SignatureValue>") + 16;
    forged[value] = forged[value] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(ssl.VerificarAssinatura(forged, message, "infCte"));
  }
}

// A line break written as a reference is text: it is digested, so it is written too. A raw one leaves before.
TEST_P(EverySigner, WritesTheLineBreaksOfTheTextThatItDigested) {
  std::string many_lines;
  // Seven bytes a turn, so 140000 bytes in all.
  for (int i = 0; i < 20000; ++i) many_lines += "ç&#10;";  // more than libxml2 escapes at a time
  // What goes into the field and what must come out. A hexadecimal reference returns as a decimal
  // one, a referenced tab returns as a raw tab, and a raw line break disappears.
  const struct {
    std::string field;
    std::string written;
  } cases[] = {
      {"Linha 1&#10;Linha 2", "Linha 1&#10;Linha 2"},           {many_lines, many_lines},
      {"Linha 1&#13;&#10;Linha 2", "Linha 1&#13;&#10;Linha 2"}, {"Linha 1&#xA;Linha 2", "Linha 1&#10;Linha 2"},
      {"Coluna 1&#9;Coluna 2", "Coluna 1\tColuna 2"},           {"Linha 1\nLinha 2", "Linha 1Linha 2"},
  };
  TDFeSSL ssl;
  Configure(ssl, GetParam());
  for (const auto& row : cases) {
    std::string document = kDocument;
    const std::string old_text = "Açúcar";
    document.replace(document.find(old_text), old_text.size(), row.field);
    const std::string signed_xml = ssl.Assinar(document, "CTe", "infCte");
    EXPECT_EQ(signed_xml.find_first_of("\r\n"), std::string::npos) << row.field.substr(0, 40);
    // The text that follows the field is part of the search, so an extra or missing character at
    // the field's end fails too.
    EXPECT_NE(signed_xml.find(row.written + " &lt;granel"), std::string::npos) << row.field.substr(0, 40);
    const test::ToolResult verdict = Xmlsec(signed_xml);
    EXPECT_EQ(verdict.status, 0) << GetParam().name << " " << row.field.substr(0, 40) << "\n" << verdict.err;
    std::string message;
    EXPECT_TRUE(ssl.VerificarAssinatura(signed_xml, message, "infCte")) << row.field.substr(0, 40) << ": " << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Signers, EverySigner, testing::ValuesIn(kSigners));

// Line breaks leave before the digest is taken, so that the one-line result still matches it.
TEST(Signing, TakesLineBreaksOutBeforeDigesting) {
  for (const Signer& signer : {kSigners[0], kSigners[1]}) {
    TDFeSSL ssl;
    Configure(ssl, signer);
    std::string broken = kDocument;
    // Between elements these breaks are whitespace text, which canonicalisation keeps; digested
    // first and removed afterwards, they would make xmlsec1 refuse the result.
    broken.replace(broken.find("<ide>"), 5, "\r\n<ide>\n");
    const std::string signed_xml = ssl.Assinar(broken, "CTe", "infCte");
    EXPECT_EQ(signed_xml.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Xmlsec(signed_xml).status, 0) << signer.name;
  }
}

TEST(Signing, KeepsOnlyAUtf8DeclarationAndReplacesAnOldSignature) {
  const struct {
    std::string declaration;
    std::string expected;
  } cases[] = {
      {"", ""},
      {R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<?xml version="1.0" encoding="UTF-8"?>)"},
      {R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", ""},
  };
  for (const Signer& signer : {kSigners[0], kSigners[1]}) {
    TDFeSSL ssl;
    Configure(ssl, signer);
    for (const auto& row : cases) {
      const std::string signed_xml = ssl.Assinar(row.declaration + kDocument, "CTe", "infCte");
      // With nothing before the root element this is substr(0, 0), the empty string expected when
      // the declaration is dropped.
      EXPECT_EQ(signed_xml.substr(0, signed_xml.find("<CTe")), row.expected) << signer.name << row.declaration;
      const std::string again = ssl.Assinar(signed_xml, "CTe", "infCte");
      // The space after the name keeps SignatureMethod and SignatureValue from matching. With no
      // signature at all both searches give npos and agree, which the xmlsec1 check below catches.
      EXPECT_EQ(again.find("<Signature "), again.rfind("<Signature ")) << signer.name << ": one signature";
      EXPECT_EQ(Xmlsec(again).status, 0) << signer.name;
    }
  }
}

// Whatever is checked comes from the one signature found, and names the element that was to be signed.
TEST(Verification, RefusesReferencesThatDoNotNameTheSignedElement) {
  TDFeSSL ssl;
  Configure(ssl, kSigners[0]);
  const std::string genuine = SignedByXmlsec(kDocument);
  const std::string id = "CTe35260111222333000181570010000000011000000010";
  // Each row edits a genuine signature in one way, and the expected fragment shows that it was
  // refused for that reason and not another.
  const struct {
    const char* reason;
    std::string xml;
    const char* expected;
  } cases[] = {
      {"a second element carries the same Id",
       [&] {
         std::string xml = genuine;
         xml.replace(xml.find("<x:obs"), 6, "<x:obs Id=\"" + id + "\"");
         return xml;
       }(),
       "único elemento"},
      {"the reference names another element",
       [&] {
         std::string xml = genuine;
         // The new target must exist, otherwise the reference would merely dangle instead of
         // naming the wrong element.
         xml.replace(xml.find("<ide>"), 5, "<ide Id=\"outro\">");
         // Six characters for URI="# and then the Id; the closing quote stays.
         xml.replace(xml.find("URI=\"#" + id), 6 + id.size(), "URI=\"#outro");
         return xml;
       }(),
       "infCte"},
      {"the embedded certificate does not load",
       [&] {
         std::string xml = genuine;
         const size_t start = xml.find("<X509Certificate>") + 17;
         // Valid base64 that decodes to three bytes, so decoding succeeds and loading the
         // certificate is what fails.
         xml.replace(start, xml.find("</X509Certificate>") - start, "AAAA");
         return xml;
       }(),
       "Chave Publica"},
  };
  for (const auto& row : cases) {
    std::string message;
    EXPECT_FALSE(ssl.VerificarAssinatura(row.xml, message, "infCte")) << row.reason;
    EXPECT_NE(message.find(row.expected), std::string::npos) << row.reason << ": " << message;
  }

  // The signed element moved away from its signature, which still names it: its digest still matches, and only
  // where it stands tells it from a wrapped copy. MSXML takes the document's first signature, whatever it sits by.
  const size_t start = genuine.find("<infCte");
  const size_t end = genuine.find("</infCte>") + 9;
  // The wrapper uses a prefix already declared on the root, so infCte inherits the same namespaces
  // and its canonical form does not change. The signature stays a child of the root.
  const std::string moved =
      genuine.substr(0, start) + "<x:w>" + genuine.substr(start, end - start) + "</x:w>" + genuine.substr(end);
  for (const Signer& signer : {kSigners[0], kSigners[2]}) {
    TDFeSSL other;
    Configure(other, signer);
    std::string message;
    EXPECT_FALSE(other.VerificarAssinatura(moved, message, "infCte")) << signer.name;
    // Without its first letter, so that it matches "Assinatura" and "assinatura" alike.
    EXPECT_NE(message.find("ssinatura"), std::string::npos) << signer.name << ": " << message;
  }
  std::string message;
  TDFeSSL msxml;
  Configure(msxml, kSigners[2]);
  msxml.VerificarAssinatura(moved, message, "infCte");
  EXPECT_NE(message.find("junto da assinatura"), std::string::npos) << message;
}

// No entity of a document is expanded, no DTD read: a DOCTYPE is refused.
TEST(Parsing, RefusesADoctype) {
  const test::TempDir folder;
  // A real file, so that an expanded entity would have something to bring in.
  const std::string secret = folder.Write("secret.txt", "segredo");
  const std::string xml = "<!DOCTYPE CTe [<!ENTITY s SYSTEM \"file://" + secret + "\">]>" +
                          std::string(kDocument).replace(kDocument.find("Filhos"), 6, "&s;");
  for (const Signer& signer : {kSigners[0], kSigners[1]}) {
    TDFeSSL ssl;
    Configure(ssl, signer);
    // Signing reports the refusal by throwing, verification by returning false with a message.
    EXPECT_THROW(ssl.Assinar(xml, "CTe", "infCte"), EZarqDFeException) << signer.name;
    std::string message;
    EXPECT_FALSE(ssl.VerificarAssinatura(xml, message, "infCte"));
    EXPECT_FALSE(message.empty());
  }
}

}  // namespace
}  // namespace tarvo
