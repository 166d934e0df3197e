// An MDF-e component for the tests: the issuer's certificate, the schemas the tests validate against, a save folder
// of its own and a clock that never waits; its service table points at the loopback authoriser when one is given.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mdfe/services/component.h"
#include "platform/clock.h"
#include "support/authoriser.h"
#include "support/tools.h"

namespace tarvo::test {

// The message of what `action` throws; "nothing was thrown" when it returns.
std::string Failure(const std::function<void()>& action);

class TestComponent {
 public:
  TestComponent();
  explicit TestComponent(const Authoriser& authoriser);

  // A road manifest of layout 3.00 in the container, with number `nMDF`.
  mdfe::Manifesto& AddManifest(int nMDF = 77);
  // Answers every request offline: `reply` gets the SOAP action and the envelope and gives the result's content,
  // which travels inside the element that the action's operation names ("…Result").
  void Answer(std::function<std::string(std::string_view action, std::string_view envelope)> reply);
  // The signature and schema verdicts of an independent tool on a saved file: empty when it passes.
  static std::string SignatureErrors(const std::string& file, const std::string& signed_element);

  TempDir folder;
  mdfe::TZarqMDFe component;
  std::vector<int> sleeps;  // the pauses asked for, in milliseconds; nobody waits

 private:
  platform::ScopedSystemServices clock_;
};

}  // namespace tarvo::test
