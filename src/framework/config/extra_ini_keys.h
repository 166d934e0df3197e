// The keys that a document kind adds to a group of its configuration: one table serves writing and reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "foundation/core/ini_file.h"

namespace tarvo {

// A key and the member of the group that holds its value: a flag or a text.
template <class Group>
using ExtraIniKey = std::pair<std::string_view, std::variant<bool Group::*, std::string Group::*>>;

// Writes each key in `section`, in the table's order.
template <class Group, std::size_t N>
void WriteExtraIniKeys(IniFile& ini, std::string_view section, const Group& group,
                       const ExtraIniKey<Group> (&keys)[N]) {
  for (const ExtraIniKey<Group>& entry : keys) {
    const std::string_view key = entry.first;  // a plain name: older compilers cannot capture a binding
    std::visit(
        [&](auto m) {
          if constexpr (std::is_same_v<decltype(m), bool Group::*>) {
            ini.WriteBool(section, key, group.*m);
          } else {
            ini.WriteString(section, key, group.*m);
          }
        },
        entry.second);
  }
}

// Reads each key from `section`; a missing key leaves its value as it is.
template <class Group, std::size_t N>
void ReadExtraIniKeys(const IniFile& ini, std::string_view section, Group& group, const ExtraIniKey<Group> (&keys)[N]) {
  for (const ExtraIniKey<Group>& entry : keys) {
    const std::string_view key = entry.first;  // a plain name: older compilers cannot capture a binding
    std::visit(
        [&](auto m) {
          if constexpr (std::is_same_v<decltype(m), bool Group::*>) {
            group.*m = ini.ReadBool(section, key, group.*m);
          } else {
            group.*m = ini.ReadString(section, key, group.*m);
          }
        },
        entry.second);
  }
}

}  // namespace tarvo
