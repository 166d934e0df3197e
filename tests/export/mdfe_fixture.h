// An MDF-e family freshly initialised, with its current MDF-e, for tests of the exports called as a host calls them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "export/export_fixture.h"
#include "export/mdfe_state.h"
#include "tarvo_dfe.h"

namespace tarvo::exports {

class MDFeExportsTest : public ::testing::Test {
 protected:
  // The message boxes that exports show are recorded, never shown: a modal one would wait for a user.
  void SetUp() override {
    saved_box_ = ShowMessageBox();
    ShownBox().clear();
    ShowMessageBox() = [](std::string_view text) { ShownBox() = text; };
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  }
  void TearDown() override { ShowMessageBox() = saved_box_; }
  static std::string& ShownBox() {
    static std::string shown;
    return shown;
  }
  mdfe::TZarqMDFe& Component() { return *MDFeGlobals().component; }
  mdfe::TMDFe& Model() { return CurrentMDFe(); }

 private:
  MessageBoxShower saved_box_ = nullptr;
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
