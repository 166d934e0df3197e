#include "framework/documents/storing_failure.h"

#include <exception>

#include "foundation/core/errors.h"

namespace tarvo {

std::string StoringFailure(const std::function<bool()>& store) {
  try {
    return store() ? std::string() : std::string("Erro ao salvar.");
  } catch (const std::exception& e) {
    return ErrorMessage(e);
  }
}

}  // namespace tarvo
