// Templates that the fuzz target of the template loader found to break the printing, kept so that the faults stay
// mended: each is refused with its line, or prints, and none hangs.
#include <gtest/gtest.h>

#include <string>

#include "mdfe/services/component.h"
#include "printing/damdfe/fixtures.h"
#include "printing/damdfe/printer.h"

namespace tarvo::printing::damdfe {
namespace {

// A label's text is shrunk half a point at a time until it fits: from a size of 10^23, where half a point is below
// the precision of the size, that never ended.
TEST(FuzzedInputs, NumbersBeyondAnyPageAreRefused) {
  const struct {
    const char* why;
    const char* number;
    bool refused;
  } cases[] = {
      {"the size that hung the shrinking", "99999999999999999999912", true},
      {"infinite", "inf", true},
      {"not a number", "nan", true},
      {"past the largest", "10000.5", true},
      {"the largest", "10000", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    mdfe::TZarqMDFe componente;
    componente.Manifestos.Add().MDFe() = test::Manifesto();
    TZarqMDFeDAMDFEFR printer;
    printer.SetZarqMDFe(&componente);
    printer.FastFile = std::string("tarvo-report 1\nband title height=20\n  label x=0 y=0 w=600 h=16 size=") +
                       row.number + " text=\"EVENTO DO MANIFESTO\"\nend\n";
    if (row.refused) {
      try {
        printer.PreparedReport();
        ADD_FAILURE() << "no error";
      } catch (const ETemplateError& error) {
        EXPECT_NE(std::string(error.what()).find("linha 3: número fora do intervalo em size"), std::string::npos)
            << error.what();
      }
    } else {
      EXPECT_NE(printer.PreparedReport(), nullptr);
    }
  }
}

}  // namespace
}  // namespace tarvo::printing::damdfe
