#include "framework/mail/smtp_session.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "foundation/core/ascii.h"
#include "foundation/text/strings.h"
#include "platform/http_curl_transport.h"

namespace tarvo {
namespace {

// The client's own time-out when the settings leave it.
constexpr long kDefaultTimeOutMs = 60000;

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// What libcurl reports back while it talks: the commands it sends and the lines it receives.
struct SmtpSession::Dialogue {
  CURL* easy = nullptr;
  curl_slist* recipients = nullptr;
  char error[CURL_ERROR_SIZE] = {};

  std::vector<std::string> extensions;  // of the last EHLO reply
  bool in_ehlo = false;
  std::string reply;       // the lines of the last reply
  bool reply_done = true;  // the next line starts a new reply
  Step step = Step::kMailFrom;
  std::size_t rcpt_count = 0;
  const Observer* observer = nullptr;
  std::exception_ptr observer_error;

  std::string_view upload;  // the message still to be sent

  // A server that stops reading the message, or stops answering, would hold the send for ever (and a threaded
  // send, the process-wide mail lock), so an attempt that moves no byte for this long is given up. Times are
  // libcurl's own, counted from the start of the attempt.
  curl_off_t stall_limit_us = kDefaultTimeOutMs * 1000;
  curl_off_t last_moved_us = 0;
  curl_off_t last_sent = 0;
  curl_off_t last_received = 0;
  bool moved = false;  // a command or a reply went by since the last look
  bool stalled = false;
  // The reply to QUIT, which libcurl sends when a step is refused, must not hide the refusal.
  bool quitting = false;

  void Sent(std::string_view command) {
    quitting = StartsWithText(command, "QUIT");
    if (quitting) return;
    in_ehlo = StartsWithText(command, "EHLO ");
    if (in_ehlo) extensions.clear();
    std::optional<Step> heard;
    if (StartsWithText(command, "MAIL FROM:")) {
      step = Step::kMailFrom;
      rcpt_count = 0;
      heard = step;
    } else if (StartsWithText(command, "RCPT TO:")) {
      step = Step::kRecipient;
      ++rcpt_count;
      heard = step;
    } else if (StartsWithText(command, "DATA")) {
      step = Step::kData;
      heard = step;
    }
    if (heard && observer && *observer && !observer_error) {
      try {
        (*observer)(*heard, rcpt_count == 0 ? 0 : rcpt_count - 1);
      } catch (...) {
        observer_error = std::current_exception();
      }
    }
  }

  void Received(std::string_view lines) {
    if (quitting) return;
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      std::string_view line = lines.substr(0, end);
      lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
      if (reply_done) reply.clear();
      if (!reply.empty()) reply += ' ';
      reply += line;
      // "250-SIZE" continues a reply, "250 OK" ends it.
      reply_done = line.size() < 4 || line[3] != '-';
      if (in_ehlo && line.size() > 4) {
        const std::string_view extension = line.substr(4);
        extensions.emplace_back(extension.substr(0, extension.find(' ')));
      }
    }
  }

  static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto& dialogue = *static_cast<Dialogue*>(self);
    if (type != CURLINFO_TEXT) dialogue.moved = true;
    if (type == CURLINFO_HEADER_OUT) dialogue.Sent({data, size});
    if (type == CURLINFO_HEADER_IN) dialogue.Received({data, size});
    return 0;
  }

  static int Progress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& dialogue = *static_cast<Dialogue*>(self);
    if (dialogue.observer_error) return 1;
    curl_off_t elapsed_us = 0;
    curl_easy_getinfo(dialogue.easy, CURLINFO_TOTAL_TIME_T, &elapsed_us);
    if (dialogue.moved || sent != dialogue.last_sent || received != dialogue.last_received) {
      dialogue.moved = false;
      dialogue.last_sent = sent;
      dialogue.last_received = received;
      dialogue.last_moved_us = elapsed_us;
    } else if (elapsed_us - dialogue.last_moved_us > dialogue.stall_limit_us) {
      dialogue.stalled = true;
      return 1;
    }
    return 0;
  }

  static size_t Read(char* buffer, size_t size, size_t count, void* self) {
    auto& dialogue = *static_cast<Dialogue*>(self);
    const size_t n = std::min(size * count, dialogue.upload.size());
    std::memcpy(buffer, dialogue.upload.data(), n);
    dialogue.upload.remove_prefix(n);
    return n;
  }

  static size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
};

SmtpSession::SmtpSession(const MailSettings& settings) : dialogue_(std::make_unique<Dialogue>()) {
  Dialogue& d = *dialogue_;
  d.easy = curl_easy_init();
  if (!d.easy) return;
  std::string host = settings.Host;
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  const std::string url = std::string(settings.SetSSL ? "smtps://" : "smtp://") + host + ":" + settings.Port;
  curl_easy_setopt(d.easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(d.easy, CURLOPT_NOSIGNAL, 1L);
  // Only the connection of the last login is kept.
  curl_easy_setopt(d.easy, CURLOPT_MAXCONNECTS, 1L);
  curl_easy_setopt(d.easy, CURLOPT_ERRORBUFFER, d.error);
  curl_easy_setopt(d.easy, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(d.easy, CURLOPT_DEBUGFUNCTION, &Dialogue::Debug);
  curl_easy_setopt(d.easy, CURLOPT_DEBUGDATA, &d);
  curl_easy_setopt(d.easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(d.easy, CURLOPT_XFERINFOFUNCTION, &Dialogue::Progress);
  curl_easy_setopt(d.easy, CURLOPT_XFERINFODATA, &d);
  curl_easy_setopt(d.easy, CURLOPT_READFUNCTION, &Dialogue::Read);
  curl_easy_setopt(d.easy, CURLOPT_READDATA, &d);
  curl_easy_setopt(d.easy, CURLOPT_WRITEFUNCTION, &Dialogue::Discard);
  curl_easy_setopt(d.easy, CURLOPT_USE_SSL, static_cast<long>(settings.SetTLS ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  curl_easy_setopt(d.easy, CURLOPT_SSLVERSION, platform::CurlTlsVersion(settings.SSLType));
  platform::VerifyServerAgainstTrustedRoots(d.easy);
  if (!settings.Username.empty()) {
    curl_easy_setopt(d.easy, CURLOPT_USERNAME, settings.Username.c_str());
    curl_easy_setopt(d.easy, CURLOPT_PASSWORD, settings.Password.c_str());
  }
  const long time_out_ms = settings.TimeOut > 0 ? static_cast<long>(settings.TimeOut) : kDefaultTimeOutMs;
  curl_easy_setopt(d.easy, CURLOPT_CONNECTTIMEOUT_MS, time_out_ms);
  curl_easy_setopt(d.easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (time_out_ms + 999) / 1000));
  d.stall_limit_us = static_cast<curl_off_t>(time_out_ms) * 1000;
}

SmtpSession::~SmtpSession() {
  if (dialogue_->easy) curl_easy_cleanup(dialogue_->easy);
  curl_slist_free_all(dialogue_->recipients);
}

bool SmtpSession::Supports(std::string_view extension) const {
  return std::any_of(dialogue_->extensions.begin(), dialogue_->extensions.end(),
                     [&](const std::string& item) { return SameText(item, extension); });
}

std::optional<SmtpSession::Failure> SmtpSession::Perform(const Observer* observer) {
  Dialogue& d = *dialogue_;
  if (!d.easy) return Failure{.error = "libcurl could not be started"};
  d.error[0] = 0;
  d.reply.clear();
  d.reply_done = true;
  d.rcpt_count = 0;
  d.observer = observer;
  d.observer_error = nullptr;
  d.moved = false;
  d.stalled = false;
  d.quitting = false;
  d.last_moved_us = d.last_sent = d.last_received = 0;
  const CURLcode code = curl_easy_perform(d.easy);
  d.observer = nullptr;
  if (d.observer_error) std::rethrow_exception(d.observer_error);
  if (code == CURLE_OK) return std::nullopt;
  Failure failure{.step = d.step, .recipient = d.rcpt_count == 0 ? 0 : d.rcpt_count - 1, .reply = d.reply};
  if (d.stalled) {
    failure.error = std::to_string(static_cast<int>(CURLE_OPERATION_TIMEDOUT)) + " - " +
                    curl_easy_strerror(CURLE_OPERATION_TIMEDOUT) + ": nothing sent or received for " +
                    std::to_string(d.stall_limit_us / 1000) + " ms";
  } else {
    failure.error = std::to_string(static_cast<int>(code)) + " - " + (d.error[0] ? d.error : curl_easy_strerror(code));
  }
  return failure;
}

std::optional<SmtpSession::Failure> SmtpSession::Login() {
  Dialogue& d = *dialogue_;
  if (d.easy) {
    curl_easy_setopt(d.easy, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(d.easy, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(d.easy, CURLOPT_CUSTOMREQUEST, "NOOP");
    // Each login is a connection of its own, which the transfer then takes.
    curl_easy_setopt(d.easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(d.easy, CURLOPT_FORBID_REUSE, 0L);
  }
  return Perform(nullptr);
}

std::optional<SmtpSession::Failure> SmtpSession::Transfer(std::string_view from,
                                                          const std::vector<std::string>& recipients,
                                                          std::string_view message, const Observer& observer) {
  Dialogue& d = *dialogue_;
  if (d.easy) {
    curl_slist_free_all(d.recipients);
    d.recipients = nullptr;
    for (const std::string& address : recipients) {
      d.recipients = curl_slist_append(d.recipients, ("<" + address + ">").c_str());
    }
    const std::string sender = "<" + std::string(from) + ">";
    curl_easy_setopt(d.easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(d.easy, CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(d.easy, CURLOPT_MAIL_RCPT, d.recipients);
    curl_easy_setopt(d.easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d.easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    // A transfer given up may leave the server's answer to come, which would be read as the reply to the next
    // attempt's commands: the connection ends with the transfer, however it ends.
    curl_easy_setopt(d.easy, CURLOPT_FRESH_CONNECT, 0L);
    curl_easy_setopt(d.easy, CURLOPT_FORBID_REUSE, 1L);
    d.upload = message;
  }
  return Perform(&observer);
}

}  // namespace tarvo
