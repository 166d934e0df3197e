#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "export/preview_closer.h"

namespace tarvo::test {

// The window class of the library's preview (src/platform/windows/preview_window.cpp).
constexpr wchar_t kPreviewClass[] = L"TarvoDFePreview";

struct PreviewCloser::Watch {
  std::atomic<bool> stop{false};
  std::atomic<int> closed{0};
  std::thread thread;
};

PreviewCloser::PreviewCloser() : watch_(std::make_unique<Watch>()) {
  watch_->thread = std::thread([watch = watch_.get()] {
    while (!watch->stop) {
      // A preview of another process of this session: closing it ends that program's wait.
      if (HWND window = FindWindowW(kPreviewClass, nullptr)) {
        if (PostMessageW(window, WM_CLOSE, 0, 0)) {
          ++watch->closed;
          while (!watch->stop && IsWindow(window)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

PreviewCloser::~PreviewCloser() {
  watch_->stop = true;
  watch_->thread.join();
}

int PreviewCloser::Closed() const { return watch_->closed; }

}  // namespace tarvo::test
