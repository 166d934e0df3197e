#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/core/ascii.h"

namespace tarvo {

template <typename E>
struct CodeEntry {
  E value;
  std::string_view code;
};

// The values of an enumeration with their codes in a layout, or with their printed texts:
//   inline constexpr CodeTable<TkfnTipoAmbiente, 2> kAmbientes{{{taProducao, "1"}, {taHomologacao, "2"}}};
// Where two entries match, the last one wins, in both directions.
template <typename E, std::size_t N>
struct CodeTable {
  using Value = E;

  CodeEntry<E> entries[N];

  // Empty for a value without a code.
  std::string ToCode(E value) const {
    for (std::size_t i = N; i-- > 0;) {
      if (entries[i].value == value) return std::string(entries[i].code);
    }
    return {};
  }

  // Ignores letter case and does not trim. An unknown code clears `ok` and gives the table's first value.
  constexpr E FromCode(bool& ok, std::string_view code) const {
    for (std::size_t i = N; i-- > 0;) {
      if (SameText(entries[i].code, code)) {
        ok = true;
        return entries[i].value;
      }
    }
    ok = false;
    return entries[0].value;
  }

  constexpr E FromCode(std::string_view code) const {
    bool ok = false;
    return FromCode(ok, code);
  }
};

}  // namespace tarvo
