// Inputs that the fuzz targets found to break the XML reading, kept so that the faults stay mended. Each must give a
// value or the error that the contract names, and never undefined behaviour (the sanitizer build tells).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/core/errors.h"
#include "foundation/xml/element.h"
#include "foundation/xml/field_reading.h"
#include "foundation/xml/reader.h"

namespace tarvo {
namespace {

TEST(FuzzedInputs, FieldConversions) {
  struct Case {
    const char* why;
    TkfnTipoCampo type;
    std::string content;
    std::function<void(const ReadValue&)> convert;
    bool converts;
  };
  const auto currency = [](const ReadValue& value) { (void)value.AsCurrency(); };
  const Case cases[] = {
      {"the digits of a date-time read as a 64-bit integer are too many units of money", tcInt64,
       "2026-12-01T08:00:00-03:00", currency, false},
      {"the most whole units that money holds", tcInt64, "922337203685477", currency, true},
      {"and one more", tcInt64, "922337203685478", currency, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ReadValue value = ReadField(c.type, "X", c.content);
    if (c.converts) {
      EXPECT_NO_THROW(c.convert(value));
    } else {
      EXPECT_THROW(c.convert(value), EConvertError);
    }
  }
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::vector<std::string> Values(XmlElements elements) {
  std::vector<std::string> values;
  for (const XmlElement& element : elements) values.push_back(element.Value());
  return values;
}

// Each start tag without its end tag once cost a scan of the rest of the text, so that 100 KB of them took minutes.
// The results are those of counting the elements of the same name, as for sound text.
TEST(FuzzedInputs, StartTagsWithoutEndTags) {
  const std::string many = Repeated("<a>", 30000);
  EXPECT_FALSE(XmlElement::Document(many).Find("a"));
  EXPECT_FALSE(XmlElement::Document(many).Child("b"));
  EXPECT_FALSE(XmlElement::Document(Repeated("<a><b>", 15000)).FindField("B"));
  EXPECT_EQ(
      XmlElement::Document("<r>" + Repeated("<a><b>1</b>", 15000) + "</r>").Child("r").Children("b").Next().Value(),
      "1");

  struct Case {
    const char* why;
    std::string text;
    const char* name;
    std::vector<std::string> children;
  };
  const Case cases[] = {
      {"an unclosed namesake holds a closed one", "<a><b>1</b><a>x</a><b>2</b>", "b", {"1", "2"}},
      {"the closed one is a child", "<a><b>1</b><a>x</a><b>2</b>", "a", {"x"}},
      {"an end tag of another name closes nothing", "<a><c><b>1</b></a><c>z</c><b>2</b>", "c", {"z"}},
      {"a stray end tag before", "</b><a><b>1</b><b>2</b>", "b", {"1", "2"}},
      {"the outer namesake stays open, the next holds the innermost", "<a><a><a>x</a></a><b>1</b>", "a", {"<a>x</a>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Values(XmlElement::Document(c.text).Children(c.name)), c.children);
  }

  TLeitor leitor;
  leitor.SetArquivo(Repeated("<prot>", 20000) + "<prot><n>1</n></prot>");
  EXPECT_EQ(leitor.rExtrai(1, "prot"), "<prot><n>1</n></prot>");
  EXPECT_EQ(leitor.rExtrai(1, "prot", {}, 2), "");
}

}  // namespace
}  // namespace tarvo
