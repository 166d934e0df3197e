// Whether a piece of work grows in proportion to its size, measured in one run.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace tarvo::test {

// How many times longer `work` takes on 10,000 items than on 1,000: ten small runs are timed against one large, so
// that both timings are alike in length, and the quickest of five rounds counts, so that a busy machine does not
// decide. Linear work gives about 10.
inline double GrowthFrom1000To10000(const std::function<void(int items)>& work) {
  auto seconds = [&](int items, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) work(items);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double small = 1e9, large = 1e9;
  for (int round = 0; round < 5; ++round) {
    small = std::min(small, seconds(1000, 10) / 10);
    large = std::min(large, seconds(10000, 1));
  }
  return large / small;
}

}  // namespace tarvo::test
