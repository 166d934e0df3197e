// Closes the library's print previews that other programs open, as the person at the screen would, for as long as
// it lives. Only Windows has a preview window to close: on Linux the programs run without a display, and the preview
// fails there instead.
#pragma once

#include <memory>

namespace tarvo::test {

class PreviewCloser {
 public:
  PreviewCloser();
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
