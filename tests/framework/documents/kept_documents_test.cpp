/*
 * Checks that replacing a signed document by a different one of the same key first keeps the old
 * text in a copy beside it, named by its digest, and that the copy can be found again from that
 * digest. StoreDocument does the writing and FindAttestedDocument the search; both get only the
 * path of the stored file and work out the copy's name themselves. The tests build really signed
 * documents, store one over another in a temporary folder and look at what the folder then holds.
 * Failure cases show that the stored file survives when its copy cannot be made.
 */
#include "framework/documents/kept_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/xml/signature.h"
#include "framework/component/dfe_component.h"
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

// The name a copy of that digest gets beside "stored.xml", worked out by Python.
std::string KeptName(const std::string& digest) {
  // The decoding is done outside the code under test, so an error there cannot hide in the
  // expectation. Hexadecimal suits a file name where Base64 does not: Base64 may contain "/".
  const test::ToolResult hex =
      test::RunTool({"python3", "-c", "import base64,sys;print(base64.b64decode(sys.argv[1]).hex(),end='')", digest});
  EXPECT_EQ(hex.status, 0) << hex.err;
  return "stored." + hex.out + ".xml";
}

// The protocol repeats the key and the digest that the document itself states, which makes it the
// document's own protocol.
std::string Processed(const std::string& signed_cte) {
  return std::string("<cteProc xmlns=\"") + kCte + "\" versao=\"4.00\">" + signed_cte +
         "<protCTe versao=\"4.00\"><infProt><chCTe>" + kKey + "</chCTe><nProt>135260000000001</nProt><digVal>" +
         DigestOf(signed_cte) + "</digVal><cStat>100</cStat></infProt></protCTe></cteProc>";
}

// The files of `folder` other than "stored.xml".
std::vector<std::string> OtherFiles(const test::TempDir& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename() != "stored.xml") names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(KeptDocuments, ASignedDocumentReplacedByAnotherOfItsKeyIsKeptByItsDigest) {
  test::TestPki& pki = test::TestPki::Get();
  const std::string first = Signed("150.00", pki.Issuer());
  const std::string corrected = Signed("175.00", pki.Issuer());
  const std::string resigned = Signed("150.00", pki.Issue({.own_key = true}));  // the same content, the same digest
  // `kept` tells whether a copy is expected. Only the row where a signed document gives way to
  // other content expects one: 150.00 replaced by 175.00. A new signature over the same content
  // has the same digest, so a copy named by that digest would keep nothing new.
  const struct {
    const char* reason;
    std::string stored;
    std::string text;
    bool kept;
  } cases[] = {
      {"another document of the key", first, corrected, true},
      {"the same document signed again", first, resigned, false},
      {"its own processed document", first, Processed(first), false},
      {"a text that is no signed document over it", "<CTe/>", corrected, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    const test::TempDir folder;
    const std::string path = folder.Write("stored.xml", row.stored);
    TZarqDFe component;
    ASSERT_TRUE(StoreDocument(component, path, row.text, kStoredCTe, false));
    EXPECT_NE(test::ReadBytes(path).find(row.text.substr(row.text.find("<infCte"), 60)), std::string::npos);
    if (!row.kept) {
      EXPECT_TRUE(OtherFiles(folder).empty());
      continue;
    }
    // Exactly one extra file may appear; a temporary file left behind would fail here too.
    ASSERT_EQ(OtherFiles(folder), std::vector<std::string>{KeptName(DigestOf(first))});
    const std::string kept = folder.File(KeptName(DigestOf(first)));
    // Only the CTe element is compared, so whatever surrounds it in the file does not matter,
    // while the signed text itself must be unchanged to the byte.
    EXPECT_EQ(CutElement(test::ReadBytes(kept), "CTe"), first) << "kept as it was stored";

    // The protocol's digVal finds it, and the stored text when it is that one.
    const AttestedSearch copy = FindAttestedDocument({path}, DigestOf(first), kStoredCTe);
    EXPECT_EQ(copy.found, AttestedSearch::kSigned);
    EXPECT_EQ(copy.text, test::ReadBytes(kept));
    // The digest of the text now stored is answered from the stored file itself, with no copy
    // involved.
    const AttestedSearch own = FindAttestedDocument({path}, DigestOf(corrected), kStoredCTe);
    EXPECT_EQ(own.found, AttestedSearch::kSigned);
    EXPECT_EQ(CutElement(own.text, "CTe"), corrected);
    EXPECT_EQ(FindAttestedDocument({path}, "AAAAAAAAAAAAAAAAAAAAAAAAAAA=", kStoredCTe).found, AttestedSearch::kNone);
  }
}

TEST(KeptDocuments, ACopyNamedByADigestThatIsNotItsOwnIsNotTaken) {
  const std::string first = Signed("150.00", test::TestPki::Get().Issuer());
  const std::string other = Signed("175.00", test::TestPki::Get().Issuer());
  const test::TempDir folder;
  const std::string path = folder.Write("stored.xml", other);
  // The name promises the digest of `first`, but the content is `other`. The name only leads to a
  // candidate: the digest of what is inside decides, so the search ends with nothing.
  folder.Write(KeptName(DigestOf(first)), other);
  EXPECT_EQ(FindAttestedDocument({path}, DigestOf(first), kStoredCTe).found, AttestedSearch::kNone);
}

TEST(KeptDocuments, ACopyThatCannotBeWrittenLeavesTheStoredDocumentInPlace) {
  const std::string first = Signed("150.00", test::TestPki::Get().Issuer());
  const std::string corrected = Signed("175.00", test::TestPki::Get().Issuer());
  const test::TempDir folder;
  const std::string path = folder.Write("stored.xml", first);
  // A folder where the copy goes: it cannot be written there.
  std::filesystem::create_directories(folder.File(KeptName(DigestOf(first)) + "/x"));
  TZarqDFe component;
  // The copy has to come before the replacement. In the other order, this failure would come when
  // the only text of `first` was already gone.
  EXPECT_ANY_THROW(StoreDocument(component, path, corrected, kStoredCTe, false));
  EXPECT_EQ(test::ReadBytes(path), first);
}

// What stands at the copy's name and is kept by the saving rule (an authorised document) is not written over, and
// the stored document, which then has no copy, stays too.
TEST(KeptDocuments, AnAuthorisedFileAtTheCopysNameStaysAndSoDoesTheStoredDocument) {
  const std::string first = Signed("150.00", test::TestPki::Get().Issuer());
  const std::string corrected = Signed("175.00", test::TestPki::Get().Issuer());
  const test::TempDir folder;
  const std::string path = folder.Write("stored.xml", first);
  // The name belongs to the digest of `first`, yet the file holds the processed form of
  // `corrected`, so it cannot serve as the copy and may not be overwritten either.
  const std::string authorised = folder.Write(KeptName(DigestOf(first)), Processed(corrected));
  TZarqDFe component;
  EXPECT_ANY_THROW(StoreDocument(component, path, corrected, kStoredCTe, false));
  EXPECT_EQ(test::ReadBytes(authorised), Processed(corrected));
  EXPECT_EQ(test::ReadBytes(path), first);
}

}  // namespace
}  // namespace tarvo
