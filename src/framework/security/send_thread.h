#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/security/http_backend.h"

namespace tarvo {

// One send on a thread of its own, with its own HTTP back-end that holds a copy of the facade's settings and a
// reference to its certificate, so that a caller may give up on it and even destroy the facade meanwhile. It waits
// for the facade's send lock, and sends nothing when it was abandoned before it got the lock.
class TDFeSendThread {
 public:
  struct Request {
    std::string ConteudoXML;
    std::string URL;
    std::string SoapAction;
    std::string MimeType;
    std::string Authorization;
    bool ValidateReturnCode = true;
  };

  // Throws EZarqDFeException "TDFeSendThread, parâmetros inválidos" for an empty request or address.
  TDFeSendThread(std::unique_ptr<TDFeSSLHttpClass> http, std::shared_ptr<std::mutex> send_lock, Request request);
  TDFeSendThread(const TDFeSendThread&) = delete;
  TDFeSendThread& operator=(const TDFeSendThread&) = delete;
  // Waits for the thread to end.
  ~TDFeSendThread();

  // Until then, or until the send has ended.
  bool WaitUntil(std::chrono::steady_clock::time_point deadline);
  // Makes the send end as soon as it can.
  void Abort();

  // Valid once the send has ended.
  const std::string& Response() const { return response_; }
  const std::string& ExceptMessage() const { return except_message_; }
  int HTTPResultCode() const { return http_->HTTPResultCode; }
  int InternalErrorCode() const { return http_->InternalErrorCode; }

 private:
  void Execute();

  std::unique_ptr<TDFeSSLHttpClass> http_;
  std::shared_ptr<std::mutex> send_lock_;
  Request request_;
  std::string response_;
  std::string except_message_;
  std::mutex state_lock_;
  std::condition_variable state_changed_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace tarvo
