// The exception of the CT-e services' own checks.
#pragma once

#include "foundation/core/errors.h"

namespace tarvo {

class EZarqCTeException : public EZarqDFeException {
 public:
  using EZarqDFeException::EZarqDFeException;
};

}  // namespace tarvo
