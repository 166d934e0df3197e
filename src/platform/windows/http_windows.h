// What the WinHTTP and WinINet transports share.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/http_transport.h"

namespace tarvo::platform {

std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

// The parts of an address that the Windows stacks ask for separately.
struct WindowsUrl {
  bool secure = false;
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path;  // with the query; "/" at least
};
// Nothing for an address that is not http or https.
std::optional<WindowsUrl> CrackUrl(const std::string& url);

// The header block of a request, each line ended by CR LF; nothing when a line holds a line break.
std::optional<std::wstring> RequestHeaderText(const HttpRequest& request);

// The last error of this thread, with the system's words for it.
HttpError LastWindowsError();

// A reply without a status is a lost connection, whatever the stack said.
std::optional<HttpError> CheckStatus(int status);

// A raw header block as the Windows stacks give it, turned into the transport's form: no empty last line.
std::string ReplyHeaderText(std::wstring_view raw);

// What both stacks do alike around their own steps: the three handles of an exchange (a session, a connection and a
// request), each closed once, and an Abort that closes them from another thread so that a blocked call returns at
// once with a failure. A step that ends after an Abort fails as cancelled, whatever the stack said.
class WindowsHttpTransport : public HttpTransport {
 public:
  // The stack's own routine for closing one of its handles (both stacks' handles are plain pointers).
  using CloseHandleRoutine = BOOL(WINAPI*)(void*);

  WindowsHttpTransport(const HttpRequest& request, CloseHandleRoutine close_handle);
  ~WindowsHttpTransport() override;

  std::optional<HttpError> Perform(HttpStep step, RawHttpReply& reply) final;
  void Abort() final;

 protected:
  virtual std::optional<HttpError> Step(HttpStep step, RawHttpReply& reply) = 0;

  static HttpError Cancelled();
  // Nothing when the call succeeded; otherwise the thread's last error.
  static std::optional<HttpError> Check(BOOL done);
  // Stores a handle just opened in `slot`, or closes it again when an Abort came meanwhile.
  std::optional<HttpError> Keep(void*& slot, void* handle);

  const HttpRequest& request_;
  const std::optional<WindowsUrl> url_;
  void* session_ = nullptr;
  void* connection_ = nullptr;
  void* request_handle_ = nullptr;

 private:
  void Close();

  const CloseHandleRoutine close_handle_;
  std::mutex mutex_;
  std::atomic<bool> aborted_ = false;
};

std::unique_ptr<HttpTransport> MakeWinHttpTransport(const HttpRequest& request);
std::unique_ptr<HttpTransport> MakeWinINetTransport(const HttpRequest& request);

}  // namespace tarvo::platform
