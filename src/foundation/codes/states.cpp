/*
 * Searches kStates by code or by abbreviation; a found entry is returned as a pointer into that
 * constant table, so nobody frees it.
 */
#include "foundation/codes/states.h"

#include <algorithm>

namespace tarvo {

std::string CUFtoUF(int CUF) {
  const auto* found = std::ranges::find(kStates, CUF, &StateCode::code);
  return found != kStates.end() ? std::string(found->uf) : std::string();
}

const StateCode* FindState(std::string_view uf) {
  const auto* found = std::ranges::find(kStates, uf, &StateCode::uf);
  return found != kStates.end() ? found : nullptr;
}

}  // namespace tarvo
