// The figures of a benchmark run: each is a name and a value, written one a line to the file named by the first
// argument (standard output without one).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace tarvo::bench {

// A benchmark run at `base` and at ten times `base`; its figure is the second time over the first.
struct Growth {
  Growth(std::string name, void (*function)(benchmark::State&), int base);
};

}  // namespace tarvo::bench
