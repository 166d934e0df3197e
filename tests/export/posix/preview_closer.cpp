/*
 * Stands in where no preview can open: nothing is watched and Closed() stays 0.
 */
#include "export/preview_closer.h"

namespace tarvo::test {

// Empty but complete, as the unique_ptr's destructor requires.
struct PreviewCloser::Watch {};

PreviewCloser::PreviewCloser(const std::string& /*program*/) {}
PreviewCloser::~PreviewCloser() = default;
int PreviewCloser::Closed() const { return 0; }

}  // namespace tarvo::test
