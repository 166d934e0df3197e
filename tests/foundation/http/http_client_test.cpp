#include "foundation/http/http_client.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <thread>

#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo {
namespace {

using platform::HttpRequest;
using platform::HttpStack;
using platform::HttpStep;
using test::Authoriser;
using test::Listener;
using ::testing::HasSubstr;

// Every stack the library offers; where the system lacks one, libcurl stands in and the same rules must hold.
class HttpClientTest : public ::testing::TestWithParam<HttpStack> {
 protected:
  static void SetUpTestSuite() { server_ = new Authoriser(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override { seen_ = server_->Requests().size(); }

  // The requests that this test made.
  std::vector<test::ReceivedRequest> Received() const {
    std::vector<test::ReceivedRequest> all = server_->Requests();
    return {all.begin() + static_cast<long>(seen_), all.end()};
  }

  HttpReply Send(HttpRequest& request, const HttpHooks& hooks = {}) {
    if (request.timeout_ms == 0) request.timeout_ms = 20000;
    return client_.Send(request, hooks);
  }

  static Authoriser* server_;
  HttpClient client_{GetParam()};
  size_t seen_ = 0;
};

Authoriser* HttpClientTest::server_ = nullptr;

TEST_P(HttpClientTest, PostsOverVerifiedTlsAndReadsTheWholeReply) {
  const std::string big(100000, 'x');  // several reads of at most kHttpReadSize
  server_->Then({.status = 201, .body = big, .headers = {"X-Thing: a", "Content-Type: text/plain"}});
  HttpRequest request{.method = "POST",
                      .url = server_->Url("/a/b?c=1", Listener::kPublic),
                      .headers = {"Content-Type: application/soap+xml; charset=utf-8", "SOAPAction: \"x\""},
                      .body = "<ação/>"};
  size_t largest_read = 0;
  const HttpReply reply = Send(request, {.after_step = [&](HttpStep step, const platform::RawHttpReply&, size_t added) {
                                 if (step == HttpStep::kRead) largest_read = std::max(largest_read, added);
                               }});
  ASSERT_FALSE(reply.failure) << reply.failure->detail;
  EXPECT_EQ(reply.status, 201);
  EXPECT_EQ(reply.StatusText(), "Created");
  EXPECT_EQ(reply.headers.GetHeaderValue("x-thing:"), "a");
  EXPECT_EQ(reply.body, big);
  EXPECT_LE(largest_read, platform::kHttpReadSize);

  const auto received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/a/b?c=1");
  EXPECT_EQ(received[0].body, "<ação/>");
  EXPECT_EQ(received[0].Header("Content-Type"), "application/soap+xml; charset=utf-8");
  EXPECT_EQ(received[0].Header("SOAPAction"), "\"x\"");
  EXPECT_EQ(received[0].Header("Host"), "localhost:" + server_->Port(Listener::kPublic));
}

TEST_P(HttpClientTest, AGetSendsNoBodyAndNoContentType) {
  server_->Then({.status = 404, .body = "missing"});
  HttpRequest request{.url = server_->Url("/x", Listener::kPlain)};
  const HttpReply reply = Send(request);
  ASSERT_FALSE(reply.failure) << reply.failure->detail;
  EXPECT_EQ(reply.status, 404);  // an error status is no failure
  EXPECT_EQ(reply.body, "missing");
  const auto received = Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].Header("Content-Type"), "");
  EXPECT_EQ(received[0].Header("Content-Length"), "");
}

TEST_P(HttpClientTest, FollowsRedirectionsByTheirRules) {
  struct Case {
    const char* why;
    std::string method;
    int status;
    std::string location;
    std::string expected_method;
    std::string expected_path;
    std::string expected_body;
  };
  const std::string other = "https://127.0.0.1:" + server_->Port(Listener::kPublic);
  const Case cases[] = {
      {"relative, parameters cut", "GET", 302, "x.asmx;jsessionid=1", "GET", "/a/x.asmx", ""},
      {"dot segments resolved", "GET", 301, "../up/y?q=2", "GET", "/up/y?q=2", ""},
      {"a POST becomes a GET on 302", "POST", 302, "/z", "GET", "/z", ""},
      {"a POST becomes a GET on 301", "POST", 301, "/z", "GET", "/z", ""},
      {"307 keeps method and body", "POST", 307, "/kept", "POST", "/kept", "payload"},
      {"303 turns a PUT into a GET", "PUT", 303, "/seen", "GET", "/seen", ""},
      {"a PUT stays a PUT on 302", "PUT", 302, "/put", "PUT", "/put", "payload"},
      {"absolute, to another host", "POST", 307, other + "/far", "POST", "/far", "payload"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    server_->Redirect(c.status, c.location);
    server_->Then({.status = 200, .body = "done"});
    HttpRequest request{.method = c.method,
                        .url = server_->Url("/a/b.asmx", Listener::kPublic),
                        .headers = {"Authorization: Basic c2VjcmV0", "Content-Type: text/xml"},
                        .body = c.method == "GET" ? "" : "payload"};
    int redirections = 0;
    const HttpReply reply = Send(request, {.on_redirect = [&](const HttpReply&) { ++redirections; }});
    ASSERT_FALSE(reply.failure) << reply.failure->detail;
    EXPECT_EQ(reply.body, "done");
    EXPECT_EQ(redirections, 1);
    const auto received = Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, c.expected_method);
    EXPECT_EQ(received[1].path, c.expected_path);
    EXPECT_EQ(received[1].body, c.expected_body);
    const bool same_server = c.location.find("://") == std::string::npos;
    EXPECT_EQ(received[1].Header("Authorization"), same_server ? "Basic c2VjcmV0" : "");
    EXPECT_THAT(request.url, ::testing::EndsWith(c.expected_path));  // left as last sent
  }
}

TEST_P(HttpClientTest, RefusesToLeaveHttpsAndStopsAfterTenRedirections) {
  server_->Redirect(302, server_->Url("/plain", Listener::kPlain));
  HttpRequest downgrade{.url = server_->Url("/a", Listener::kPublic)};
  const HttpReply refused = Send(downgrade);
  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->code, platform::kHttpRedirectFailed);
  EXPECT_EQ(Received().size(), 1u);

  SetUp();
  for (int i = 0; i < 11; ++i) server_->Redirect(302, "/loop" + std::to_string(i));
  HttpRequest loop{.url = server_->Url("/start", Listener::kPlain)};
  const HttpReply last = Send(loop);
  ASSERT_FALSE(last.failure) << last.failure->detail;
  EXPECT_EQ(last.status, 302);
  EXPECT_EQ(last.headers.GetHeaderValue("Location"), "/loop10");
  EXPECT_EQ(Received().size(), 11u);
}

TEST_P(HttpClientTest, RefusesServersItCannotVerify) {
  for (Listener listener : {Listener::kWrongHost, Listener::kUntrusted}) {
    SetUp();
    HttpRequest request{.url = server_->Url("/a", listener)};
    const HttpReply reply = Send(request);
    ASSERT_TRUE(reply.failure);
    EXPECT_THAT(reply.failure->code,
                ::testing::AnyOf(platform::kHttpServerCertificateError, platform::kHttpSecureChannelError,
                                 platform::kHttpCertificateNameInvalid, platform::kHttpCertificateAuthorityInvalid));
    EXPECT_FALSE(reply.failure->detail.empty());
    EXPECT_TRUE(Received().empty());
  }
}

TEST_P(HttpClientTest, ReportsLostConnectionsBadHeadersAndTimeOuts) {
  server_->Then({.drop = true});
  HttpRequest dropped{.url = server_->Url("/a", Listener::kPlain)};
  HttpReply reply = Send(dropped);
  ASSERT_TRUE(reply.failure) << reply.status << " after " << Received().size() << " requests: " << reply.body;
  EXPECT_EQ(reply.failure->step, HttpStep::kReceive);

  HttpRequest injected{.url = server_->Url("/a", Listener::kPlain), .headers = {"X-A: 1\r\nX-B: 2"}};
  reply = Send(injected);
  ASSERT_TRUE(reply.failure);
  EXPECT_EQ(reply.failure->code, platform::kHttpInvalidParameter);

  // Wine's WinHTTP keeps no time-out of its own while it waits for the reply.
  if (GetParam() == HttpStack::kWinHttp && test::UnderWine()) return;
  server_->Then({.delay_ms = 3000});
  HttpRequest slow{.url = server_->Url("/a", Listener::kPlain), .timeout_ms = 300};
  const auto start = std::chrono::steady_clock::now();
  reply = Send(slow);
  ASSERT_TRUE(reply.failure);
  if (GetParam() == HttpStack::kWinINet && test::UnderWine()) {
    // Wine's WinINet reports the time-out as a broken connection.
    EXPECT_THAT(reply.failure->code, ::testing::AnyOf(platform::kHttpTimeOut, platform::kHttpConnectionError));
  } else {
    EXPECT_EQ(reply.failure->code, platform::kHttpTimeOut);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  server_->AwaitRequests(static_cast<int>(seen_) + 2);
}

// A reply up to the bound is read whole; one past it is refused as it arrives, naming the bound, without waiting for
// the rest: the second reply claims a gigabyte and stops a little past the bound, so a transport that read on to the
// end would report the lost connection instead.
TEST_P(HttpClientTest, RefusesAReplyPastTheBoundBeforeReadingItWhole) {
  const size_t bound = platform::kHttpMaxReplySize;
  server_->Then({.status = 200, .body = std::string(bound, 'a')});
  HttpRequest at_bound{.url = server_->Url("/a", Listener::kPlain)};
  HttpReply reply = Send(at_bound);
  ASSERT_FALSE(reply.failure) << reply.failure->detail;
  EXPECT_EQ(reply.body.size(), bound);

  server_->Then({.body = "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n" + std::string(bound + 100000, 'b'),
                 .raw = true});
  HttpRequest past{.url = server_->Url("/a", Listener::kPlain)};
  size_t read = 0;
  reply = Send(past, {.after_step = [&](HttpStep step, const platform::RawHttpReply& raw, size_t) {
                 if (step == HttpStep::kRead) read = raw.body.size();
               }});
  ASSERT_TRUE(reply.failure);
  EXPECT_EQ(reply.failure->step, HttpStep::kRead);
  EXPECT_EQ(reply.failure->code, platform::kHttpInvalidResponse);
  EXPECT_THAT(reply.failure->detail, HasSubstr("16 MiB (16777216 bytes)"));
  EXPECT_LE(read, bound);
}

TEST_P(HttpClientTest, AbortStopsTheRequestInProgressOnly) {
  server_->Then({.delay_ms = 3000});
  HttpRequest request{.url = server_->Url("/a", Listener::kPlain)};
  std::thread aborter([&] {
    server_->AwaitRequests(static_cast<int>(seen_) + 1);
    client_.Abort();
  });
  const HttpReply aborted = Send(request);
  aborter.join();
  ASSERT_TRUE(aborted.failure);
  EXPECT_TRUE(aborted.failure->aborted);
  EXPECT_EQ(aborted.failure->code, platform::kHttpCancelled);

  server_->Then({.status = 200, .body = "next"});
  const HttpReply next = Send(request);
  ASSERT_FALSE(next.failure) << next.failure->detail;
  EXPECT_EQ(next.body, "next");
}

TEST_P(HttpClientTest, GoesThroughAProxy) {
  server_->Then({.status = 200, .body = "via proxy"});
  HttpRequest request{.url = server_->Url("/p", Listener::kPublic)};
  request.proxy.server = "127.0.0.1:" + server_->Port(Listener::kPlain);
  const HttpReply reply = Send(request);
  ASSERT_FALSE(reply.failure) << reply.failure->detail;
  EXPECT_EQ(reply.body, "via proxy");
  const auto received = Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].method, "CONNECT");
  EXPECT_THAT(received[1].path, ::testing::EndsWith("/p"));  // Wine's WinHTTP sends the absolute form, which is valid
}

TEST_P(HttpClientTest, PresentsTheClientCertificateOfAPfx) {
  // A key of its own: test programs that run side by side under Wine share the containers of imported keys.
  static const test::TestCertificate holder = test::TestPki::Get().Issue({.own_key = true});
  HttpRequest request{.url = server_->Url("/m")};
  EXPECT_TRUE(Send(request).failure) << "the server demands a certificate";

  server_->Then({.status = 200, .body = "hello"});
  request.certificate = platform::OpenPfx(holder.PfxBytes(), holder.password);
  const HttpReply reply = Send(request);
  constexpr int kInvalidOption = 12009;
  if (GetParam() == HttpStack::kWinINet && test::UnderWine() && reply.failure &&
      reply.failure->code == kInvalidOption) {
    GTEST_SKIP() << "Wine's WinINet has no client-certificate option";
  }
  ASSERT_FALSE(reply.failure) << reply.failure->detail;
  EXPECT_EQ(reply.body, "hello");
  EXPECT_THAT(server_->LastRequest().client, HasSubstr(test::kTestCnpj));
}

INSTANTIATE_TEST_SUITE_P(Stacks, HttpClientTest,
                         ::testing::Values(HttpStack::kCurl, HttpStack::kWinHttp, HttpStack::kWinINet));

}  // namespace
}  // namespace tarvo
