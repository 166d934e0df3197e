#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "export/preview_closer.h"

namespace tarvo::test {
namespace {

// The window class of the library's preview (src/platform/windows/preview_window.cpp).
constexpr wchar_t kPreviewClass[] = L"TarvoDFePreview";

// Whether the window belongs to a process started from a program of that file name.
bool OfProgram(HWND window, const std::wstring& program) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return false;
  wchar_t path[MAX_PATH];
  DWORD size = MAX_PATH;
  const bool named = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  if (!named) return false;
  const std::wstring image(path, size);
  return image.size() >= program.size() && image.compare(image.size() - program.size(), program.size(), program) == 0;
}

// A preview of that program, or null.
HWND FindPreview(const std::wstring& program) {
  for (HWND window = FindWindowExW(nullptr, nullptr, kPreviewClass, nullptr); window;
       window = FindWindowExW(nullptr, window, kPreviewClass, nullptr)) {
    if (OfProgram(window, program)) return window;
  }
  return nullptr;
}

}  // namespace

struct PreviewCloser::Watch {
  std::atomic<bool> stop{false};
  std::atomic<int> closed{0};
  std::thread thread;
};

PreviewCloser::PreviewCloser(const std::string& program) : watch_(std::make_unique<Watch>()) {
  const std::wstring name = L"\\" + std::wstring(program.begin(), program.end()) + L".exe";
  watch_->thread = std::thread([watch = watch_.get(), name] {
    while (!watch->stop) {
      // Closing the preview ends that program's wait, as the person at the screen would.
      if (HWND window = FindPreview(name); window && PostMessageW(window, WM_CLOSE, 0, 0)) {
        ++watch->closed;
        while (!watch->stop && IsWindow(window)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
