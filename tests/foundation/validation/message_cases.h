// A table of documents with the message that the validator must answer for each.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "foundation/validation/validator.h"

namespace tarvo::test {

struct MessageCase {
  TZarqValTipoDocto kind;
  std::string documento;
  const char* complemento;
  std::string message;  // "" when valid
  const char* reason;
};

inline void ExpectMessages(std::initializer_list<MessageCase> cases) {
  for (const MessageCase& c : cases) {
    EXPECT_EQ(validador::ValidarDocumento(c.kind, c.documento, c.complemento), c.message)
        << c.reason << " (" << c.documento << ")";
  }
}

}  // namespace tarvo::test
