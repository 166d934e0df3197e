// What every fuzz target shares: the input as text, and the errors that a reader's contract allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/errors.h"

namespace tarvo::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Runs `read`, letting through only the library's own Exception, which the readers raise for input they refuse.
// Anything else escapes, so that libFuzzer reports it with the input.
template <typename Read>
void Expected(Read read) {
  try {
    read();
  } catch (const tarvo::Exception&) {
  }
}

}  // namespace tarvo::fuzz
