// One SMTP connection, carried by libcurl: the dialogue is libcurl's, what it says is decided here.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/mail/mail.h"

namespace tarvo {

class SmtpSession {
 public:
  // The command that a transaction has just sent; `recipient` counts the RCPT commands of this attempt from 0.
  enum class Step { kMailFrom, kRecipient, kData };
  using Observer = std::function<void(Step step, std::size_t recipient)>;

  struct Failure {
    Step step = Step::kMailFrom;
    std::size_t recipient = 0;  // of a refused RCPT
    std::string reply;          // the server's last reply before any QUIT, empty when it gave none
    std::string error;          // libcurl's code and words: "67 - Login denied"
  };

  // TLS follows the settings: from the first byte with SetSSL, by STARTTLS with SetTLS (a server that does not
  // offer it is refused before any password is sent), and the server's certificate is always verified.
  // TimeOut (a minute when 0) bounds the connection, each reply and any pause in the transfer: an attempt in which
  // no byte moves for that long fails with libcurl's code 28; closing it may wait once more for the reply to QUIT.
  explicit SmtpSession(const MailSettings& settings);
  SmtpSession(const SmtpSession&) = delete;
  SmtpSession& operator=(const SmtpSession&) = delete;
  // Says QUIT when the connection is open.
  ~SmtpSession();

  // Connects, greets, switches to TLS, logs in when a user name is set, and checks the connection with NOOP.
  std::optional<Failure> Login();
  // An extension that the server announced in its last EHLO reply, such as "DSN" or "SIZE".
  bool Supports(std::string_view extension) const;

  // One attempt at the whole transaction: MAIL FROM (declaring the size when the server takes SIZE), one RCPT per
  // address, DATA and the message. The connection ends with the attempt, so the next attempt logs in again.
  // `observer` hears each command as it goes out; what it throws ends the attempt and is thrown from here.
  std::optional<Failure> Transfer(std::string_view from, const std::vector<std::string>& recipients,
                                  std::string_view message, const Observer& observer);

 private:
  struct Dialogue;
  std::optional<Failure> Perform(const Observer* observer);

  std::unique_ptr<Dialogue> dialogue_;
};

}  // namespace tarvo
