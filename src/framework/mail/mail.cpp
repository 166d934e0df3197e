#include "framework/mail/mail.h"

#include <algorithm>
#include <mutex>
#include <ostream>

#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "framework/mail/smtp_session.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

constexpr std::string_view kReadingConfirmation = "Disposition-Notification-To: ";
constexpr std::string_view kDeliveryConfirmation = "Return-Receipt-To: ";

// Threaded sends of the whole process go one at a time.
std::mutex& MailCriticalSection() {
  static std::mutex lock;
  return lock;
}

// Calls `piece` with each part of `text` between the `delimiter`s that stand outside double quotes and angle
// brackets: "Silva, João" <joao@example.com> is one address. A backslash inside quotes keeps the next character.
template <typename Piece>
void ForEachOutsideQuotes(std::string_view text, char delimiter, Piece piece) {
  bool quoted = false;
  bool bracketed = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == '<') {
      bracketed = true;
    } else if (c == '>') {
      bracketed = false;
    } else if (c == delimiter && !bracketed) {
      piece(text.substr(start, i - start));
      start = i + 1;
    }
  }
  piece(text.substr(start));
}

// The first of ";", "," and "|" that separates addresses in `text`, or ' ' when none does.
char AddressDelimiter(std::string_view text) {
  for (const char delimiter : {';', ',', '|'}) {
    int pieces = 0;
    ForEachOutsideQuotes(text, delimiter, [&](std::string_view) { ++pieces; });
    if (pieces > 1) return delimiter;
  }
  return ' ';
}

// A name adds one line as it is; without one the text may hold several addresses, each kept with its quoted name.
// Blank pieces (a list ended by its delimiter) add nothing: an empty recipient would fail the whole send.
void AddAddressTo(std::vector<std::string>& list, std::string_view email, std::string_view name) {
  if (!Trim(name).empty()) {
    list.push_back("\"" + std::string(name) + "\" <" + std::string(email) + ">");
    return;
  }
  const std::string_view address = Trim(email);
  const char delimiter = AddressDelimiter(address);
  if (delimiter == ' ') {
    list.emplace_back(address);
    return;
  }
  ForEachOutsideQuotes(address, delimiter, [&](std::string_view piece) {
    if (!Trim(piece).empty()) list.emplace_back(Trim(piece));
  });
}

// The collected reasons of the failed attempts: no blank ones, none twice.
void AddError(std::string& errors, std::string_view text) {
  if (Trim(text).empty() || errors.find(text) != std::string::npos) return;
  if (!errors.empty()) errors += "\r\n";
  errors += text;
}

void RemoveLinesStartingWith(std::vector<std::string>& lines, std::string_view prefix) {
  std::erase_if(lines, [&](const std::string& line) { return line.starts_with(prefix); });
}

}  // namespace

void TZarqMail::SetAttempts(int attempts) { attempts_ = std::clamp(attempts, 1, 255); }

void TZarqMail::Clear() {
  Attachments.Clear();
  MIMEMess.Header = {};
  ReplyTo.clear();
  BCC.clear();
  Subject.clear();
  Body.clear();
  AltBody.clear();
}

void TZarqMail::Assign(const TZarqComponent& Source) {
  const auto* source = dynamic_cast<const TZarqMail*>(&Source);
  if (!source) throw Exception("Source must be TZarqMail");
  if (source == this) return;
  // Time-out, TLS version and delivery confirmation belong to this component's connection.
  const int time_out = TimeOut;
  const TSSLType ssl_type = SSLType;
  const bool delivery_confirmation = DeliveryConfirmation;
  static_cast<MailSettings&>(*this) = *source;
  static_cast<MailMessage&>(*this) = *source;
  TimeOut = time_out;
  SSLType = ssl_type;
  DeliveryConfirmation = delivery_confirmation;
  SetAttempts(source->Attempts());
}

void TZarqMail::AddAddress(std::string_view aEmail, std::string_view aName) {
  AddAddressTo(MIMEMess.Header.ToList, aEmail, aName);
}

void TZarqMail::AddCC(std::string_view aEmail, std::string_view aName) {
  AddAddressTo(MIMEMess.Header.CCList, aEmail, aName);
}

void TZarqMail::AddReplyTo(std::string_view aEmail, std::string_view aName) { AddAddressTo(ReplyTo, aEmail, aName); }

void TZarqMail::AddBCC(std::string_view aEmail) { AddAddressTo(BCC, aEmail, {}); }

void TZarqMail::AddAttachment(std::string_view aFileName, std::string_view aDescription,
                              TMailAttachmentDisposition aDisposition) {
  if (!platform::FileExists(aFileName)) Fail("Add Attachment: File not Exists.", false);
  std::string bytes = platform::ReadWholeFile(aFileName);
  TMailAttachment& attachment = Attachments.New();
  attachment.FileName = aFileName;
  attachment.Description = aDescription.empty() ? ExtractFileName(aFileName) : aDescription;
  attachment.Disposition = aDisposition;
  attachment.Stream = std::move(bytes);
}

void TZarqMail::AddAttachment(const std::string* aStream, std::string_view aDescription,
                              TMailAttachmentDisposition aDisposition) {
  if (!aStream) Fail("Add Attachment: Access Violation.", false);
  std::string description(aDescription);
  if (Trim(description).empty()) description = "file_" + FormatDateTimeMask(DateTime::Now(), "hhnnsszzz", '/', ':');
  TMailAttachment& attachment = Attachments.New();
  attachment.FileName = description;
  attachment.Description = description;
  attachment.Disposition = aDisposition;
  attachment.Stream = *aStream;
}

void TZarqMail::MailProcess(TMailStatus aStatus) {
  if (OnMailProcess) OnMailProcess(*this, aStatus);
}

void TZarqMail::BuildMimeMess() {
  if (OnBeforeMailProcess) OnBeforeMailProcess(*this);
  MailProcess(pmsStartProcess);
  MailProcess(pmsConfigHeaders);
  // A line break in a header field would let the text add headers of its own, or SMTP commands.
  if (const std::string_view field = FindUnsafeField(*this); !field.empty()) {
    Fail("Mail Error: line break in " + std::string(field), false);
  }
  const std::string sender = Trim(FromName).empty() ? From : "\"" + FromName + "\" <" + From + ">";
  std::vector<std::string>& custom = MIMEMess.Header.CustomHeaders;
  RemoveLinesStartingWith(custom, kReadingConfirmation);
  RemoveLinesStartingWith(custom, kDeliveryConfirmation);
  if (ReadingConfirmation) custom.insert(custom.begin(), std::string(kReadingConfirmation) + sender);
  if (DeliveryConfirmation) custom.insert(custom.begin(), std::string(kDeliveryConfirmation) + sender);
  MailProcess(pmsAddingMimeParts);
  encoded_ = EncodeMailHeaders(*this) + EncodeMailParts(*this);
}

void TZarqMail::SaveToFile(std::string_view AFileName) {
  BuildMimeMess();
  if (!AFileName.empty()) platform::ReplaceFile(AFileName, encoded_);
  Clear();
}

bool TZarqMail::SaveToStream(std::ostream& AStream) const {
  AStream.write(encoded_.data(), static_cast<std::streamsize>(encoded_.size()));
  return !AStream.fail();
}

void TZarqMail::Fail(const std::string& message, bool smtp) {
  if (smtp) {
    GetLastSmtpError = message;
    MailProcess(pmsError);
  }
  const Exception error(message);
  if (!OnMailException) throw error;
  bool throw_it = true;
  OnMailException(*this, error, throw_it);
  if (throw_it) throw error;
  throw EAbort();
}

void TZarqMail::Send(bool UseThreadNow) {
  if (UseThreadNow) {
    SendOnWorker();
  } else {
    SendMail();
  }
}

void TZarqMail::SendMail() {
  BuildMimeMess();
  MailProcess(pmsLoginSMTP);
  if (Host.empty()) Fail("SMTP Error: Server not informed", true);

  std::string errors;
  const auto note = [&](const SmtpSession::Failure& failure) {
    AddError(errors, failure.reply);
    AddError(errors, failure.error);
  };
  SmtpSession session(*this);
  for (int attempt = 1;; ++attempt) {
    const auto failure = session.Login();
    if (!failure) break;
    note(*failure);
    if (attempt >= attempts_) Fail("SMTP Error: Unable to Login.\r\n" + errors, true);
  }
  // libcurl writes MAIL FROM and RCPT TO itself and takes no parameters for them (whatever follows an address is
  // closed with its ">"), so NOTIFY= and RET= cannot be sent: the Return-Receipt-To line is what asks.
  if (DeliveryConfirmation && !session.Supports("DSN")) {
    Fail("SMTP Error: The SMTP Server does not support Delivery Status Notification", true);
  }

  MailProcess(pmsStartSends);
  const TMessHeader& header = MIMEMess.Header;
  std::vector<std::string> recipients;
  for (const std::vector<std::string>* list :
       {&header.ToList, &header.CCList, static_cast<const std::vector<std::string>*>(&BCC)}) {
    for (const std::string& line : *list) recipients.push_back(BareAddress(line));
  }
  const std::size_t to_count = header.ToList.size();
  const std::size_t cc_end = to_count + header.CCList.size();
  // Which list a recipient belongs to, and so which step it is reported under.
  const auto status_of = [&](SmtpSession::Step step, std::size_t recipient) {
    if (step == SmtpSession::Step::kMailFrom) return pmsStartSends;
    if (step == SmtpSession::Step::kData) return pmsSendData;
    return recipient < to_count ? pmsSendTo : recipient < cc_end ? pmsSendCC : pmsSendBCC;
  };
  // Each step is reported once, in order, however many attempts it takes.
  TMailStatus reported = pmsStartSends;
  const auto observer = [&](SmtpSession::Step step, std::size_t recipient) {
    const TMailStatus status = status_of(step, recipient);
    for (const TMailStatus next : {pmsSendTo, pmsSendCC, pmsSendBCC, pmsSendData}) {
      if (next <= reported || next > status) continue;
      if ((next == pmsSendCC && header.CCList.empty()) || (next == pmsSendBCC && BCC.empty())) continue;
      reported = next;
      MailProcess(next);
    }
  };
  for (int attempt = 1;; ++attempt) {
    const auto failure = session.Transfer(From, recipients, encoded_, observer);
    if (!failure) break;
    note(*failure);
    if (attempt < attempts_) continue;
    switch (status_of(failure->step, failure->recipient)) {
      case pmsSendTo:
        Fail("SMTP Error: Unable to send MailTo.\r\n" + errors, true);
      case pmsSendCC:
        Fail("SMTP Error: Unable to send CC list.\r\n" + errors, true);
      case pmsSendBCC:
        Fail("SMTP Error: Unable to send BCC list.\r\n" + errors, true);
      case pmsSendData:
        Fail("SMTP Error: Unable to send Mail data.\r\n" + errors, true);
      default:
        Fail("SMTP Error: Unable to send MailFrom.\r\n" + errors, true);
    }
  }

  MailProcess(pmsLogoutSMTP);
  // The transfer ends its connection with QUIT.
  MailProcess(pmsDone);
  if (OnAfterMailProcess) OnAfterMailProcess(*this);
  Clear();
}

void TZarqMail::SendOnWorker() {
  std::erase_if(workers_, [](std::future<void>& worker) {
    return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  auto clone = std::make_unique<TZarqMail>();
  clone->Assign(*this);
  clone->TimeOut = TimeOut;
  clone->SSLType = SSLType;
  clone->DeliveryConfirmation = DeliveryConfirmation;
  clone->UseThread = false;
  workers_.push_back(std::async(std::launch::async, [clone = std::move(clone)]() {
    const std::lock_guard lock(MailCriticalSection());
    // On the thread an error ends the send; the handler hears of it and cannot make it raise.
    clone->OnMailException = [handler = clone->OnMailException](TZarqMail& mail, const Exception& error,
                                                                bool& throw_it) {
      bool ignored = false;
      if (handler) handler(mail, error, ignored);
      throw_it = false;
    };
    try {
      clone->SendMail();
    } catch (...) {
      // Already handed to OnMailException, or thrown by one of the host's handlers.
    }
  }));
}

}  // namespace tarvo
