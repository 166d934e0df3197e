#include "framework/mail/smtp_session.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "foundation/core/ascii.h"
#include "foundation/text/strings.h"
#include "platform/http_curl_transport.h"

namespace tarvo {
namespace {

// The client's own reply time-out when the settings leave it.
constexpr long kDefaultReplySeconds = 60;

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

  void Sent(std::string_view command) {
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
    if (type == CURLINFO_HEADER_OUT) dialogue.Sent({data, size});
    if (type == CURLINFO_HEADER_IN) dialogue.Received({data, size});
    return 0;
  }

  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Dialogue*>(self)->observer_error ? 1 : 0;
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
  long reply_seconds = kDefaultReplySeconds;
  if (settings.TimeOut > 0) {
    curl_easy_setopt(d.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.TimeOut));
    reply_seconds = std::max(1L, static_cast<long>((settings.TimeOut + 999) / 1000));
  }
  curl_easy_setopt(d.easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, reply_seconds);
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
  const CURLcode code = curl_easy_perform(d.easy);
  d.observer = nullptr;
  if (d.observer_error) std::rethrow_exception(d.observer_error);
  if (code == CURLE_OK) return std::nullopt;
  Failure failure{.step = d.step, .recipient = d.rcpt_count == 0 ? 0 : d.rcpt_count - 1, .reply = d.reply};
  failure.error = std::to_string(static_cast<int>(code)) + " - " + (d.error[0] ? d.error : curl_easy_strerror(code));
  return failure;
}

std::optional<SmtpSession::Failure> SmtpSession::Login() {
  Dialogue& d = *dialogue_;
  if (d.easy) {
    curl_easy_setopt(d.easy, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(d.easy, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(d.easy, CURLOPT_CUSTOMREQUEST, "NOOP");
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
    d.upload = message;
  }
  return Perform(&observer);
}

}  // namespace tarvo
