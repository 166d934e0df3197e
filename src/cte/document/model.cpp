#include "cte/document/model.h"

#include <cmath>

namespace tarvo::cte {

std::string TInfCTe::VersionText() const {
  // Not above zero, or not a number: the version is unset, which is layout 2.00.
  if (!(versao > 0)) return "2.00";
  return Currency::FromDouble(versao).Text(2);
}

std::string TInfCTe::VersaoStr() const { return "versao=\"" + VersionText() + "\""; }

}  // namespace tarvo::cte
