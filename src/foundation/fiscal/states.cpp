/*
 * Searches the state table from top to bottom; the other functions turn a null result into an
 * empty text, 0 or false.
 */
#include "foundation/fiscal/states.h"

namespace tarvo {

const StateInfo* FindState(std::string_view uf) {
  for (const StateInfo& state : kStates) {
    if (state.uf == uf) return &state;
  }
  return nullptr;
}

const StateInfo* FindState(int code) {
  // Replaced before the search, so the entry returned carries code 53, not the 90 or 91 asked for.
  if (code == 90 || code == 91) code = 53;
  for (const StateInfo& state : kStates) {
    if (state.code == code) return &state;
  }
  return nullptr;
}

std::string CodigoParaUF(int codigo) {
  const StateInfo* state = FindState(codigo);
  return state ? std::string(state->uf) : std::string();
}

int UFparaCodigo(std::string_view UF) {
  const StateInfo* state = FindState(UF);
  return state ? state->code : 0;
}

bool ValidarCodigoUF(int Codigo) { return FindState(Codigo) != nullptr; }

// EX has no table entry, so it needs its own test.
bool ValidarUF(std::string_view UF) { return UF == "EX" || FindState(UF) != nullptr; }

}  // namespace tarvo
