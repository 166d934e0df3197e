#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/component.h"
#include "foundation/core/errors.h"
#include "framework/mail/mail_message.h"
#include "platform/tls_version.h"

namespace tarvo {

class TZarqMail;

// Ends an operation whose error the host's handler has already dealt with.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

enum TMailStatus : int {
  pmsStartProcess,
  pmsConfigHeaders,
  pmsAddingMimeParts,
  pmsLoginSMTP,
  pmsStartSends,
  pmsSendTo,
  pmsSendCC,
  pmsSendBCC,
  pmsSendReplyTo,  // never reported
  pmsSendData,
  pmsLogoutSMTP,
  pmsDone,
  pmsError,
};

struct MailSettings {
  std::string Host = "127.0.0.1";
  std::string Port = "25";
  std::string Username;
  std::string Password;
  bool SetSSL = false;  // TLS from the first byte
  bool SetTLS = false;  // TLS by STARTTLS; a server that does not offer it is refused
  TSSLType SSLType = LT_all;
  int TimeOut = 0;  // milliseconds for connecting, for each reply and for any pause in the transfer; 0: a minute
  bool UseThread = false;
  std::intptr_t Tag = 0;  // the host's own, to tell messages apart in its handlers

  std::function<void(TZarqMail& Sender)> OnBeforeMailProcess;
  std::function<void(TZarqMail& AMail, TMailStatus aStatus)> OnMailProcess;
  std::function<void(TZarqMail& Sender)> OnAfterMailProcess;
  // Clearing `ThrowIt` turns the error into EAbort.
  std::function<void(TZarqMail& AMail, const Exception& E, bool& ThrowIt)> OnMailException;
};

// Collects one message and sends it over SMTP. Errors pass through OnMailException and are raised as Exception; they
// leave the message filled, whereas success clears it.
class TZarqMail : public TZarqComponent, public MailSettings, public MailMessage {
 public:
  // Waits for the threaded sends this component started, so a handler of one must not destroy it.
  ~TZarqMail() override = default;

  std::string GetLastSmtpError;

  // Tries per SMTP step, 1 to 255.
  int Attempts() const { return attempts_; }
  void SetAttempts(int attempts);

  // Empties the message. The settings, the sender and the last encoded text stay.
  void Clear();
  // Copies the settings, the handlers and the message. Raises unless `Source` is a TZarqMail.
  void Assign(const TZarqComponent& Source);

  // Without a name, `aEmail` may be several addresses separated by ";", "," or "|".
  void AddAddress(std::string_view aEmail, std::string_view aName = {});
  void AddCC(std::string_view aEmail, std::string_view aName = {});
  void AddReplyTo(std::string_view aEmail, std::string_view aName = {});
  void AddBCC(std::string_view aEmail);

  // From a file.
  void AddAttachment(std::string_view aFileName, std::string_view aDescription = {},
                     TMailAttachmentDisposition aDisposition = adInline);
  // From bytes in memory, which are copied; the description is also the file name.
  void AddAttachment(const std::string* aStream, std::string_view aDescription = {},
                     TMailAttachmentDisposition aDisposition = adInline);
  void ClearAttachments() { Attachments.Clear(); }

  void Send() { Send(UseThread); }
  // A threaded send works on a copy, one message at a time for the whole process, and returns at once. Its handlers
  // run on the worker thread, so it needs no message loop; its errors reach OnMailException and nothing else.
  void Send(bool UseThreadNow);

  void BuildMimeMess();
  // Builds, writes the file unless the name is empty, and clears.
  void SaveToFile(std::string_view AFileName);
  // Writes the last built message, without building.
  bool SaveToStream(std::ostream& AStream) const;

  void MailProcess(TMailStatus aStatus);

 private:
  void SendMail();
  void SendOnWorker();
  // The error path: an SMTP error is also kept in GetLastSmtpError and reported as pmsError first.
  [[noreturn]] void Fail(const std::string& message, bool smtp);

  int attempts_ = 3;
  std::string encoded_;
  std::vector<std::future<void>> workers_;
};

}  // namespace tarvo
