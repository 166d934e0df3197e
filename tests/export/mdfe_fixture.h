// An MDF-e family freshly initialised, with its current MDF-e, for tests of the exports called as a host calls them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "export/export_fixture.h"
#include "export/mdfe_state.h"
#include "tarvo_dfe.h"

namespace tarvo::exports {

class MDFeExportsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK"); }
  mdfe::TZarqMDFe& Component() { return *MDFeGlobals().component; }
  mdfe::TMDFe& Model() { return CurrentMDFe(); }
};

// Takes the component away for the test's scope, as before the first MDFe_Init.
class WithoutMDFeComponent {
 public:
  WithoutMDFeComponent() : saved_(MDFeGlobals()) { MDFeGlobals() = {}; }
  ~WithoutMDFeComponent() { MDFeGlobals() = saved_; }

 private:
  MDFeState saved_;
};

}  // namespace tarvo::exports
