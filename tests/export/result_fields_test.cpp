/*
 * Compares each field from XmlField with its exact text, then has xmllint canonicalise the field
 * and its source and requires equal output, so hiding the bar must not change what the document
 * says. TextField is checked by its text alone.
 */
#include "export/result_fields.h"

#include <gtest/gtest.h>

#include "support/tools.h"

namespace tarvo::exports {
namespace {

TEST(ResultFields, AnXmlFieldHoldsNoBarAndParsesToTheSameDocument) {
  const struct {
    const char* reason;
    const char* xml;
    const char* field;
  } rows[] = {
      {"text", "<a>x | y</a>", "<a>x &#124; y</a>"},
      {"an attribute", "<a b=\"1|2\"/>", "<a b=\"1&#124;2\"/>"},
      {"a CDATA section, closed around the bar", "<a><![CDATA[<b>|</b>]]></a>",
       "<a><![CDATA[<b>]]>&#124;<![CDATA[</b>]]></a>"},
      {"two in a row", "<a>||</a>", "<a>&#124;&#124;</a>"},
      {"none", "<a>x</a>", "<a>x</a>"},
  };
  test::TempDir folder;
  for (const auto& row : rows) {
    const std::string field = XmlField(row.xml);
    EXPECT_EQ(field, row.field) << row.reason;
    folder.Write("field.xml", field);
    folder.Write("original.xml", row.xml);
    const test::ToolResult parsed = test::RunTool({"xmllint", "--c14n", folder.File("field.xml")});
    // Stops here on a failed parse, because comparing the output below would then say nothing.
    ASSERT_EQ(parsed.status, 0) << row.reason << parsed.err;
    EXPECT_EQ(parsed.out, test::RunTool({"xmllint", "--c14n", folder.File("original.xml")}).out) << row.reason;
  }
  // A hyphen is a different character, so this result could not pass the xmllint comparison above.
  EXPECT_EQ(TextField("<title>Erro | Servidor</title>"), "<title>Erro - Servidor</title>");
}

}  // namespace
}  // namespace tarvo::exports
