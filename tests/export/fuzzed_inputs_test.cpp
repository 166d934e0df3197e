// Calls that the fuzz target of call sequences found to break an export, kept so that the faults stay mended. Each
// must answer with its result or its message, and never undefined behaviour (the sanitizer build tells).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/export_fixture.h"

namespace tarvo::exports {
namespace {

// A double that is no number, or too large for money, was converted to its 64-bit integer as it stood.
class FuzzedInputs : public CTeExportsTest {};

TEST_F(FuzzedInputs, DoublesThatNoAmountHolds) {
  const struct {
    const char* why;
    double value;
  } cases[] = {
      {"not a number", std::numeric_limits<double>::quiet_NaN()},
      {"infinite", std::numeric_limits<double>::infinity()},
      {"past the largest amount", 1e300},
      {"2^63 ten-thousandths, the first that does not fit", 922337203685477.5808},
      {"below the smallest", -1e300},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(Text(CTe_infServico("CARGA", row.value)), "xqCarga: Invalid floating point operation");
  }
  // The largest that fits still does.
  EXPECT_EQ(Text(CTe_infServico("CARGA", 922337203685477.0)), "OK");
  // 922,337,203,685,477 times 10,000 is 9223372036854769664 as a double.
  EXPECT_EQ(Model().infCTeNorm.infServico.qCarga.ToScaled(), 9223372036854769664);
}

}  // namespace
}  // namespace tarvo::exports
