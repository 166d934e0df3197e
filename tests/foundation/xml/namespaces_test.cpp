/*
 * Moves XML elements from one document into another and checks which namespace declarations must
 * travel with them. CutElement finds an element as a view of the reply, and NamespaceOf and
 * ElementInItsNamespace then take both, because the declarations in scope stand in the text around
 * the element. StandaloneElement gives an element a default namespace of its own, and ReplyContent
 * takes a reply out of its envelope. The tables compare exact text; the last test signs a reply,
 * moves its protocol and lets xmlsec1 verify the outcome.
 */
#include "foundation/xml/namespaces.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/element.h"
#include "foundation/xml/signature.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// Also the first half of the name given to xmlsec1 below, which takes an element as namespace,
// colon, local name, so it must equal the namespace written in the replies.
constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";

// The protocol of each reply, moved under a parent in its own namespace, as the processed document takes it.
TEST(Namespaces, AProtocolKeepsTheNamespacesItHadInTheReply) {
  // An outer prefix is copied in only if a name or an attribute inside uses it: in the third row r
  // is declared and s is not. An empty default is added when the protocol had no default in the
  // reply, since that of its new parent would otherwise reach its unprefixed names.
  const struct {
    const char* reason;
    const char* reply;
    const char* expected;
  } cases[] = {
      {"the default form needs nothing, and keeps its bytes",
       R"(<retConsSitCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><protCTe versao="4.00">)"
       R"(<infProt><cStat>100</cStat></infProt></protCTe></retConsSitCTe>)",
       R"(<protCTe versao="4.00"><infProt><cStat>100</cStat></infProt></protCTe>)"},
      {"a prefix of the root is declared, and the parent's default undone",
       R"(<r:retConsSitCTe xmlns:r="http://www.portalfiscal.inf.br/cte" versao="4.00"><r:protCTe versao="4.00">)"
       R"(<r:infProt><r:cStat>100</r:cStat></r:infProt></r:protCTe></r:retConsSitCTe>)",
       R"(<r:protCTe xmlns:r="http://www.portalfiscal.inf.br/cte" xmlns="" versao="4.00">)"
       R"(<r:infProt><r:cStat>100</r:cStat></r:infProt></r:protCTe>)"},
      {"a prefix and a default both in scope; the unused prefix of the envelope stays behind",
       R"(<s:Body xmlns:s="urn:soap" xmlns:r="http://www.portalfiscal.inf.br/cte"><retConsSitCTe )"
       R"(xmlns="http://www.portalfiscal.inf.br/cte"><r:protCTe versao='4.00'><infProt r:x="1"/></r:protCTe>)"
       R"(</retConsSitCTe></s:Body>)",
       R"(<r:protCTe xmlns:r="http://www.portalfiscal.inf.br/cte" versao='4.00'><infProt r:x="1"/></r:protCTe>)"},
      {"a prefix declared inside needs nothing from outside",
       R"(<r:ret xmlns:r="http://www.portalfiscal.inf.br/cte"><p:protCTe xmlns:p="http://www.portalfiscal.inf.br/cte">)"
       R"(<p:infProt/></p:protCTe></r:ret>)",
       R"(<p:protCTe xmlns="" xmlns:p="http://www.portalfiscal.inf.br/cte"><p:infProt/></p:protCTe>)"},
      {"a declaration closed with its element is not in scope",
       R"(<ret xmlns="http://www.portalfiscal.inf.br/cte"><a xmlns:r="urn:other"><r:b/></a><protCTe/></ret>)",
       R"(<protCTe/>)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    const std::string_view reply = row.reply;
    const std::string_view protocol = CutElement(reply, "protCTe");
    // An empty view means that the element was not found. The two calls below need its place in
    // the reply, so the test stops here.
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(NamespaceOf(reply, protocol), kCte);
    EXPECT_EQ(ElementInItsNamespace(reply, protocol), row.expected);
  }
}

TEST(Namespaces, AStandaloneElementDeclaresTheDefaultUnlessItHasOne) {
  // The declaration goes right after the element's name, ahead of the attributes already there. An
  // empty default counts as a default, so the second text stays as it is.
  EXPECT_EQ(StandaloneElement(R"(<procEventoCTe versao="4.00"><a/></procEventoCTe>)", kCte),
            R"(<procEventoCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><a/></procEventoCTe>)");
  EXPECT_EQ(StandaloneElement(R"(<r:procEventoCTe xmlns:r="urn:x" xmlns=""/>)", kCte),
            R"(<r:procEventoCTe xmlns:r="urn:x" xmlns=""/>)");
  EXPECT_EQ(StandaloneElement(R"(<procEventoCTe xmlns:ds="urn:ds" versao="4.00"/>)", kCte),
            R"(<procEventoCTe xmlns="http://www.portalfiscal.inf.br/cte" xmlns:ds="urn:ds" versao="4.00"/>)")
      << "another declaration is no default";
}

// Cut out of the envelope, the reply reads as a document of its own; the envelope's namespaces stay behind unless
// the reply's names use them.
TEST(Namespaces, AReplyCutFromItsEnvelopeDeclaresWhatItTakesFromIt) {
  // In the second row the reply's names stand under r, so the default around them is left out; in
  // the third they have no prefix, so the default around them is copied in.
  const struct {
    const char* reason;
    const char* envelope;
    const char* expected;
  } cases[] = {
      {"the usual form is left as it is",
       R"(<soap:Envelope xmlns:soap="urn:soap"><soap:Body><cteConsultaCTResult xmlns="urn:wsdl">)"
       R"(<retConsSitCTe xmlns="http://www.portalfiscal.inf.br/cte"><cStat>100</cStat></retConsSitCTe>)"
       R"(</cteConsultaCTResult></soap:Body></soap:Envelope>)",
       R"(<retConsSitCTe xmlns="http://www.portalfiscal.inf.br/cte"><cStat>100</cStat></retConsSitCTe>)"},
      {"a prefix declared on the envelope; the result's default is not the reply's",
       R"(<env:Envelope xmlns:env="urn:soap" xmlns:r="http://www.portalfiscal.inf.br/cte"><env:Body>)"
       R"(<w:cteConsultaCTResult xmlns:w="urn:wsdl" xmlns="urn:wsdl"><r:retConsSitCTe><r:cStat>100</r:cStat>)"
       R"(</r:retConsSitCTe></w:cteConsultaCTResult></env:Body></env:Envelope>)",
       R"(<r:retConsSitCTe xmlns:r="http://www.portalfiscal.inf.br/cte"><r:cStat>100</r:cStat></r:retConsSitCTe>)"},
      {"a default declared on the result element is taken along where it is used",
       R"(<soap:Envelope xmlns:soap="urn:soap"><soap:Body><cteConsultaCTResult )"
       R"(xmlns="http://www.portalfiscal.inf.br/cte"><retConsSitCTe><cStat>100</cStat></retConsSitCTe>)"
       R"(</cteConsultaCTResult></soap:Body></soap:Envelope>)",
       R"(<retConsSitCTe xmlns="http://www.portalfiscal.inf.br/cte"><cStat>100</cStat></retConsSitCTe>)"},
      {"escaped content has no elements to mend",
       R"(<Envelope><Body><cteConsultaCTResult>&lt;retConsSitCTe/&gt;</cteConsultaCTResult></Body></Envelope>)",
       R"(&lt;retConsSitCTe/&gt;)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    EXPECT_EQ(ReplyContent(row.envelope, "cteConsultaCTResult"), row.expected);
  }
  // No c is found, so the search goes on to b, which matches B.
  EXPECT_EQ(FirstReplyContent("<a><B> <x/> </B></a>", {"c", "b"}), "<x/>") << "the first found, trimmed, any case";
  EXPECT_EQ(ReplyContent("<a><b>text</a>", "b"), "") << "unclosed: the text search decides, and finds no end";
}

// The authority signs the protocol's infProt inside its reply. Pasted into the processed document, whose default
// namespace is the document's, the signature must still hold: xmlsec1 is the judge.
TEST(Namespaces, TheAuthoritysSignatureOfAPrefixedProtocolHoldsInTheProcessedDocument) {
  const test::TestCertificate& authority = test::TestPki::Get().Issuer();
  const test::TempDir dir;
  // The signature refers to infProt by this id, so one string serves both the Id attribute and
  // SignatureElement. The two must agree or the reference points at nothing.
  const std::string id = "CTe135260000000001";
  const std::string reply =
      R"(<r:retConsSitCTe xmlns:r="http://www.portalfiscal.inf.br/cte" versao="4.00"><r:cStat>100</r:cStat>)"
      R"(<r:protCTe versao="4.00"><r:infProt Id=")" +
      id + R"("><r:nProt>135260000000001</r:nProt><r:cStat>100</r:cStat></r:infProt>)" + SignatureElement(id, true) +
      "</r:protCTe></r:retConsSitCTe>";
  const std::string signed_reply = dir.File("reply.xml");
  // With no DTD, xmlsec1 has to be told that Id on infProt is an identifier, or it cannot resolve
  // the reference. The certificate follows the key after a comma, so that it can go into the
  // signature.
  const test::ToolResult signing = test::RunTool(
      {"xmlsec1", "--sign", "--privkey-pem", authority.key_file + "," + authority.pem_file, "--id-attr:Id",
       std::string(kCte) + ":infProt", "--output", signed_reply, dir.Write("template.xml", reply)});
  ASSERT_EQ(signing.status, 0) << signing.err;

  const std::string received = test::ReadBytes(signed_reply);
  // The reply declares r and no default, so the cut protocol gains r and an empty default. Where
  // the canonical form counts inherited namespaces, the default of cteProc would otherwise enter
  // the signed bytes of infProt and change their digest.
  const std::string protocol = ElementInItsNamespace(received, CutElement(received, "protCTe"));
  const std::string processed = R"(<?xml version="1.0" encoding="UTF-8"?><cteProc versao="4.00" xmlns=")" +
                                std::string(kCte) + R"("><CTe><infCte Id="CTe1"/></CTe>)" + protocol + "</cteProc>";
  // Only the CA is given here, so the key that verifies must come from the certificate inside the
  // signature, and that certificate must chain to the CA.
  const test::ToolResult verifying =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     std::string(kCte) + ":infProt", dir.Write("processed.xml", processed)});
  EXPECT_EQ(verifying.status, 0) << verifying.err << "\n" << processed;
}

}  // namespace
}  // namespace tarvo
