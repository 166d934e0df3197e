#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

// What BackgroundTool needs of each target. Destroying a process stops it.
class Process {
 public:
  // The program reads the file "in" of `folder` and writes "out" and "err" there.
  static std::unique_ptr<Process> Start(const std::vector<std::string>& command, const std::string& folder);

  virtual ~Process() = default;
  // Nothing while it runs.
  virtual std::optional<int> Status() = 0;
};

}  // namespace tarvo::test
