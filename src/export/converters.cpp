#include "export/converters.h"

namespace tarvo::exports {

cte::TCRT StrToCRTCTe(std::string_view text) {
  static constexpr struct {
    std::string_view text;
    cte::TCRT value;
  } kRegimes[] = {
      {"1 \u2013 Simples Nacional", cte::crtSimplesNacional},
      {"2 - Simples Nacional \u2013 Excesso de sublimite da receita do Estado", cte::crtSimplesExcessoReceita},
      {"3 \u2013 Regime Normal", cte::crtRegimeNormal},
  };
  for (const auto& regime : kRegimes) {
    if (text == regime.text) return regime.value;
  }
  return cte::crtNenhum;
}

}  // namespace tarvo::exports
