// A CT-e family freshly initialised, with one current CT-e, for tests of the exports called as a host calls them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "export/cte_state.h"
#include "export/host_values.h"
#include "platform/code_page.h"
#include "tarvo_dfe.h"

namespace tarvo::exports {

// The result text in UTF-8; the empty text for a null address.
inline std::string Text(TarvoText text) { return text ? platform::Utf16ToUtf8(text) : std::string(); }

class CTeExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Text(CTe_Init("", "SP", "", "", 2)), "OK");
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  }
  TZarqCTe& Component() { return *CTeGlobals().component; }
  cte::TCTe& Model() { return CTeGlobals().current->CTe(); }
};

// Takes the component away for the test's scope, as before the first CTe_Init.
class WithoutComponent {
 public:
  WithoutComponent() : saved_(CTeGlobals()) { CTeGlobals() = {}; }
  ~WithoutComponent() { CTeGlobals() = saved_; }

 private:
  CTeState saved_;
};

}  // namespace tarvo::exports
