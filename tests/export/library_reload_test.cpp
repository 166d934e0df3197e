// The built library loaded, used and unloaded again and again by one host process (tests/export/reload_host.c): on
// Linux with dlopen and dlclose, under the sanitizers, whose leak check at the program's end sees whatever an unload
// left behind; in the Windows build with LoadLibrary and FreeLibrary under Wine. Each round also queries the loopback
// authoriser, so that the certificate, the secure connections and the schemas go through the unloads too; the host
// must then end cleanly, with nothing of the unloaded library still registered to run when the process ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/built_programs.h"
#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo::test {
namespace {

TEST(LibraryReload, LoadsUsesAndUnloadsTheLibraryAgainAndAgain) {
  if (const std::string reason = BuiltProgramsUnavailable(); !reason.empty()) GTEST_SKIP() << reason;
  Authoriser authoriser;
  const std::string serial = TestPki::Get().InstallIssuer();
  HostFolder host("tarvo_reload_host");
  host.Write("ZarqCTeServicos.ini", ServiceTableFor("ZarqCTeServicos.ini", authoriser.Url("")));
  host.Write("ZarqMDFeServicos.ini", ServiceTableFor("ZarqMDFeServicos.ini", authoriser.Url("")));
  host.CopySchemas();
  const std::vector<std::string> arguments{host.LibraryArgument(), "20", serial, kTestCnpj};
  const ToolResult run = host.Run(arguments);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("20 rounds, library unloaded: yes"), std::string::npos) << run.out << run.err;
}

}  // namespace
}  // namespace tarvo::test
