// Inputs that the fuzz targets found to break the XML reading, kept so that the faults stay mended. Each must give a
// value or the error that the contract names, and never undefined behaviour (the sanitizer build tells).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/core/errors.h"
#include "foundation/xml/field_reading.h"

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

}  // namespace
}  // namespace tarvo
