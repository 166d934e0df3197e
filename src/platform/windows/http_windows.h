// What the WinHTTP and WinINet transports share.
#pragma once

#include <windows.h>

#include <atomic>
#include <initializer_list>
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

// The Windows stacks do not say which alert ended a secure channel. When it failed after the server's certificate
// had arrived and passed every check, while a client certificate was presented, what the server refused is that
// certificate: the failure becomes kHttpClientCertificateRefused. `secure_codes` are the stack's numbers for a failed
// secure channel; any other failure passes unchanged.
std::optional<HttpError> ClientCertificateRefusal(std::optional<HttpError> failure,
                                                  std::initializer_list<int> secure_codes, bool presented,
                                                  bool server_certificate_passed);

// A raw header block as the Windows stacks give it, turned into the transport's form: no empty last line.
std::string ReplyHeaderText(std::wstring_view raw);

// What the two transports do alike around their steps: they keep the session, connection and request handles, which
// Abort closes from another thread, so that a blocked call returns; a step that an abort interrupted is reported as
// cancelled.
class WindowsTransport : public HttpTransport {
 public:
  using CloseHandleCall = BOOL(WINAPI*)(void*);

  // `close_handle` is the stack's own call.
  explicit WindowsTransport(CloseHandleCall close_handle) : close_handle_(close_handle) {}
  ~WindowsTransport() override { Close(); }

  std::optional<HttpError> Perform(HttpStep step, RawHttpReply& reply) final {
    if (aborted_) return Cancelled();
    std::optional<HttpError> failure = Step(step, reply);
    if (aborted_) return Cancelled();
    return failure;
  }

  void Abort() final {
    aborted_ = true;
    Close();
  }

 protected:
  virtual std::optional<HttpError> Step(HttpStep step, RawHttpReply& reply) = 0;

  static HttpError Cancelled() { return {kHttpCancelled, "a requisição foi cancelada"}; }

  static std::optional<HttpError> Check(BOOL done) {
    if (done) return std::nullopt;
    return LastWindowsError();
  }

  // A handle opened while an abort was under way is closed at once.
  std::optional<HttpError> Keep(void*& slot, void* handle) {
    if (!handle) return LastWindowsError();
    std::lock_guard lock(mutex_);
    if (aborted_) {
      close_handle_(handle);
      return Cancelled();
    }
    slot = handle;
    return std::nullopt;
  }

  void* session_ = nullptr;
  void* connection_ = nullptr;
  void* request_handle_ = nullptr;

 private:
  void Close() {
    std::lock_guard lock(mutex_);
    for (void** handle : {&request_handle_, &connection_, &session_}) {
      if (*handle) close_handle_(*handle);
      *handle = nullptr;
    }
  }

  const CloseHandleCall close_handle_;
  std::mutex mutex_;
  std::atomic<bool> aborted_ = false;
};

std::unique_ptr<HttpTransport> MakeWinHttpTransport(const HttpRequest& request);
std::unique_ptr<HttpTransport> MakeWinINetTransport(const HttpRequest& request);

}  // namespace tarvo::platform
