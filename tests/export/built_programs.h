// The built library and the programs that load it, run as a carrier runs them: on Linux as they are; in the Windows
// build as 32-bit programs under Wine, in the test's own Wine session, so that they see the certificate stores the
// test fills. Each program runs from a host folder of its own, where the library looks for its tables and templates
// and puts its files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/tools.h"

namespace tarvo::test {

// Why the built programs cannot run here (a Windows build outside Wine); empty when they can.
std::string BuiltProgramsUnavailable();

// A fresh host folder holding a built program, the library and the DAMDFE templates (Report/).
class HostFolder {
 public:
  // `program` is the target's name: "tarvo_example_host".
  explicit HostFolder(std::string_view program);

  const std::string& Path() const { return folder_.Path(); }
  std::string File(std::string_view name) const { return folder_.File(name); }
  std::string Write(std::string_view name, std::string_view bytes) const { return folder_.Write(name, bytes); }
  // Copies the schemas the tests validate with to Schemas/CTe and Schemas/MDFe.
  void CopySchemas() const;
  // What the program is given to load the library: on Windows its name, found beside the program.
  std::string LibraryArgument() const;
  // Runs the program with `arguments`; `environment` holds "NAME=value" items. The display is withheld on Linux, so
  // that no viewer opens; under Wine the virtual display stays.
  ToolResult Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const;

 private:
  TempDir folder_;
  std::string program_;
};

// A service table of the library's resources (ZarqCTeServicos.ini) with every service pointed at `base`
// ("https://localhost:PORT") under its own path; the addresses that are only printed (URL-...) go to
// "https://localhost" under theirs, so that the documents do not depend on the port.
std::string ServiceTableFor(std::string_view resource, const std::string& base);

}  // namespace tarvo::test
