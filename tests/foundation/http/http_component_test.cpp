/*
 * Runs TZarqHTTP against a test server and checks what its caller gets: exceptions, decoded lines,
 * headers and the requests that reached the server. Where a reply matters, a test queues it with
 * Then or Redirect first, makes the call, then reads the state left in http_ and the requests
 * recorded by server_. Settings and the last exchange stay in http_ between calls, so the order of
 * calls within a test matters. The final test needs no server, as it calls static helpers.
 */
#include "foundation/http/http_component.h"

#include <gmock/gmock.h>

#include "support/authoriser.h"

namespace tarvo {
namespace {

using test::Authoriser;
using test::Listener;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// GoogleTest builds a new fixture for each test, so a TimeOut, ParseText or event handler set in
// one doesn't reach the next.
class TZarqHTTPTest : public ::testing::Test {
 protected:
  Authoriser server_;
  TZarqHTTP http_;
};

TEST_F(TZarqHTTPTest, ANonOkStatusRaisesAReportWithTheBodyCutIntoLines) {
  std::string body;
  // Each line is over 100 characters and there are 30 of them, so one body crosses both the width
  // and the line limit of the report.
  for (int i = 0; i < 30; ++i) body += "linha " + std::to_string(i) + " " + std::string(100, 'x') + "\n";
  server_.Then({.status = 404, .body = body});
  const std::string url = server_.Url("/falta", Listener::kPublic);
  try {
    http_.HTTPGet(url);
    FAIL() << "no error raised";
  } catch (const EZarqHTTPError& error) {
    const std::string message = error.what();
    EXPECT_THAT(message, StartsWith("Erro HTTP: 404 Not Found\r\nSocket Error: 0 \r\nURL: " + url +
                                    "\r\n\r\nResposta HTTP:\r\n"));
    // 16 is the length of "Resposta HTTP:\r\n", so the report starts at the first byte of the
    // quoted body.
    const std::string report = message.substr(message.find("Resposta HTTP:\r\n") + 16);
    int lines = 0;
    // Counts pieces that end in '\n'. A '\r' before it counts towards the 80, and a tail without
    // '\n' would be neither counted nor measured.
    for (size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
      EXPECT_LE(end - start, 80u);
    }
    EXPECT_EQ(lines, 20);
  }
  EXPECT_EQ(http_.RespHTTP.size(), 30u);  // the decoded body stays for the caller
  EXPECT_EQ(http_.HTTPSend.ResultCode, 404);
}

TEST_F(TZarqHTTPTest, NetworkFailuresRaiseWithTheSocketError) {
  http_.TimeOut = 20000;
  try {
    http_.HTTPGet(server_.Url("/", Listener::kUntrusted));
    FAIL() << "an untrusted server was accepted";
  } catch (const EZarqHTTPError& error) {
    // The space after the number keeps a longer number that starts with 12175 from matching.
    EXPECT_THAT(error.what(), HasSubstr("Socket Error: 12175 "));
  }
}

TEST_F(TZarqHTTPTest, DecodesTheBodyByItsDeclaredCharacterSet) {
  struct Case {
    const char* why;
    std::string content_type;
    std::string body;
    bool is_utf8;
    std::string expected;
  };
  // Á travels as the single byte C1 or as the pair C3 81, and ç as E7 or C3 A7. Both forms must
  // end up as UTF-8, so a wrong choice of character set changes the text.
  const Case cases[] = {
      {"json without charset is ANSI", "application/json", "\xC1gua", false, "Água"},
      {"unless IsUTF8", "application/json", "\xC3\x81gua", true, "Água"},
      {"charset in the type", "text/plain; charset=UTF-8", "\xC3\x81gua", false, "Água"},
      {"xhtml by its declaration", "application/xhtml+xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\xC3\xA7", false,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>ç"},
      {"html by its meta", "text/html", "<head><meta charset=\"utf-8\"></head>\xC3\xA7", false,
       "<head><meta charset=\"utf-8\"></head>ç"},
      {"html without it", "text/html", "<head></head>\xE7", false, "<head></head>ç"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    server_.Then({.status = 200, .body = c.body, .headers = {"Content-Type: " + c.content_type}});
    // Set on each pass because http_ is shared by the cases: the true of the second would
    // otherwise carry over to the third.
    http_.IsUTF8 = c.is_utf8;
    http_.HTTPGet(server_.Url("/t", Listener::kPlain));
    ASSERT_EQ(http_.RespHTTP.size(), 1u);
    EXPECT_EQ(http_.RespHTTP[0], c.expected);
  }
}

TEST_F(TZarqHTTPTest, ParseTextUnescapesTheReply) {
  server_.Then({.status = 200, .body = "&lt;a&gt;\r\n&amp;b", .headers = {"Content-Type: text/xml; charset=utf-8"}});
  http_.ParseText = true;
  http_.HTTPGet(server_.Url("/t", Listener::kPlain));
  EXPECT_EQ(http_.RespHTTP, (std::vector<std::string>{"<a>", "&b"}));
}

TEST_F(TZarqHTTPTest, SendsThePlacedBodyAndFollowsTheEventAndRedirections) {
  server_.Redirect(307, "destino;x=1");
  server_.Then({.status = 200, .body = "ok", .headers = {"X-Vazio: ", "X-Vazio: cheio"}});
  std::string seen;
  http_.OnAntesAbrirHTTP = [&](std::string& url) {
    seen = url;
    url += "/b";
  };
  http_.HTTPSend.Headers.AddHeader("Content-Type", "text/xml");
  http_.HTTPSend.Document = "<corpo/>";
  http_.HTTPPut(server_.Url("/a", Listener::kPlain));
  // The handler overwrites seen on each call, so finding /a here also shows that it didn't run
  // again for the redirected address.
  EXPECT_EQ(seen, server_.Url("/a", Listener::kPlain));
  // The handler turns /a into /a/b, the relative target replaces the segment b, and URL is left
  // without the ";x=1".
  EXPECT_EQ(http_.URL, server_.Url("/a/destino", Listener::kPlain));
  // The first X-Vazio is empty, so the lookup has to pass over it to reach "cheio". Case and the
  // trailing colon don't matter.
  EXPECT_EQ(http_.GetHeaderValue("x-vazio:"), "cheio");

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/a/b");
  for (const auto& request : requests) {
    // A 307 keeps method and body, so both requests must be the same PUT.
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.body, "<corpo/>");
    EXPECT_EQ(request.Header("Accept-Charset"), "utf-8;q=*;q=0.7");
  }

  // The one-argument POST sends what the last exchange left, but never its status line or its length.
  server_.Then({.status = 200});
  http_.HTTPSend.Document = "novo corpo";
  http_.HTTPPost(server_.Url("/q", Listener::kPlain));
  EXPECT_EQ(server_.LastRequest().body, "novo corpo");
  EXPECT_EQ(server_.LastRequest().Header("Content-Length"), "10");
  EXPECT_THAT(server_.LastRequest().Header("X-Vazio"), HasSubstr("cheio"));

  // HTTPPost with data starts from a clean client: no header left from the last exchange.
  server_.Then({.status = 200});
  // Calling an empty std::function throws, so the next request also shows that the client tests
  // the handler first.
  http_.OnAntesAbrirHTTP = nullptr;
  http_.HTTPPost(server_.Url("/p", Listener::kPlain), "dados");
  EXPECT_EQ(server_.LastRequest().body, "dados");
  EXPECT_EQ(server_.LastRequest().Header("X-Vazio"), "");
}

TEST(TZarqHTTPHelpers, AdjustParametersAndTellAbsoluteAddresses) {
  // Outer blanks are trimmed, and ã becomes the one ANSI byte %E3, not the UTF-8 pair %C3%A3.
  EXPECT_EQ(TZarqHTTP::AjustaParam("  São Paulo/SP?a=1&b+c#d  "), "S%E3o%20Paulo%2FSP%3Fa%3D1%26b%2Bc%23d");
  EXPECT_EQ(TZarqHTTP::AjustaParam("<\"%{}|\\^[]`;:@>"), "%3C%22%25%7B%7D%7C%5C%5E%5B%5D%60%3B%3A%40%3E");
  EXPECT_EQ(TZarqHTTP::AjustaParam("   "), "");
  EXPECT_EQ(TZarqHTTP::GetURLBasePath("https://h/a/b.asmx"), "https://h/a/");

  // A scheme needs "://" and "www" needs its dot, which is why "http:/h" and "wwwx" count as
  // relative.
  const std::pair<const char*, bool> addresses[] = {
      {"//h/x", true}, {"HTTPS://h", true}, {"ftp://h", true},  {"www.h.com", true},
      {"/x", false},   {"x.asmx", false},   {"http:/h", false}, {"wwwx", false},
  };
  for (const auto& [url, absolute] : addresses) EXPECT_EQ(TZarqHTTP::IsAbsoluteURL(url), absolute) << url;
}

}  // namespace
}  // namespace tarvo
