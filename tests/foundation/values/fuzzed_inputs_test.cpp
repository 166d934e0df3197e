// Inputs that the fuzz targets found to break the reading of dates and times, kept so that the faults stay mended.
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/values/date_text.h"

namespace tarvo {
namespace {

// The hours, minutes and seconds of a time were summed into an int digit by digit, past its range. They are no time.
TEST(FuzzedInputs, TimesWithTooManyDigits) {
  const char* const cases[] = {
      "28/12/2026 9815566778:30:15",  // from the INI form of a CT-e: dhEmi with a key's digits for the hour
      "28/12/2026 10:1000000098:15", "28/12/2026 10:30:14957001005",
      "9815566778:00",  // a time alone
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StringToDateTime(text), EConvertError);
  }
  EXPECT_EQ(StringToDateTime("28/12/2026 10:30:15"), DateTime::Encode(2026, 12, 28, 10, 30, 15));
}

}  // namespace
}  // namespace tarvo
