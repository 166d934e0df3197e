/*
 * Turns the host's texts for tax regimes and states into the library's values and builds the error
 * for a text that is not accepted. An empty text passes through as an argument left out; a text
 * without a match ends in RefuseChoice, which HostRegime reaches through HostChoice. StrToCRTCTe
 * reads the same regime table but answers crtNenhum where the other two throw.
 */
#include "export/converters.h"

#include "export/boundary.h"
#include "foundation/core/errors.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "platform/code_page.h"

namespace tarvo::exports {

namespace {

inline constexpr CodeTable<cte::TCRT, 3> kRegimes{{
    {cte::crtSimplesNacional, "1 \u2013 Simples Nacional"},
    {cte::crtSimplesExcessoReceita, "2 - Simples Nacional \u2013 Excesso de sublimite da receita do Estado"},
    {cte::crtRegimeNormal, "3 \u2013 Regime Normal"},
}};

}  // namespace

cte::TCRT StrToCRTCTe(std::string_view text) {
  for (const auto& regime : kRegimes.entries) {
    if (text == regime.code) return regime.value;
  }
  return cte::crtNenhum;
}

void RefuseChoice(std::string_view argument, std::string_view text, const std::vector<std::string_view>& accepted) {
  std::string list;
  for (const std::string_view entry : accepted) list += (list.empty() ? "" : ", ") + std::string(entry);
  throw EConvertError("'" + std::string(text) + "' não é um valor aceito em " + std::string(argument) +
                      "; valores aceitos: " + list + ".");
}

std::string HostState(std::string_view argument, std::string_view text, bool abroad) {
  if (text.empty()) return {};
  const std::string upper = UpperLatin1(text);
  if (FindState(upper) != nullptr || (abroad && upper == "EX")) return upper;
  std::vector<std::string_view> accepted;
  for (const StateInfo& state : kStates) accepted.push_back(state.uf);
  if (abroad) accepted.push_back("EX");
  // RefuseChoice is declared [[noreturn]], so the function needs no return value after this call.
  RefuseChoice(argument, text, accepted);
}

cte::TCRT HostRegime(const char* text) {
  const std::string host = HostText(text);
  // A host that keeps its texts in UTF-8 sends the en dash as three bytes, which its code page reads as three
  // characters.
  if (text && platform::IsValidUtf8(text)) {
    bool ok = false;
    // A miss here is not refused yet, because the same bytes may still match once read in the
    // host's code page below.
    const cte::TCRT value = kRegimes.FromCode(ok, text);
    if (ok) return value;
  }
  return HostChoice(kRegimes, "xRegime", host, cte::crtNenhum);
}

}  // namespace tarvo::exports
