/*
 * Carries one HTTP request over libcurl in steps that the caller runs in the order of HttpStep.
 * The early steps only set options on the easy handle; Send attaches it to the multi handle, and
 * from then on Pump drives the transfer until the waiting step has what it needs. libcurl's
 * callbacks run inside Pump and leave their findings in the transport's fields: status, header
 * text, pending body, last activity. Failures come back as HttpError with Windows numbers, and
 * CurlFailure translates libcurl's own codes into them.
 */
#include "platform/http_curl_transport.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tarvo::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long one wait inside libcurl may last before the abort flag and the time-out are looked at again.
constexpr int kPollMs = 50;

// The alerts by which a server says that it refused the client's certificate, or that it wanted one. A server
// judges no other certificate, so these never speak of its own.
bool RefusesClientCertificate(int alert) {
  switch (alert) {
    case SSL_AD_BAD_CERTIFICATE:
    case SSL_AD_UNSUPPORTED_CERTIFICATE:
    case SSL_AD_CERTIFICATE_REVOKED:
    case SSL_AD_CERTIFICATE_EXPIRED:
    case SSL_AD_CERTIFICATE_UNKNOWN:
    case SSL_AD_UNKNOWN_CA:
    case SSL_AD_ACCESS_DENIED:
    case SSL_AD_CERTIFICATE_REQUIRED:
      return true;
    default:
      return false;
  }
}

// `alert` is the fatal alert the server sent, 0 for none. It decides over libcurl's code, which says only where the
// exchange stopped: in the handshake under TLS 1.2, at the first read or write under TLS 1.3.
HttpError CurlFailure(CURLcode code, const char* detail, int alert = 0) {
  // Stays for every code without a case below, such as CURLE_RECV_ERROR or CURLE_SEND_ERROR.
  int number = kHttpConnectionError;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      number = kHttpTimeOut;
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      number = kHttpInvalidUrl;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      number = kHttpNameNotResolved;
      break;
    case CURLE_COULDNT_CONNECT:
      number = kHttpCannotConnect;
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      number = kHttpServerCertificateError;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
      number = kHttpSecureChannelError;
      break;
    case CURLE_SSL_CERTPROBLEM:
      number = kHttpClientKeyError;
      break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING:
      number = kHttpInvalidResponse;
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      number = kHttpCancelled;
      break;
    default:
      break;
  }
  // A server that wants a certificate under TLS 1.3 may surface as CURLE_RECV_ERROR, so 12030 up
  // to here; the alert SSL_AD_CERTIFICATE_REQUIRED turns it into 12044. Alert 0 matches no case
  // and leaves the number alone.
  if (RefusesClientCertificate(alert)) number = kHttpClientCertificateRefused;
  std::string text = detail && *detail ? detail : curl_easy_strerror(code);
  return {number, std::move(text)};
}

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The colon must follow the name at once, so "Accept" is not found in "Accept-Encoding: gzip",
// where position 6 holds "-". The size test comes first because it keeps that index inside the
// line.
bool HasHeader(const std::vector<std::string>& lines, std::string_view name) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    return std::equal(name.begin(), name.end(), line.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
  });
}

// Wipes a text that held a private key.
void Wipe(std::string& secret) {
  // Through a volatile pointer, since the compiler could drop plain writes to a text that is
  // cleared right after.
  volatile char* bytes = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
  secret.clear();
}

class CurlTransport;

// The transfer whose libcurl calls run on this thread; the TLS layer's callbacks carry no pointer of ours.
thread_local CurlTransport* running_transfer = nullptr;

// One libcurl transfer, driven through the multi interface so that each step can stop where it is due and an abort
// from another thread is seen within kPollMs.
class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(const HttpRequest& request)
      : request_(request), easy_(curl_easy_init()), multi_(curl_multi_init()) {
    // CurlFailure may read this buffer before libcurl has written to it; empty, it makes the text
    // fall back on curl_easy_strerror.
    error_[0] = 0;
  }

  ~CurlTransport() override {
    // The easy handle leaves the multi handle before either is freed, and the header list goes
    // only after that, because a running transfer still reads it.
    if (added_) curl_multi_remove_handle(multi_, easy_);
    curl_slist_free_all(headers_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
  }

  std::optional<HttpError> Perform(HttpStep step, RawHttpReply& reply) override {
    // The flag is never reset, so after an abort every further step is refused here.
    if (aborted_) return Cancelled();
    if (!easy_ || !multi_) return HttpError{kHttpConnectionError, "libcurl could not be started"};
    switch (step) {
      case HttpStep::kOpenSession:
        return OpenSession();
      case HttpStep::kSetTimeOut:
        // Limits the connecting alone; the waits after it are measured by Pump. With 0 or less,
        // libcurl's own connection limit stays and Pump sets none.
        if (request_.timeout_ms > 0) return Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.timeout_ms));
        return std::nullopt;
      case HttpStep::kSetTlsVersion:
        return Set(CURLOPT_SSLVERSION, CurlTlsVersion(request_.tls));
      case HttpStep::kOpenConnection:
        return OpenConnection();
      case HttpStep::kOpenRequest:
        return OpenRequest();
      case HttpStep::kSetCertificate:
        return SetCertificate();
      case HttpStep::kSetSecurityFlags:
        return SetSecurityFlags();
      case HttpStep::kSetProxyUser:
        if (request_.proxy.user.empty()) return std::nullopt;
        return Set(CURLOPT_PROXYUSERNAME, request_.proxy.user.c_str());
      case HttpStep::kSetProxyPassword:
        if (request_.proxy.password.empty()) return std::nullopt;
        return Set(CURLOPT_PROXYPASSWORD, request_.proxy.password.c_str());
      case HttpStep::kSetHeaders:
        return SetHeaders();
      case HttpStep::kSend:
        return Send();
      case HttpStep::kReceive:
        return Receive(reply);
      case HttpStep::kRead:
        return Read(reply);
    }
    return HttpError{kHttpInvalidParameter, "unknown step"};
  }

  void Abort() override {
    // The flag is set before the wake-up, so that the loop in Pump, once woken, finds it.
    aborted_ = true;
    if (multi_) curl_multi_wakeup(multi_);
  }

 private:
  // curl_easy_setopt takes its value as a variadic argument and cannot convert it. `Value` must
  // therefore be exactly the type the option expects: a long for numbers (hence 1L and the casts),
  // curl_off_t for the _LARGE options, otherwise a pointer.
  template <typename Value>
  std::optional<HttpError> Set(CURLoption option, Value value) {
    const CURLcode code = curl_easy_setopt(easy_, option, value);
    if (code == CURLE_OK) return std::nullopt;
    // An option this libcurl lacks gets number 87; CurlFailure would count it as a connection
    // error.
    if (code == CURLE_UNKNOWN_OPTION || code == CURLE_NOT_BUILT_IN)
      return HttpError{kHttpInvalidParameter, curl_easy_strerror(code)};
    return CurlFailure(code, nullptr);
  }

  static HttpError Cancelled() { return {kHttpCancelled, "the request was cancelled"}; }

  std::optional<HttpError> OpenSession() {
    // The braced list is evaluated in full, left to right, before this looks at it. A refused
    // option thus does not keep the later ones from being set, and the earliest failure is the one
    // returned.
    const auto first_failure = [](std::initializer_list<std::optional<HttpError>> results) -> std::optional<HttpError> {
      for (const auto& result : results) {
        if (result) return result;
      }
      return std::nullopt;
    };
    // CURLOPT_NOSIGNAL keeps libcurl from using signals, which would disturb a host with several
    // threads. CURLOPT_SUPPRESS_CONNECT_HEADERS matters to OnHeader: a proxy's "200" to CONNECT
    // would otherwise set headers_done_, and Receive would return the proxy's reply as the
    // server's.
    return first_failure({
        WatchAlerts(), Set(CURLOPT_NOSIGNAL, 1L), Set(CURLOPT_ERRORBUFFER, error_), Set(CURLOPT_PRIVATE, this),
        Set(CURLOPT_FOLLOWLOCATION, 0L), Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)),
        Set(CURLOPT_PROTOCOLS_STR, "http,https"), Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L),
        // Only the proxy of the request is used, never one taken from the environment behind the caller's back.
        Set(CURLOPT_PROXY, request_.proxy.server.c_str()), Set(CURLOPT_NOPROXY, request_.proxy.bypass.c_str()),
        Set(CURLOPT_HEADERFUNCTION, &CurlTransport::OnHeader), Set(CURLOPT_HEADERDATA, this),
        Set(CURLOPT_WRITEFUNCTION, &CurlTransport::OnBody), Set(CURLOPT_WRITEDATA, this),
        Set(CURLOPT_READFUNCTION, &CurlTransport::OnUpload), Set(CURLOPT_READDATA, this),
        Set(CURLOPT_DEBUGFUNCTION, &CurlTransport::OnDebug), Set(CURLOPT_DEBUGDATA, this),
        Set(CURLOPT_VERBOSE, 1L),  // only so that OnDebug sees the request head leave
    });
  }

  // Without OpenSSL below libcurl the alerts stay unseen, and failures are told apart by libcurl's codes alone.
  std::optional<HttpError> WatchAlerts() {
    const CURLcode code = curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &CurlTransport::OnTlsContext);
    if (code == CURLE_NOT_BUILT_IN || code == CURLE_UNKNOWN_OPTION) return std::nullopt;
    if (code != CURLE_OK) return CurlFailure(code, nullptr);
    return std::nullopt;
  }

  std::optional<HttpError> OpenConnection() {
    CURLU* url = curl_url();
    const CURLUcode parsed = curl_url_set(url, CURLUPART_URL, request_.url.c_str(), 0);
    char* scheme = nullptr;
    const bool known = parsed == CURLUE_OK && curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                       (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0);
    // Freed only after the comparisons above; still null when parsing failed, which curl_free
    // accepts.
    curl_free(scheme);
    curl_url_cleanup(url);
    if (!known) return HttpError{kHttpInvalidUrl, "invalid address: " + request_.url};
    return Set(CURLOPT_URL, request_.url.c_str());
  }

  std::optional<HttpError> OpenRequest() {
    const std::string& method = request_.method;
    if (method == "GET" && request_.body.empty()) return Set(CURLOPT_HTTPGET, 1L);
    if (method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    // Every other request carries its body, even an empty one, through the upload callback.
    if (auto failure = Set(CURLOPT_POST, 1L)) return failure;
    // The callback cannot announce a length, so it is given here; without it libcurl would not
    // know the Content-Length.
    if (auto failure = Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()))) return failure;
    // Changes only the word in the request line. A PUT of 3 bytes is a POST of 3 bytes that says
    // PUT, and a GET with a body goes the same way.
    if (method != "POST") return Set(CURLOPT_CUSTOMREQUEST, method.c_str());
    return std::nullopt;
  }

  std::optional<HttpError> SetCertificate() {
    if (!request_.certificate) return std::nullopt;
    PemCredentials pem;
    try {
      pem = request_.certificate->ExportPem();
    } catch (const std::exception& error) {
      return HttpError{kHttpClientKeyError, error.what()};
    }
    // CURL_BLOB_COPY makes libcurl keep its own copies, so `pem` may end with this method and its
    // key can be wiped below.
    curl_blob certificate{pem.certificates.data(), pem.certificates.size(), CURL_BLOB_COPY};
    curl_blob key{pem.private_key.data(), pem.private_key.size(), CURL_BLOB_COPY};
    auto failure = Set(CURLOPT_SSLCERT_BLOB, &certificate);
    if (!failure) failure = Set(CURLOPT_SSLCERTTYPE, "PEM");
    if (!failure) failure = Set(CURLOPT_SSLKEY_BLOB, &key);
    if (!failure) failure = Set(CURLOPT_SSLKEYTYPE, "PEM");
    // Comes after the last option that reads the key and before the return, so that it runs
    // whether or not an option failed.
    Wipe(pem.private_key);
    // Whatever option failed, the caller sees one number for this step; the detail keeps libcurl's
    // words.
    if (failure) failure->code = kHttpClientKeyError;
    return failure;
  }

  std::optional<HttpError> SetSecurityFlags() {
    const CURLcode code = VerifyServerAgainstTrustedRoots(easy_);
    if (code != CURLE_OK) return CurlFailure(code, nullptr);
    return std::nullopt;
  }

  std::optional<HttpError> SetHeaders() {
    std::vector<std::string> lines = request_.headers;
    // libcurl would add these by itself; the request says what is sent.
    for (const char* name : {"Content-Type", "Expect", "Accept"}) {
      // A name with nothing after its colon tells libcurl to leave that header out. "Expect:" thus
      // also avoids the pause in which libcurl would wait for a 100 Continue before a large body.
      if (!HasHeader(lines, name)) lines.push_back(std::string(name) + ":");
    }
    for (const std::string& line : lines) {
      // libcurl writes each line as it stands, so a break inside one would turn it into two header
      // lines.
      if (line.find_first_of("\r\n") != line.npos)
        return HttpError{kHttpInvalidParameter, "header line holds a line break"};
      // On failure the result is null and the old list still exists. It stays in headers_ for the
      // destructor, which assigning directly would prevent.
      curl_slist* grown = curl_slist_append(headers_, line.c_str());
      if (!grown) return HttpError{kHttpInvalidParameter, "out of memory"};
      headers_ = grown;
    }
    // libcurl keeps the pointer, not a copy of the list, so headers_ must live as long as the
    // transfer.
    if (auto failure = Set(CURLOPT_HTTPHEADER, headers_)) return failure;
    if (!request_.user_agent.empty()) return Set(CURLOPT_USERAGENT, request_.user_agent.c_str());
    return std::nullopt;
  }

  std::optional<HttpError> Send() {
    if (!added_) {
      const CURLMcode code = curl_multi_add_handle(multi_, easy_);
      if (code != CURLM_OK) return HttpError{kHttpConnectionError, curl_multi_strerror(code)};
      added_ = true;
      // The clock starts here, so time spent between construction and sending does not count as
      // silence of the server.
      last_activity_ = Clock::now();
    }
    // sent_ means that libcurl has taken the last body byte. A server may answer before that, for
    // instance to refuse a large body, so a first header line ends the step too.
    return Pump([this] { return sent_ || header_started_; });
  }

  std::optional<HttpError> Receive(RawHttpReply& reply) {
    if (auto failure = Pump([this] { return headers_done_; })) return failure;
    // Pump also returns without failure when the transfer ended well but no final header block
    // came, so the flag is checked again.
    if (!headers_done_) return HttpError{kHttpInvalidResponse, "the server sent no reply"};
    reply.status = status_;
    reply.header_text = header_text_;
    return std::nullopt;
  }

  std::optional<HttpError> Read(RawHttpReply& reply) {
    if (auto failure = Pump([this] { return pending_.size() > taken_; })) return failure;
    // With 40000 bytes pending, the first call hands out 32768 and the next 7232, without running
    // libcurl in between. When the transfer has ended and nothing is pending, the count is 0 and
    // the unchanged body tells the caller that the reply is complete.
    const size_t count = std::min(kHttpReadSize, pending_.size() - taken_);
    reply.body.append(pending_, taken_, count);
    taken_ += count;
    if (taken_ == pending_.size()) {
      // The buffer is emptied only once fully handed out; until then taken_ moves forward, which
      // spares shifting the rest at each read.
      pending_.clear();
      taken_ = 0;
    }
    return std::nullopt;
  }

  // Runs the transfer until `ready` holds or it has ended. A transfer that ended in failure fails every later step.
  template <typename Ready>
  std::optional<HttpError> Pump(Ready ready) {
    while (!ready() && !done_) {
      if (aborted_) return Cancelled();
      int running = 0;
      // Set only around the call that can run the TLS callbacks. Several transports may take turns
      // on one thread, and an alert must reach the one being driven.
      running_transfer = this;
      const CURLMcode code = curl_multi_perform(multi_, &running);
      running_transfer = nullptr;
      if (code != CURLM_OK) return HttpError{kHttpConnectionError, curl_multi_strerror(code)};
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) {
          done_ = true;
          // Copied at once, since the message belongs to libcurl and does not outlast later calls.
          result_ = message->data.result;
        }
      }
      // Leaves before the time-out test and the wait, so a step that has what it needs is neither
      // failed nor held up to 50 ms.
      if (ready() || done_) break;
      // Measures silence, not the whole exchange: with 30000 ms, a server that sends something
      // every 20 seconds never exceeds it.
      if (request_.timeout_ms > 0 && Clock::now() - last_activity_ > std::chrono::milliseconds(request_.timeout_ms)) {
        return HttpError{kHttpTimeOut,
                         "no answer from the server within " + std::to_string(request_.timeout_ms) + " ms"};
      }
      curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    if (aborted_) return Cancelled();
    // What arrived before a failure is handed out first. With 100 bytes pending, Read returns
    // them, and the next Read, finding none, reports the failure.
    if (done_ && result_ != CURLE_OK && !ready()) {
      // OnBody's refusal reaches us as a write error, which CurlFailure would number 12030; the
      // flag restores the real cause.
      return too_large_ ? ReplyTooLarge() : CurlFailure(result_, error_, fatal_alert_);
    }
    return std::nullopt;
  }

  static CURLcode OnTlsContext(CURL*, void* context, void*) {
    SSL_CTX_set_info_callback(static_cast<SSL_CTX*>(context), &CurlTransport::OnTlsInfo);
    return CURLE_OK;
  }

  static void OnTlsInfo(const SSL*, int where, int value) {
    // SSL_CB_READ_ALERT is made of two bits, and both must be set, or alerts that we send would
    // match as well. The value holds the level in its high byte and the alert in its low one:
    // 0x0230 is level 2, fatal, and alert 48, SSL_AD_UNKNOWN_CA.
    if ((where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (value >> 8) == SSL3_AL_FATAL && running_transfer) {
      running_transfer->fatal_alert_ = value & 0xFF;
    }
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transport = *static_cast<CurlTransport*>(self);
    const std::string_view line(data, size * count);
    transport.last_activity_ = Clock::now();
    transport.header_started_ = true;
    if (line.starts_with("HTTP/")) {
      // A new block: an interim 100 Continue is forgotten when the real reply starts.
      transport.header_text_.clear();
      const size_t blank = line.find(' ');
      // In "HTTP/1.1 404 Not Found" the first blank is at 8, so the three characters from 9 give
      // 404. Without a blank the status is 0, which never completes the headers.
      transport.status_ = blank == line.npos ? 0 : std::atoi(std::string(line.substr(blank + 1, 3)).c_str());
    }
    if (line == "\r\n" || line == "\n") {
      // The blank line after an interim 1xx reply ends nothing; Receive goes on waiting for the
      // final block.
      if (transport.status_ >= 200) transport.headers_done_ = true;
      return size * count;
    }
    transport.header_text_.append(line);
    if (!line.ends_with("\r\n")) {
      // A line closed by a bare LF loses it and gets CR LF, as RawHttpReply promises for each
      // line.
      if (line.ends_with('\n')) transport.header_text_.pop_back();
      transport.header_text_ += "\r\n";
    }
    return size * count;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transport = *static_cast<CurlTransport*>(self);
    transport.last_activity_ = Clock::now();
    // Past the bound the transfer stops here: libcurl ends it when fewer bytes are taken than it gave.
    if (size * count > kHttpMaxReplySize - transport.received_) {
      transport.too_large_ = true;
      return 0;
    }
    transport.received_ += size * count;
    transport.pending_.append(data, size * count);
    return size * count;
  }

  static size_t OnUpload(char* buffer, size_t size, size_t count, void* self) {
    auto& transport = *static_cast<CurlTransport*>(self);
    transport.last_activity_ = Clock::now();
    const std::string& body = transport.request_.body;
    // uploaded_ never exceeds the body's size, so this cannot wrap; once all is sent the length is
    // 0, which libcurl reads as the end.
    const size_t length = std::min(size * count, body.size() - transport.uploaded_);
    std::memcpy(buffer, body.data() + transport.uploaded_, length);
    transport.uploaded_ += length;
    if (transport.uploaded_ == body.size()) transport.sent_ = true;
    return length;
  }

  static int OnDebug(CURL*, curl_infotype type, char*, size_t, void* self) {
    auto& transport = *static_cast<CurlTransport*>(self);
    if (type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) transport.last_activity_ = Clock::now();
    // A request without a body has gone once its head has.
    if (type == CURLINFO_HEADER_OUT && transport.request_.body.empty()) transport.sent_ = true;
    return 0;
  }

  // OnUpload reads the body through this reference, so the request must not change while the
  // transfer runs.
  const HttpRequest& request_;
  CURL* easy_;
  CURLM* multi_;
  curl_slist* headers_ = nullptr;
  char error_[CURL_ERROR_SIZE];
  // Atomic because Abort writes it from another thread; the other flags belong to the thread that
  // performs the steps.
  std::atomic<bool> aborted_ = false;
  bool added_ = false;
  bool sent_ = false;
  bool header_started_ = false;
  bool headers_done_ = false;
  bool done_ = false;
  // Meaningful only once done_ is set.
  CURLcode result_ = CURLE_OK;
  int fatal_alert_ = 0;  // the last fatal alert the server sent
  int status_ = 0;
  std::string header_text_;
  std::string pending_;  // body bytes not yet handed out, from position taken_
  size_t taken_ = 0;
  size_t received_ = 0;     // body bytes libcurl has given
  bool too_large_ = false;  // the body went past kHttpMaxReplySize
  size_t uploaded_ = 0;
  Clock::time_point last_activity_ = Clock::now();
};

}  // namespace

// For TLS the low half of the value is the lowest version and the high half the highest, so both
// are given to pin exactly one. TLS 1.2 is 6 | 6 << 16, or 393222; 6 alone would also admit TLS
// 1.3. Any other selection leaves the range to libcurl.
long CurlTlsVersion(TSSLType tls) {
  switch (tls) {
    case LT_SSLv2:
      return CURL_SSLVERSION_SSLv2;
    case LT_SSLv3:
      return CURL_SSLVERSION_SSLv3;
    case LT_TLSv1:
      return static_cast<long>(CURL_SSLVERSION_TLSv1_0) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_0);
    case LT_TLSv1_1:
      return static_cast<long>(CURL_SSLVERSION_TLSv1_1) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_1);
    case LT_TLSv1_2:
      return static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2);
    case LT_TLSv1_3:
      return static_cast<long>(CURL_SSLVERSION_TLSv1_3) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_3);
    default:
      return CURL_SSLVERSION_DEFAULT;
  }
}

CURLcode VerifyServerAgainstTrustedRoots(CURL* easy) {
  CURLcode code = curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate carry the host's name.
  if (code == CURLE_OK) code = curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // libcurl itself does not read these variables. An empty one counts as unset, which leaves
  // libcurl's built-in location in force.
  if (const char* file = std::getenv("SSL_CERT_FILE"); code == CURLE_OK && file && *file) {
    code = curl_easy_setopt(easy, CURLOPT_CAINFO, file);
  }
  if (const char* folder = std::getenv("SSL_CERT_DIR"); code == CURLE_OK && folder && *folder) {
    code = curl_easy_setopt(easy, CURLOPT_CAPATH, folder);
  }
#ifdef _WIN32
  // This option sets the whole mask, so a later CURLOPT_SSL_OPTIONS on the same handle must
  // include this bit to keep the system's store.
  if (code == CURLE_OK) code = curl_easy_setopt(easy, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
  return code;
}

std::unique_ptr<HttpTransport> MakeCurlTransport(const HttpRequest& request) {
  return std::make_unique<CurlTransport>(request);
}

}  // namespace tarvo::platform
