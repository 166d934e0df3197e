/*
 * Checks the rule that decides whether a document may take the place of what is stored at its
 * path. JudgeStore combines two questions: whether the new text is sound (its form, its signature,
 * its protocol) and whether the stored file is an authorised document that has to stay.
 * HoldsItsOwnProtocol answers a narrower one, whether key and digVal are those of the document,
 * and does not judge the protocol's own signature. The tests derive their bad texts from really
 * signed documents, so that each differs from a good one in a known way.
 */
#include "framework/documents/saving_rule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "foundation/text/strings.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "platform/file_system.h"
#include "support/authorised_documents.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";
constexpr char kKey[] = "35260111222333000181570010000000011000000010";

std::string Signed(const std::string& value, const test::TestCertificate& certificate) {
  return test::SignedCTe(value, certificate, kKey);
}

std::string DigestOf(const std::string& signed_cte) { return test::StatedDigest(signed_cte); }

// The processed document of `signed_cte` with a protocol of key `key` and digest `dig_val`, its names under
// `prefix` (the authority's own form).
std::string Processed(const std::string& signed_cte, const std::string& dig_val, const std::string& key = kKey,
                      const std::string& prefix = {}) {
  // With prefix "r" the protocol becomes r:protCTe with its own xmlns:r, and without one it takes
  // the default namespace of cteProc. The meaning is the same, but the bytes differ, which the
  // rows comparing two forms of one document rely on.
  const std::string p = prefix.empty() ? "" : prefix + ":";
  const std::string declaration = prefix.empty() ? "" : " xmlns:" + prefix + "=\"" + kCte + "\"";
  return std::string("<cteProc xmlns=\"") + kCte + "\" versao=\"4.00\">" + signed_cte + "<" + p + "protCTe" +
         declaration + " versao=\"4.00\"><" + p + "infProt><" + p + "chCTe>" + key + "</" + p + "chCTe><" + p +
         "nProt>135260000000001</" + p + "nProt><" + p + "digVal>" + dig_val + "</" + p + "digVal><" + p +
         "cStat>100</" + p + "cStat></" + p + "infProt></" + p + "protCTe></cteProc>";
}

TEST(SavingRule, AStoredAuthorisedFileIsNeverReplaced) {
  test::TestPki& pki = test::TestPki::Get();
  const test::TestCertificate renewed = pki.Issue({.own_key = true});
  const std::string signed_cte = Signed("150.00", pki.Issuer());
  const std::string resigned = Signed("150.00", renewed);  // the same document under a renewed certificate
  const std::string altered = [&] {
    std::string text = signed_cte;
    // The value changes after signing: six characters, the length of "150.00", give way to
    // 99999.99. The digest written in the signature stays as it was, so it no longer fits the
    // content.
    text.replace(text.find("150.00"), 6, "99999.99");
    return text;
  }();
  const std::string authorised = Processed(signed_cte, DigestOf(signed_cte), kKey, "r");
  const std::string ours = Processed(signed_cte, DigestOf(signed_cte));
  const std::string renewed_processed = Processed(resigned, DigestOf(resigned));
  // Forty-three ones and a 2 make 44 digits, the length of kKey, so the key has the right size and
  // is simply another document's.
  const std::string foreign_protocol = Processed(signed_cte, DigestOf(signed_cte), std::string(43, '1') + "2");
  const std::string altered_processed = Processed(altered, DigestOf(signed_cte));
  // Changed and signed again, by the issuer or under another CNPJ's certificate: the signature verifies, and the
  // genuine protocol is not of that content.
  const test::TestCertificate other_cnpj =
      pki.Issue({.common_name = "OUTRA TRANSPORTADORA:11444777000161", .cnpj = "11444777000161", .own_key = true});
  // Signed again after the change, so the signature holds. What gives it away is the protocol,
  // whose digVal is still the digest of the 150.00 document.
  const std::string resigned_changed = Processed(Signed("99999.99", pki.Issuer()), DigestOf(signed_cte));
  const std::string forged = Processed(Signed("99999.99", other_cnpj), DigestOf(signed_cte));
  const std::string without_key_or_digest = [&] {
    std::string text = ours;
    for (const std::string tag : {"chCTe", "digVal"}) {
      const std::size_t start = text.find("<" + tag + ">");
      // Removes the whole element. The end tag "</chCTe>" is the tag's 5 letters plus 3 signs, so
      // the length runs from `start` to the end of that tag. This works on `ours`, whose names
      // have no prefix, because the search is for the bare tag.
      text.erase(start, text.find("</" + tag + ">") + tag.size() + 3 - start);
    }
    return text;
  }();
  // An entity of a reply's DOCTYPE, copied into the protocol, leaves the text without a meaning for it.
  const std::string undefined_entity = [&] {
    std::string text = ours;
    // The 10 is the length of "<cStat>100". The entity is not declared in the text, so the result
    // is not well-formed XML.
    text.replace(text.find("<cStat>100"), 10, "<cStat>&h;");
    return text;
  }();
  // Three things decide a row: what is stored, what arrives, and whether the stored file carries
  // its own protocol. A signed file without a protocol gives way to another text. An authorised
  // one stays, even against the same content signed again. A file whose protocol is of another key
  // gives way to the authorised document but not to the signed document alone.
  const struct {
    const char* reason;
    std::string stored;  // empty: no file
    std::string text;
    StoreVerdict::Outcome outcome;
    const char* reason_part;
  } cases[] = {
      {"no file yet: the signed document", "", signed_cte, StoreVerdict::kWrite, ""},
      {"no file yet: the authorised document", "", authorised, StoreVerdict::kWrite, ""},
      {"a signed file, then its authorised document", signed_cte, authorised, StoreVerdict::kWrite, ""},
      {"a signed file, then another signed text", signed_cte, resigned, StoreVerdict::kWrite, ""},
      {"the authorised file, then the same text with another declaration", authorised,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + authorised, StoreVerdict::kKeep, ""},
      {"the authorised file, then the same signature under our writer's protocol", authorised, ours,
       StoreVerdict::kKeep, "autorizado armazenado"},
      {"the authorised file, then the document signed again under a renewed certificate", authorised, renewed_processed,
       StoreVerdict::kKeep, "autorizado armazenado"},
      {"the authorised file, then the signed document alone", authorised, signed_cte, StoreVerdict::kKeep,
       "autorizado armazenado"},
      {"a file whose protocol is of another key, then the signed document", foreign_protocol, signed_cte,
       StoreVerdict::kKeep, "não processado"},
      {"a file whose protocol is of another key, then the authorised document", foreign_protocol, authorised,
       StoreVerdict::kWrite, ""},
      {"a file changed after signing, then the authorised document", altered_processed, authorised,
       StoreVerdict::kWrite, ""},
      {"no file, then a document changed after signing under the protocol of the genuine one", "", altered_processed,
       StoreVerdict::kRefuse, "assinatura não confere"},
      {"no file, then a document changed and signed again under the protocol of the genuine one", "", resigned_changed,
       StoreVerdict::kRefuse, "protocolo não é o deste documento"},
      {"no file, then a document forged under another CNPJ's certificate with the genuine protocol", "", forged,
       StoreVerdict::kRefuse,
       "sua assinatura não confere.\r\nO documento foi assinado com o certificado de 11444777000161"},
      {"no file, then the genuine document under a protocol of another key", "", foreign_protocol,
       StoreVerdict::kRefuse, "protocolo não é o deste documento"},
      {"no file, then the genuine document under a protocol without key or digest", "", without_key_or_digest,
       StoreVerdict::kRefuse, "protocolo não é o deste documento"},
      {"no file, then a text that is no XML for its entity: its form is refused, not its signature", "",
       undefined_entity, StoreVerdict::kRefuse, "não tem a forma de um documento.\r\nXML inválido"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    const test::TempDir folder;
    const std::string path = folder.File("stored.xml");
    if (!row.stored.empty()) test::WriteBytes(path, row.stored);
    const StoreVerdict verdict = JudgeStore(path, row.text, kStoredCTe);
    EXPECT_EQ(verdict.outcome, row.outcome) << verdict.reason;
    EXPECT_NE(verdict.reason.find(row.reason_part), std::string::npos) << verdict.reason;
    // Where the expected reason does not speak of a signature, the message must not mention one
    // either. A protocol of another key, for example, must not send the reader looking for a
    // signature problem that is not there.
    if (row.outcome == StoreVerdict::kRefuse &&
        std::string_view(row.reason_part).find("assinatura") == std::string_view::npos) {
      EXPECT_EQ(verdict.reason.find("assinatura"), std::string::npos) << verdict.reason;
    }
  }
  EXPECT_TRUE(HoldsItsOwnProtocol(authorised, kStoredCTe));
  // Signed again, the same content has the same digest: the new signature is of the same document, and still it
  // does not take the place of the one the authority received.
  EXPECT_EQ(DigestOf(resigned), DigestOf(signed_cte));
  EXPECT_NE(resigned, signed_cte);
  // The digVal equals the digest still stated in the altered document's signature, so comparing
  // those two texts would accept it. The expected false requires the digest to be computed from
  // the content.
  EXPECT_FALSE(HoldsItsOwnProtocol(altered_processed, kStoredCTe)) << "digVal is compared with the content's digest";
}

// The protocol of `signed_cte` signed by the authority over its infProt, as xmlsec1 signs it standing alone, and
// written as it goes into the processed document, whose root declares the namespace.
std::string AuthoritySignedProtocol(const std::string& signed_cte) {
  const std::string id = "CTe135260000000001";
  // The namespace is declared here because the protocol is signed standing alone. Canonicalisation
  // takes the namespace in scope into account, so signing without it would give a digest that does
  // not hold inside cteProc.
  const std::string open = std::string("<protCTe xmlns=\"") + kCte + "\" versao=\"4.00\">";
  const std::string protocol = open + "<infProt Id=\"" + id + "\"><chCTe>" + kKey +
                               "</chCTe><nProt>135260000000001</nProt><digVal>" + DigestOf(signed_cte) +
                               "</digVal><cStat>100</cStat></infProt>" + SignatureElement(id, true) + "</protCTe>";
  // The XML declaration has to go before the next step, which counts on the text starting with
  // `open`.
  std::string signed_protocol(
      RemoverDeclaracaoXML(test::XmlsecSigned(protocol, kCte, "infProt", test::TestPki::Get().Issuer())));
  // Drops the namespace declaration from protCTe. Inside cteProc the same default namespace is
  // inherited, so infProt keeps its canonical form and the signature still holds.
  signed_protocol.replace(0, open.size(), "<protCTe versao=\"4.00\">");
  return std::string(Trim(signed_protocol));
}

// A protocol that the authority signed is stored only while that signature holds: a reply that changed it, or wrote
// it under a prefix of its own after signing (so that its Signature leaves XML-DSig), is refused with the reason.
TEST(SavingRule, AProtocolIsStoredOnlyWhileItsOwnSignatureHolds) {
  const std::string signed_cte = Signed("150.00", test::TestPki::Get().Issuer());
  const std::string protocol = AuthoritySignedProtocol(signed_cte);
  // Makes sure that the signature element is there; without one, the rows below would judge an
  // unsigned protocol.
  ASSERT_NE(protocol.find("<SignatureValue>"), std::string::npos) << protocol;
  const auto processed = [&](const std::string& prot) {
    return std::string("<cteProc xmlns=\"") + kCte + "\" versao=\"4.00\">" + signed_cte + prot + "</cteProc>";
  };
  // The number goes from 135260000000001 to 935260000000001. It lies inside the signed infProt,
  // while key and digVal stay untouched.
  const std::string renumbered = std::regex_replace(protocol, std::regex("<nProt>1"), "<nProt>9");
  // Three steps put every name under "r". The first removes the default namespaces, including the
  // one on Signature. The second turns "<infProt" into "<r:infProt" and "</infProt" into
  // "</r:infProt". The third declares r on the root, right after "<r:protCTe". Signature thus ends
  // up in the CTe namespace.
  std::string prefixed = std::regex_replace(protocol, std::regex(" xmlns=\"[^\"]*\""), "");
  prefixed = std::regex_replace(prefixed, std::regex("<(/?)(\\w+)"), "<$1r:$2");
  prefixed.insert(std::string_view("<r:protCTe").size(), std::string(" xmlns:r=\"") + kCte + "\"");
  const struct {
    const char* reason;
    std::string text;
    StoreVerdict::Outcome outcome;
    const char* reason_part;
  } cases[] = {
      {"the protocol as the authority signed it", processed(protocol), StoreVerdict::kWrite, ""},
      {"its number changed after signing", processed(renumbered), StoreVerdict::kRefuse,
       "a assinatura do protocolo não confere.\r\nA assinatura de protCTe não confere: DigestValue não confere"},
      {"every name under a prefix after signing, the Signature too", processed(prefixed), StoreVerdict::kRefuse,
       "a assinatura do protocolo não confere.\r\nO elemento Signature de protCTe está no espaço de nomes "
       "http://www.portalfiscal.inf.br/cte"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    // The three texts pass this narrower check, so a refusal below must come from the protocol's
    // signature.
    ASSERT_TRUE(HoldsItsOwnProtocol(row.text, kStoredCTe)) << "key and digVal are the document's";
    const test::TempDir folder;
    // The folder is empty, so no stored file has a part in the verdict.
    const StoreVerdict verdict = JudgeStore(folder.File("stored.xml"), row.text, kStoredCTe);
    EXPECT_EQ(verdict.outcome, row.outcome) << verdict.reason;
    EXPECT_NE(verdict.reason.find(row.reason_part), std::string::npos) << verdict.reason;
  }
}

TEST(SavingRule, AStoredFileThatCannotBeReadIsNeverReplaced) {
  const std::string text = Signed("150.00", test::TestPki::Get().Issuer());
  const test::TempDir folder;
  // A folder where the file should be: something is there, and it reads as no document. The message names it in
  // the system's form, however the path was joined.
  const std::string path = folder.Path() + "//stored.xml";
  std::filesystem::create_directories(path);
  StoreVerdict verdict = JudgeStore(path, text, kStoredCTe);
  EXPECT_EQ(verdict.outcome, StoreVerdict::kRefuse);
  EXPECT_NE(verdict.reason.find("não pôde ser lido e não foi substituído: " + platform::DisplayPath(path)),
            std::string::npos)
      << verdict.reason;
  EXPECT_EQ(verdict.reason.find("//"), std::string::npos) << verdict.reason;
}

TEST(SavingRule, AStoredFileWithoutReadPermissionIsNeverReplaced) {
  const std::string text = Signed("150.00", test::TestPki::Get().Issuer());
  const test::TempDir folder;
  const std::string locked = folder.Write("locked.xml", "<cteProc/>");
  // The folder still lists the file, but its content cannot be read. That must lead to a refusal
  // and not be treated as if no file were there.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // Permissions do not bind every account; where the file still opens, the situation to be tested
  // does not exist.
  if (std::FILE* probe = std::fopen(locked.c_str(), "rb")) {
    std::fclose(probe);
    GTEST_SKIP() << "this account reads a file whatever its permissions";
  }
  const StoreVerdict verdict = JudgeStore(locked, text, kStoredCTe);
  EXPECT_EQ(verdict.outcome, StoreVerdict::kRefuse);
  EXPECT_NE(verdict.reason.find("não pôde ser lido e não foi substituído: " + platform::DisplayPath(locked)),
            std::string::npos)
      << verdict.reason;
}

}  // namespace
}  // namespace tarvo
