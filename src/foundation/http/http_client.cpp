/*
 * Runs an HTTP exchange as an ordered series of transport steps, follows redirections, and splits
 * and joins proxy settings. Send calls Exchange for the first request and again for each hop, with
 * Redirect rewriting the request in between. The mutex guards the abort flag and the pointer to
 * the transport in use, so that Abort can interrupt a running exchange from another thread.
 * Failures travel inside the reply, next to whatever was received before them.
 */
#include "foundation/http/http_client.h"

#include <cstdlib>

#include "foundation/core/ascii.h"
#include "foundation/http/url.h"

namespace tarvo {
namespace {

using platform::HttpStep;

// The order matters: the certificate, security flags and proxy credentials apply to an open
// request, so they follow kOpenRequest and precede kSend. kRead is left out because Exchange
// repeats it until the body ends.
constexpr HttpStep kSteps[] = {HttpStep::kOpenSession,      HttpStep::kSetTimeOut,   HttpStep::kSetTlsVersion,
                               HttpStep::kOpenConnection,   HttpStep::kOpenRequest,  HttpStep::kSetCertificate,
                               HttpStep::kSetSecurityFlags, HttpStep::kSetProxyUser, HttpStep::kSetProxyPassword,
                               HttpStep::kSetHeaders,       HttpStep::kSend,         HttpStep::kReceive};

bool IsRedirection(int status) { return status == 301 || status == 302 || status == 303 || status == 307; }

void RemoveHeaderLines(std::vector<std::string>& lines, std::string_view name) {
  THttpHeader header{std::move(lines)};
  header.RemoveHeader(name);
  lines = std::move(header.Lines);
}

// Points the request at the reply's Location, or says why it cannot be followed.
std::optional<HttpFailure> Redirect(platform::HttpRequest& request, const HttpReply& reply) {
  std::string location = reply.headers.GetHeaderValue("Location");
  // Parameters after ";" were never part of where the service sends us.
  location = THttpHeader{{"Location: " + location.substr(0, location.find(';'))}}.GetHeaderValue(0);
  const std::string target = ResolveUrl(request.url, location);
  const std::string scheme = SplitUrl(target).scheme;
  const bool was_secure = SplitUrl(request.url).scheme == "https";
  // Refuses schemes other than http and https, and a step down from https to http.
  if ((scheme != "http" && scheme != "https") || (was_secure && scheme != "https")) {
    return HttpFailure{HttpStep::kReceive, platform::kHttpRedirectFailed,
                       "redirecionamento recusado de " + request.url + " para " + target};
  }
  // Credentials and cookies were meant for the old origin, so they must not follow to another one.
  if (UrlOrigin(target) != UrlOrigin(request.url)) {
    RemoveHeaderLines(request.headers, "Authorization");
    RemoveHeaderLines(request.headers, "Cookie");
  }
  RemoveHeaderLines(request.headers, "Host");
  request.url = target;
  // A 303 turns other methods into GET, while a 301 or 302 does so for POST alone; a 307 keeps the
  // method and body.
  const bool to_get =
      request.method != "GET" && (reply.status == 303 || (request.method == "POST" && reply.status != 307));
  if (to_get) {
    request.method = "GET";
    request.body.clear();
    RemoveHeaderLines(request.headers, "Content-Type");
    RemoveHeaderLines(request.headers, "Content-Length");
  }
  return std::nullopt;
}

}  // namespace

std::string HttpReply::StatusText() const {
  if (headers.Lines.empty()) return {};
  std::string_view line = headers.Lines.front();
  // Drops the protocol and the status number: HTTP/1.1 404 Not Found leaves Not Found, and a line
  // with fewer than two blanks leaves nothing.
  for (int words = 0; words < 2; ++words) {
    const size_t blank = line.find(' ');
    line = blank == line.npos ? std::string_view() : line.substr(blank + 1);
  }
  return std::string(line);
}

HttpReply HttpClient::Send(platform::HttpRequest& request, const HttpHooks& hooks) {
  {
    std::lock_guard lock(mutex_);
    // Cleared once for the whole chain, so an abort between two hops still reaches the next one,
    // while an abort made before Send has no effect on it.
    aborted_ = false;
  }
  HttpReply reply = Exchange(request, hooks);
  // When the limit is reached, the redirection reply itself is returned, without a failure.
  for (int followed = 0; !reply.failure && IsRedirection(reply.status) && followed < max_redirections_; ++followed) {
    if (reply.headers.GetHeaderValue("Location").empty()) break;
    // The redirect is tried on a copy, so a refusal leaves the caller's request describing the
    // last one sent.
    platform::HttpRequest next = request;
    if (auto refused = Redirect(next, reply)) {
      reply.failure = std::move(refused);
      break;
    }
    request = std::move(next);
    if (hooks.on_redirect) hooks.on_redirect(reply);
    reply = Exchange(request, hooks);
  }
  return reply;
}

void HttpClient::Abort() {
  std::lock_guard lock(mutex_);
  aborted_ = true;
  if (transport_) transport_->Abort();
}

bool HttpClient::Aborted() {
  std::lock_guard lock(mutex_);
  return aborted_;
}

// What goes on the wire. The stacks frame the body themselves, so a length left over from an earlier reply must not
// travel; a line without a name, such as a status line, is no header at all.
static platform::HttpRequest WireRequest(const platform::HttpRequest& request) {
  platform::HttpRequest wire = request;
  std::erase_if(wire.headers, [](const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return true;
    const std::string_view name = std::string_view(line).substr(0, colon);
    return SameText(name, "Content-Length") || SameText(name, "Transfer-Encoding");
  });
  return wire;
}

HttpReply HttpClient::Exchange(const platform::HttpRequest& sent, const HttpHooks& hooks) {
  const platform::HttpRequest request = WireRequest(sent);
  std::unique_ptr<platform::HttpTransport> transport = platform::MakeHttpTransport(stack_, request);
  {
    std::lock_guard lock(mutex_);
    transport_ = transport.get();
    // Catches an abort made before transport_ was set, when Abort had no transport to reach.
    if (aborted_) transport->Abort();
  }
  platform::RawHttpReply raw;
  std::optional<HttpFailure> failure;
  // Steps run without the lock, since holding it would make Abort wait for the very step it is to
  // interrupt.
  const auto perform = [&](HttpStep step) {
    if (hooks.before_step) hooks.before_step(step);
    const size_t before = raw.body.size();
    if (auto error = transport->Perform(step, raw)) {
      std::string detail = error->detail.empty() ? platform::SystemErrorText(error->code) : error->detail;
      if (detail.empty()) detail = "Erro " + std::to_string(error->code);
      failure = HttpFailure{step, error->code, std::move(detail), Aborted()};
      return false;
    }
    const size_t added = raw.body.size() - before;
    if (hooks.after_step) hooks.after_step(step, raw, added);
    // A read that adds nothing marks the end of the body, not a failure.
    return step != HttpStep::kRead || added > 0;
  };
  bool going = true;
  for (HttpStep step : kSteps) {
    if (!(going = perform(step))) break;
  }
  while (going && perform(HttpStep::kRead)) {
  }
  {
    // The pointer is borrowed, so it is withdrawn before the transport is destroyed at return;
    // otherwise Abort could call a dead object.
    std::lock_guard lock(mutex_);
    transport_ = nullptr;
  }
  HttpReply reply;
  reply.status = raw.status;
  reply.headers.SetText(raw.header_text);
  reply.body = std::move(raw.body);
  reply.failure = std::move(failure);
  return reply;
}

ProxyServer ProxyForScheme(std::string_view proxy_text, std::string_view scheme) {
  std::string_view chosen;
  // Without an equals sign the text is one proxy for whatever scheme is asked; otherwise it is a
  // list, where http=a:80;https=b:443 gives b:443 for https.
  if (proxy_text.find('=') == proxy_text.npos) {
    chosen = proxy_text;
  } else {
    while (!proxy_text.empty()) {
      const size_t end = proxy_text.find(';');
      const std::string_view entry = proxy_text.substr(0, end);
      const size_t equals = entry.find('=');
      if (equals != entry.npos && SameText(entry.substr(0, equals), scheme)) {
        chosen = entry.substr(equals + 1);
        break;
      }
      if (end == proxy_text.npos) break;
      proxy_text.remove_prefix(end + 1);
    }
  }
  const auto trim = [](std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  chosen = trim(chosen);
  if (const size_t scheme_end = chosen.find("://"); scheme_end != chosen.npos) chosen.remove_prefix(scheme_end + 3);
  const size_t colon = chosen.rfind(':');
  // A colon before a closing bracket belongs to an IPv6 address: [::1] has no port, while
  // [::1]:8080 is split at the last colon.
  if (colon == chosen.npos || chosen.find(']', colon) != chosen.npos) return {std::string(chosen), {}};
  return {std::string(chosen.substr(0, colon)), std::string(chosen.substr(colon + 1))};
}

std::string JoinProxyHostAndPort(std::string_view host, std::string_view port) {
  if (host.empty()) return {};
  const std::string digits(port);
  char* end = nullptr;
  const long number = std::strtol(digits.c_str(), &end, 10);
  // The port must be a non-zero number with nothing after it; 8080x, 0 or an empty text gives the
  // host alone.
  if (digits.empty() || *end != 0 || number == 0) return std::string(host);
  return std::string(host) + ":" + digits;
}

}  // namespace tarvo
