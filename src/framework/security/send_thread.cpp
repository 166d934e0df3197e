/*
 * Runs one HTTP send on its own thread. The constructor starts Execute, which sends under the
 * shared send lock and then publishes the outcome under state_lock_, where WaitUntil looks for it.
 */
#include "framework/security/send_thread.h"

#include "foundation/core/errors.h"

namespace tarvo {

TDFeSendThread::TDFeSendThread(std::unique_ptr<TDFeSSLHttpClass> http, std::shared_ptr<std::mutex> send_lock,
                               Request request)
    : http_(std::move(http)), send_lock_(std::move(send_lock)), request_(std::move(request)) {
  if (!http_ || !send_lock_ || request_.ConteudoXML.empty() || request_.URL.empty()) {
    throw EZarqDFeException("TDFeSendThread, parâmetros inválidos");
  }
  // Started last, because Execute uses the other members at once.
  thread_ = std::thread(&TDFeSendThread::Execute, this);
}

TDFeSendThread::~TDFeSendThread() {
  if (thread_.joinable()) thread_.join();
}

void TDFeSendThread::Execute() {
  std::string response;
  std::string message;
  try {
    std::lock_guard send(*send_lock_);
    // Checked with the lock held: a send given up on while it waited must not go out later.
    if (http_->Cancelled()) {
      message = "Envio cancelado";
    } else {
      response = http_->Enviar(request_.ConteudoXML, request_.URL, request_.SoapAction, request_.MimeType,
                               request_.Authorization, request_.ValidateReturnCode);
    }
  } catch (const std::exception& error) {
    message = ErrorMessage(error);
  }
  // The send lock is already released here. Text and done_ change under one lock, so after
  // WaitUntil returns true the results can be read without locking.
  std::lock_guard state(state_lock_);
  response_ = std::move(response);
  except_message_ = std::move(message);
  done_ = true;
  state_changed_.notify_all();
}

bool TDFeSendThread::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock state(state_lock_);
  // The condition is tested before waiting, so a deadline already past simply polls.
  return state_changed_.wait_until(state, deadline, [this] { return done_; });
}

void TDFeSendThread::Abort() { http_->Cancel(); }

}  // namespace tarvo
