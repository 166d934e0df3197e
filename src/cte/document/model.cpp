#include "cte/document/model.h"

#include <charconv>

#include "foundation/text/strings.h"

namespace tarvo::cte {

std::string TInfCTe::VersionText() const {
  // Not above zero, or not a number: the version is unset, which is layout 2.00.
  if (!(versao > 0)) return "2.00";
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, versao, std::chars_format::fixed, 2);
  return result.ec == std::errc() ? std::string(text, result.ptr) : "2.00";
}

std::string TInfCTe::VersaoStr() const { return "versao=\"" + VersionText() + "\""; }

bool InssObrigatorio(const TCTe& cte) {
  const bool company = OnlyNumber(Trim(cte.toma.CNPJCPF)).size() == 14 || cte.toma.enderToma.cPais != kCountryBrazil;
  const bool passengers = cte.ide.tpServ == tsTranspPessoas || cte.ide.tpServ == tsExcessoBagagem;
  return company && passengers;
}

}  // namespace tarvo::cte
