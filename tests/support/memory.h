#pragma once

#include <cstddef>

namespace tarvo::test {

// The most memory that this process has held resident since it started, in bytes. It only grows: what a step
// added is the difference of two readings, when the step went past every earlier peak.
std::size_t PeakResidentBytes();

}  // namespace tarvo::test
