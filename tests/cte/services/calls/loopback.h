// A test component whose service table points at the loopback authoriser.
#pragma once

#include <string>
#include <vector>

#include "cte/services/cte_component.h"
#include "support/authoriser.h"

namespace tarvo::cte::test {

class LoopbackComponent : public TestComponent {
 public:
  LoopbackComponent(tarvo::test::Authoriser& authoriser, TModeloCTe modelo = moCTe);

  // Signs the document and sends it alone; true when it was authorised.
  bool Send(Conhecimento& doc);
  // The log lines the component produced.
  std::vector<std::string> log;
};

}  // namespace tarvo::cte::test
