// The structure and signature of a fiscal document as the storing routes and the containers' checks judge them:
// a genuine document signed by xmlsec1, and the forged texts made of it that an independent verifier or a reader
// walking the text could take for it.
#include "framework/security/document_signature.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/signature.h"
#include "framework/documents/signature_check.h"
#include "framework/security/ssl.h"
#include "support/test_pki.h"

namespace tarvo {
namespace {

constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";
// Joined to "CTe", this gives the Id that the signature's "#CTe..." reference points to.
constexpr char kKey[] = "35260111222333000181570010000000011000000010";

// Builds an infCte as one line of text; a prefix such as "c:" goes on each element name but not on
// the attributes. The text has to reappear byte for byte in the signed document, because Variants
// searches for it there.
std::string Info(const std::string& id, const std::string& value, const std::string& prefix = {}) {
  return "<" + prefix + "infCte versao=\"4.00\" Id=\"" + id + "\"><" + prefix + "vPrest><" + prefix + "vTPrest>" +
         value + "</" + prefix + "vTPrest></" + prefix + "vPrest></" + prefix + "infCte>";
}

// A CT-e whose infCte says 150.00, signed by xmlsec1 and judged sound by it.
std::string Genuine() {
  const test::TempDir folder;
  const test::TestCertificate& issuer = test::TestPki::Get().Issuer();
  const std::string id = std::string("CTe") + kKey;
  const std::string xml =
      std::string("<CTe xmlns=\"") + kCte + "\">" + Info(id, "150.00") + SignatureElement(id, true) + "</CTe>";
  // Without a DTD xmlsec1 does not know that Id is an identifier; the --id-attr option tells it,
  // so that the "#" reference resolves to infCte.
  const test::ToolResult signing =
      test::RunTool({"xmlsec1", "--sign", "--pkcs12", issuer.pfx_file, "--pwd", issuer.password, "--id-attr:Id",
                     std::string(kCte) + ":infCte", "--output", folder.File("out.xml"), folder.Write("in.xml", xml)});
  EXPECT_EQ(signing.status, 0) << signing.err;
  std::string signed_xml = test::ReadBytes(folder.File("out.xml"));
  // Drops what xmlsec1 writes ahead of the root, such as the XML declaration. Some variants place
  // this text inside a cteProc or after other content, where a declaration would make the whole
  // text malformed.
  signed_xml = signed_xml.substr(signed_xml.find("<CTe"));
  // The cut text is what gets verified, so the variants start from exactly the bytes an
  // independent tool accepted.
  const test::ToolResult check =
      test::RunTool({"xmlsec1", "--verify", "--id-attr:Id", std::string(kCte) + ":infCte", "--trusted-pem",
                     test::TestPki::Get().CaFile(), folder.Write("check.xml", signed_xml)});
  EXPECT_EQ(check.status, 0) << check.err << check.out;
  while (!signed_xml.empty() && (signed_xml.back() == '\n' || signed_xml.back() == '\r')) signed_xml.pop_back();
  // With the line ends gone the text ends in "</CTe>", so the variant that drops three characters
  // leaves "</C", an unfinished end tag.
  return signed_xml;
}

// Changes the first occurrence only. A pattern that is not found fails the test and returns the
// text unchanged, so a variant cannot silently turn into the genuine document.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Variant {
  const char* reason;
  std::string xml;
  const char* fault;  // a part of the message; empty when the document is sound
};

// Makes all the texts from one signing, so the forged ones carry the very signature that was valid
// for the genuine infCte. Each call runs xmlsec1 again through Genuine.
std::vector<Variant> Variants() {
  const std::string genuine = Genuine();
  const std::string id = std::string("CTe") + kKey;
  const std::string info = Info(id, "150.00");
  const std::string forged_info = Info(id, "99999.99");
  const std::string body = genuine.substr(genuine.find('>') + 1);  // after <CTe xmlns="...">
  // Runs from the signature's start tag up to the last "</CTe>", so the whole element can be
  // pasted into a forged document or doubled.
  const std::string signature =
      genuine.substr(genuine.find("<Signature"), genuine.rfind("</CTe>") - genuine.find("<Signature"));
  const std::string proc = std::string("<cteProc xmlns=\"") + kCte + "\" versao=\"4.00\">";
  // Where the genuine infCte remains beside a forged one, its digest still matches; those rows
  // expect a refusal for the number of elements or documents instead. An Id with a blank at its
  // end, or with CTE for CTe, differs as text from the referenced one, so looking up the reference
  // alone would not notice the extra element. Rows whose signed content itself differs expect the
  // DigestValue message.
  return {
      {"the genuine document", genuine, ""},
      {"the genuine document in its processed wrapper, a protocol after it",
       proc + genuine + "<protCTe versao=\"4.00\"><infProt><chCTe>" + kKey + "</chCTe></infProt></protCTe></cteProc>",
       ""},
      {"a forged document in a comment ahead of the genuine one", "<!-- <CTe>" + forged_info + "</CTe> -->" + genuine,
       ""},
      {"changed after signing, its signature kept", Replaced(genuine, "150.00", "99999.99"), "DigestValue"},
      {"a forged infCte whose Id ends in a blank, ahead of the genuine one",
       Replaced(genuine, info, Info(id + " ", "99999.99") + info), "único elemento infCte"},
      {"the genuine document in a comment ahead of a forged one with its signature",
       "<!-- " + genuine + " -->" + std::string("<CTe xmlns=\"") + kCte + "\">" + forged_info + signature + "</CTe>",
       "DigestValue"},
      {"a forged document with a prefix ahead of the genuine one",
       proc + "<c:CTe xmlns:c=\"" + kCte + "\">" + Info(id + " ", "99999.99", "c:") + "</c:CTe>" + genuine +
           "</cteProc>",
       "único documento"},
      {"the genuine infCte nested inside a forged one",
       Replaced(
           genuine, info,
           "<infCte versao=\"4.00\" Id=\"CTe0\"><vPrest><vTPrest>99999.99</vTPrest></vPrest>" + info + "</infCte>"),
       "único elemento infCte"},
      {"a forged document whose Id says CTE, ahead of the genuine one",
       proc + "<CTe>" + Info(std::string("CTE") + kKey, "99999.99") + "</CTe>" + genuine + "</cteProc>",
       "único documento"},
      {"a forged infCte beside the genuine one, only the genuine one referenced",
       Replaced(genuine, signature, Info(std::string("CTE") + kKey, "99999.99") + signature), "único elemento infCte"},
      {"two signatures", Replaced(genuine, signature, signature + signature), "única assinatura"},
      {"a reference to another element",
       Replaced(Replaced(genuine, "<vPrest>", "<vPrest Id=\"outro\">"), "URI=\"#" + id, "URI=\"#outro"), "não é o Id"},
      {"not signed", std::string("<CTe xmlns=\"") + kCte + "\">" + info + "</CTe>", "única assinatura"},
      {"not well-formed", genuine.substr(0, genuine.size() - 3), "XML inválido"},
  };
}

// Ties the verdict to the reading side: for a sound text the value found by walking the XML must
// be the signed 150.00, not the 99999.99 of a forgery placed in a comment.
TEST(DocumentSignature, OnlyTheOneElementThatTheReaderTakesVerifies) {
  for (const Variant& row : Variants()) {
    SCOPED_TRACE(row.reason);
    const std::string error = DocumentSignatureError(row.xml, kShapeCTe);
    if (*row.fault == '\0') {
      EXPECT_EQ(error, "");
      // What verified is what a reader walking the text takes.
      EXPECT_EQ(XmlElement::Document(row.xml).Find("infCte").Child("vPrest").Text("vTPrest"), "150.00");
      EXPECT_TRUE(SignedElementDigest(row.xml, kShapeCTe).has_value());
    } else {
      // Looks for the expected part of the message, so that a forged text refused for an unrelated
      // reason, such as a parse error, does not count as a pass.
      EXPECT_NE(error.find(row.fault), std::string::npos) << error;
    }
  }
}

TEST(DocumentSignature, TheContainersCheckRefusesTheSameTextsWithEverySetUp) {
  const struct {
    const char* name;
    TSSLCryptLib crypt;
    TSSLXmlSignLib xml;
  } setups[] = {{"libxml2 over OpenSSL", cryOpenSSL, xsLibXml2}, {"MSXML with CAPICOM", cryCapicom, xsMsXmlCapicom}};
  // Built once outside the loop, since each call signs and verifies with the external tool.
  const std::vector<Variant> variants = Variants();
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(setup.crypt);
    ssl.SetSSLXmlSignLib(setup.xml);
    ssl.SetSenha(test::TestPki::Get().Issuer().password);
    ssl.SetArquivoPFX(test::TestPki::Get().Issuer().pfx_file);
    for (const Variant& row : variants) {
      SCOPED_TRACE(row.reason);
      std::string error;
      const bool valid = VerifyDocumentSignature(ssl, row.xml, "CTe", kCte, "infCte", error);
      // Only the verdict is compared here, not the wording; a refusal merely has to say something.
      EXPECT_EQ(valid, *row.fault == '\0') << error;
      if (!valid) {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

TEST(DocumentSignature, TheDigestIsRecomputedNotRead) {
  const std::string genuine = Genuine();
  const std::optional<std::string> digest = SignedElementDigest(genuine, kShapeCTe);
  ASSERT_TRUE(digest);
  // The computed value has the same base64 form as the DigestValue element, so it can be found in
  // the signed text as it stands.
  EXPECT_NE(genuine.find("<DigestValue>" + *digest + "</DigestValue>"), std::string::npos);
  // The content changed: the digest follows the content, whatever DigestValue says.
  const std::optional<std::string> changed = SignedElementDigest(Replaced(genuine, "150.00", "150.01"), kShapeCTe);
  ASSERT_TRUE(changed);
  EXPECT_NE(*changed, *digest);
}

}  // namespace
}  // namespace tarvo
