#include "framework/documents/saving_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tools.h"

namespace tarvo {
namespace {

// A CT-e whose signed part says `content` and whose signature's digest is `digest`, with a protocol of `dig_val`
// (none when null) under the element name `protocol`.
std::string Document(const std::string& content, const std::string& digest, const char* dig_val,
                     const std::string& protocol = "protCTe", const std::string& inner_signature = {}) {
  std::string xml = R"(<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><CTe><infCte Id="CTe1">)" +
                    content + R"(</infCte><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)" +
                    R"(<Reference URI="#CTe1"><DigestValue>)" + digest +
                    "</DigestValue></Reference></SignedInfo></Signature></CTe>";
  if (dig_val != nullptr) {
    xml += "<" + protocol + R"( versao="4.00"><infProt><digVal>)" + dig_val + "</digVal><cStat>100</cStat></infProt>" +
           inner_signature + "</" + protocol + ">";
  }
  return xml + "</cteProc>";
}

TEST(SavingRule, AProcessedFileIsReplacedOnlyByItsOwnDocumentWithAProtocolThatBelongsToIt) {
  const std::string authorised = Document("<dhEmi>2026-12-01T10:00:00-04:00</dhEmi>", "AAA=", "AAA=");
  // Another authority's signature inside the protocol, whose digest happens to be the protocol's digVal.
  const std::string protocol_signature =
      R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><Reference URI="#P"><DigestValue>BBB=)"
      "</DigestValue></Reference></SignedInfo></Signature>";
  const struct {
    const char* reason;
    std::string stored;  // empty: no file
    std::string replacement;
    bool allowed;
  } cases[] = {
      {"no file yet", "", Document("<x/>", "AAA=", nullptr), true},
      {"an unprocessed file", Document("<x/>", "AAA=", nullptr), Document("<y/>", "CCC=", nullptr), true},
      {"the same bytes again", authorised, authorised, true},
      {"the same signed part with a protocol of its own", authorised,
       Document("<dhEmi>2026-12-01T10:00:00-04:00</dhEmi>", "AAA=", "AAA=", "r:protCTe"), true},
      {"the unprocessed document", authorised, Document("<dhEmi>2026-12-01T10:00:00-04:00</dhEmi>", "AAA=", nullptr),
       false},
      {"signed again: a new digest under the old protocol", authorised,
       Document("<dhEmi>2026-12-01T10:00:00-03:00</dhEmi>", "CCC=", "AAA="), false},
      {"signed again, the protocol's digest changed to match", authorised,
       Document("<dhEmi>2026-12-01T10:00:00-03:00</dhEmi>", "CCC=", "CCC="), false},
      {"the same signed part under a protocol of another signature", authorised,
       Document("<dhEmi>2026-12-01T10:00:00-04:00</dhEmi>", "AAA=", "BBB="), false},
      {"the digest that matches is the protocol's own signature's", authorised,
       Document("<dhEmi>2026-12-01T10:00:00-04:00</dhEmi>", "AAA=", "BBB=", "protCTe", protocol_signature), false},
      {"a stored protocol with a prefix is a protocol", Document("<x/>", "AAA=", "AAA=", "r:protCTe"),
       Document("<y/>", "CCC=", nullptr), false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    const test::TempDir folder;
    const std::string path = folder.File("stored.xml");
    if (!row.stored.empty()) test::WriteBytes(path, row.stored);
    EXPECT_EQ(MayReplaceDocument(path, row.replacement, kStoredCTe), row.allowed);
    // A document just signed is saved only where nothing processed is stored, whatever it holds.
    EXPECT_EQ(MaySaveSigned(path, kStoredCTe), row.stored.find("protCTe>") == std::string::npos);
  }
}

}  // namespace
}  // namespace tarvo
