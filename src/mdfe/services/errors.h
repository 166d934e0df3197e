// The exception of the MDF-e services' own checks.
#pragma once

#include "foundation/core/errors.h"

namespace tarvo::mdfe {

class EZarqMDFeException : public EZarqDFeException {
 public:
  using EZarqDFeException::EZarqDFeException;
};

}  // namespace tarvo::mdfe
