// What the shared request and reply messages have in common.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The text of a root group: its name, the namespace declaration as given (left out when empty) and the version:
//   consStatServCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"
std::string MessageRootTag(std::string_view name, std::string_view name_space, std::string_view version);

// The local date and time as 14 digits (yyyymmddhhnnss) followed by `suffix`.
std::string TimestampedFileName(std::string_view suffix);

// Runs `read` and gives its result; any exception raised while reading gives false.
template <typename Read>
bool ReadSwallowingErrors(Read read) {
  try {
    return read();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tarvo
