/*
 * Records what a route's file held before a call and judges afterwards what is stored and what the
 * host was told. Remember has to run before the call, because its snapshot is what Judge compares
 * with; TakeProcessed can then point the same Outcome at the file that holds the protocol. Judge
 * looks at the file first, then at either the distribution's fields or the status, reason and
 * protocol told to the host. Text checks go through JudgesErrors, which joins the findings into
 * one string.
 */
#include "export/archive_table.h"

#include "export/archive_replies.h"
#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"
#include "support/schemas.h"
#include "support/tools.h"

namespace tarvo::exports::archive {

// A missing file and an empty one both read as empty text, which is why Outcome carries
// before_exists beside the bytes.
std::string ReadIfAny(const std::string& file) { return test::Exists(file) ? test::ReadBytes(file) : std::string(); }

void Remember(Outcome& out, const std::string& file) {
  out.file = file;
  out.before_exists = !file.empty() && test::Exists(file);
  out.before = ReadIfAny(file);
}

void TakeProcessed(Outcome& out, const std::string& folder, const std::string& name, const std::string& protocol) {
  // The name is matched as a suffix, and the last match in sorted order wins. When no candidate
  // holds the protocol, the Outcome stays as it was; the snapshot is never touched.
  for (const std::string& candidate : FilesEndingWith(folder, name)) {
    const std::string text = ReadIfAny(candidate);
    if (text.find("<" + protocol) == std::string::npos) continue;
    out.file = candidate;
    out.protocol =
        XmlElement::Document(RemoverDeclaracaoXML(text)).Find(protocol).Find("infProt").Find("nProt").Value();
  }
}

std::string JudgesErrors(const Outcome& out, const std::string& text, std::string_view ns) {
  std::string errors;
  if (!out.schema.empty()) errors += test::SchemaErrors(text, out.schema);
  errors += SignaturesErrors(text, ns);
  // The signed part is compared byte for byte, so a change of prefix or spacing counts as a
  // difference. The check is skipped unless both the name and the genuine text are set.
  if (!out.part_name.empty() && !out.genuine_part.empty() && CutElement(text, out.part_name) != out.genuine_part) {
    errors += "the stored " + out.part_name + " is not the genuine one";
  }
  return errors;
}

void Judge(const Said& row, const Outcome& out, const Family& family) {
  const bool exists = !out.file.empty() && test::Exists(out.file);
  const std::string after = exists ? test::ReadBytes(out.file) : std::string();
  // Kept also covers no file before and none after.
  const bool kept = exists == out.before_exists && after == out.before;
  const std::string& told = family.fields_apart ? out.status_reason_protocol : out.result;
  SCOPED_TRACE(family.fields_apart ? "host: " + told + " (" + out.result.substr(0, 300) + ")" : "host: " + told);
  switch (row.after) {
    case After::kNoFile:
      EXPECT_FALSE(exists) << after;
      break;
    case After::kAsBefore:
      EXPECT_TRUE(kept) << "before:\n" << out.before << "\nafter:\n" << after;
      break;
    case After::kGenuineText:
      // A fatal assertion leaves Judge at once, so a missing file is reported without judging what
      // the host was told.
      ASSERT_TRUE(exists);
      EXPECT_EQ(JudgesErrors(out, after, family.ns), "") << after;
      // A text that already carried the protocol must not be rewritten, not even by another valid
      // one.
      if (out.before_exists && out.before.find(family.protocol) != std::string::npos) {
        EXPECT_EQ(after, out.before);
      }
      break;
    case After::kAsBeforeOrJudged:
      if (!kept) {
        ASSERT_TRUE(exists) << "what was stored before is gone";
        EXPECT_EQ(JudgesErrors(out, after, family.ns), "") << after;
      }
      break;
  }
  // A genuine reply counts as stored even if the file did not change, since the text may have been
  // there already. Any other reply counts only when it changed the file and the new text passes
  // the judges. This branch returns, so the row's told value is not used for distributions.
  if (out.distributed) {
    // The archive holds the distributed text: stored now, or there already.
    const bool stored =
        row.genuine || (row.after == After::kAsBeforeOrJudged && !kept && JudgesErrors(out, after, family.ns).empty());
    EXPECT_EQ(out.listed, stored) << "ListaArqs names the " << family.noun << " only when the archive holds it";
    if (!stored) {
      EXPECT_NE(out.failure, "") << "FalhaAoGravar says why it is not stored";
    }
    if (row.after == After::kGenuineText && row.before != Before::kProcessed) {
      EXPECT_EQ(RemoverDeclaracaoXML(after), out.expected) << "the " << family.noun << " as it was distributed";
    }
    return;
  }
  const std::string status = family.field(told, 0);
  const std::string reason = family.field(told, 1);
  const std::string protocol = family.field(told, 2);
  const auto authority = [&](bool why) {
    EXPECT_NE(protocol, "");
    EXPECT_EQ(status, out.status);
    EXPECT_EQ(protocol, out.protocol);
    if (why) {
      // With a reason of Autorizado, the same word alone fails here and Autorizado followed by
      // more text passes; without why, only the word alone passes.
      EXPECT_TRUE(reason.starts_with(out.reason) && reason.size() > out.reason.size()) << "why follows: " << reason;
    } else {
      EXPECT_EQ(reason, out.reason);
    }
  };
  switch (row.told) {
    case Told::kAuthority:
      authority(false);
      break;
    case Told::kWhy:
      authority(true);
      break;
    case Told::kWhyIfKept:
      // A processed file that stays as it was is no failure to store, so the authority's reason is
      // then expected alone.
      authority(kept && row.before != Before::kProcessed);
      break;
    case Told::kMaybeWhy:
      EXPECT_EQ(status, out.status);
      // A reply that changed only the protocol's number may be answered with either number.
      if (!row.other_number) {
        EXPECT_EQ(protocol, out.protocol);
      }
      EXPECT_TRUE(reason.starts_with(out.reason)) << reason;
      break;
    case Told::kNotTaken:
      // Fails only if status and a non-empty protocol both match the reply's; either one may match
      // by itself.
      EXPECT_FALSE(status == out.status && protocol == out.protocol && !protocol.empty())
          << "the reply's protocol is not taken as the registration";
      break;
  }
}

}  // namespace tarvo::exports::archive
