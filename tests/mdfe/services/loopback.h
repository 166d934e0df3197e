// An MDF-e component wired to the loopback authoriser: the issuer's certificate, the built-in service table
// pointed at the authoriser, the schemas the tests validate against, and a save folder of its own.
#pragma once

#include <string>
#include <vector>

#include "mdfe/services/component.h"
#include "platform/clock.h"
#include "support/authoriser.h"
#include "support/tools.h"

namespace tarvo::test {

class LoopbackComponent {
 public:
  explicit LoopbackComponent(const Authoriser& authoriser);

  // A road manifest of layout 3.00 in the container, with number `nMDF`.
  mdfe::Manifesto& AddManifest(int nMDF = 77);
  // The signature and schema verdicts of an independent tool on a saved file: empty when it passes.
  static std::string SignatureErrors(const std::string& file, const std::string& signed_element);

  TempDir folder;
  mdfe::TZarqMDFe component;
  std::vector<int> sleeps;  // the pauses asked for, in milliseconds; nobody waits

 private:
  platform::ScopedSystemServices clock_;
};

}  // namespace tarvo::test
