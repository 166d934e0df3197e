#include "export/preview_closer.h"

namespace tarvo::test {

struct PreviewCloser::Watch {};

PreviewCloser::PreviewCloser() = default;
PreviewCloser::~PreviewCloser() = default;
int PreviewCloser::Closed() const { return 0; }

}  // namespace tarvo::test
