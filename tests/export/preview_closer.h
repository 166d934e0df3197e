// Closes the library's print previews that a program of the build opens, as the person at the screen would, for as
// long as it lives; the previews of other programs (tests running beside it) are left alone. Only Windows has a
// preview window to close: on Linux the programs run without a display, and the preview fails there instead.
#pragma once

#include <memory>
#include <string>

namespace tarvo::test {

class PreviewCloser {
 public:
  // `program` is the target's name: "tarvo_example_host".
  explicit PreviewCloser(const std::string& program);
  ~PreviewCloser();
  PreviewCloser(const PreviewCloser&) = delete;
  PreviewCloser& operator=(const PreviewCloser&) = delete;

  // How many previews it has closed so far.
  int Closed() const;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace tarvo::test
