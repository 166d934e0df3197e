/*
 * Answers that a POSIX build does not run under Wine.
 */
#include "support/tools.h"

namespace tarvo::test {

bool UnderWine() { return false; }

}  // namespace tarvo::test
