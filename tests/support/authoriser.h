#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::test {

enum class Listener {
  kMutual,     // HTTPS that demands a client certificate of TestPki
  kPublic,     // HTTPS that asks for none
  kWrongHost,  // HTTPS with a trusted certificate for another name
  kUntrusted,  // HTTPS with a self-signed certificate
  kPlain,      // HTTP; also serves as a proxy to the others
};

// What the authoriser does with one request instead of behaving. The default step behaves.
struct Step {
  int status = 0;  // not 0: answer this, with `body` and `headers`, without looking at the request
  std::string body;
  std::vector<std::string> headers;  // "Name: value"
  int delay_ms = 0;                  // before whatever else the step says
  bool drop = false;                 // close the connection without answering
  bool raw = false;                  // send `body` in place of an HTTP reply
  int cStat = 0;                     // not 0: the service answers this rejection
  std::string xMotivo;
  std::map<std::string, std::string> options;  // for the service's handler
};

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::vector<std::string> headers;  // "Name: value", in the order received
  std::string body;
  std::string tls;     // "TLSv1.2"; empty on the plain listener
  std::string client;  // common name of the client's certificate; empty without one

  // The values of every line of that name, joined by "|"; empty when there is none.
  std::string Header(std::string_view name) const;
};

// The loopback authoriser of tests/authoriser/, on free ports, for as long as this object lives. It validates
// messages when NationalSchemas() names a folder.
class Authoriser {
 public:
  Authoriser();

  // `path` begins with "/". A service is found by its last segment: "/CTeStatusServicoV4".
  std::string Url(std::string_view path, Listener listener = Listener::kMutual) const;
  std::string Port(Listener listener) const { return ports_.at(static_cast<size_t>(listener)); }

  // Queues a step; each request, on whichever listener, takes the first one waiting.
  void Then(const Step& step);
  void Reject(int cStat, std::string xMotivo) { Then({.cStat = cStat, .xMotivo = std::move(xMotivo)}); }
  void Redirect(int status, const std::string& location) {
    Then({.status = status, .headers = {"Location: " + location}});
  }

  // In the order of arrival. A request is recorded before it is answered.
  std::vector<ReceivedRequest> Requests() const;
  ReceivedRequest LastRequest() const;
  // Waits until that many have arrived; throws when they do not.
  void AwaitRequests(int count) const;

 private:
  TempDir folder_;
  BackgroundTool server_;
  std::vector<std::string> ports_;
  int steps_ = 0;
};

}  // namespace tarvo::test
