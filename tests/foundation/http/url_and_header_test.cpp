/*
 * Checks the text functions beneath the HTTP client, with no server involved: resolving a
 * reference against a base, reducing an address to its origin, editing a list of header lines and
 * choosing a proxy from a setting. Apart from the header test, whose steps build on one object,
 * the checks are independent of each other.
 */
#include <gmock/gmock.h>

#include "foundation/http/http_client.h"
#include "foundation/http/http_header.h"
#include "foundation/http/url.h"

namespace tarvo {
namespace {

TEST(ResolveUrl, FollowsTheStandardExamples) {
  // RFC 3986, section 5.4, against its base address.
  const std::string base = "http://a/b/c/d;p?q";
  // "../../../g" climbs past the root and stops there. In "g;x=1/../y" the parameter belongs to
  // its segment, so ".." removes "g;x=1" whole.
  const std::pair<const char*, const char*> cases[] = {
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"HTTPS://x/y", "https://x/y"},
      {"g:h", "g:h"},
  };
  for (const auto& [reference, expected] : cases) EXPECT_EQ(ResolveUrl(base, reference), expected) << reference;
}

TEST(UrlOrigin, FillsTheDefaultPortAndDropsCredentials) {
  EXPECT_EQ(UrlOrigin("HTTPS://User:pw@Host/x"), "https://host:443");
  EXPECT_EQ(UrlOrigin("http://host:8080/x"), "http://host:8080");
  // The brackets stay, so the port's colon can't be confused with those of the IPv6 address.
  EXPECT_EQ(UrlOrigin("http://[::1]/"), "http://[::1]:80");
}

TEST(THttpHeader, MatchesWholeNamesIgnoringCase) {
  THttpHeader header;
  header.SetText("HTTP/1.1 200 OK\r\nContent-Type-Extra: no\r\n\r\ncontent-type:  text/xml \r\nX: 1\r\nx: 2\r\n");
  // The blank line is dropped, leaving five entries at indexes 0 to 4.
  EXPECT_EQ(header.Count(), 5);
  EXPECT_EQ(header.GetHeaderValue("Content-Type:"), "text/xml");
  EXPECT_EQ(header.GetHeaderIndex("Content"), -1);
  EXPECT_EQ(header.GetHeaderValue("x"), "1");
  // An existing name is replaced in its place, whatever its case, and its index is returned.
  EXPECT_EQ(header.AddHeader("CONTENT-TYPE", "a/b"), 2);
  EXPECT_EQ(header.Lines[2], "CONTENT-TYPE: a/b");
  // Removes both "X: 1" and "x: 2".
  header.RemoveHeader("X:");
  EXPECT_EQ(header.Text(), "HTTP/1.1 200 OK\r\nContent-Type-Extra: no\r\nCONTENT-TYPE: a/b\r\n");
}

TEST(ProxyForScheme, PicksTheSchemesEntry) {
  struct Case {
    const char* text;
    const char* scheme;
    const char* host;
    const char* port;
  };
  // An entry without a scheme serves https too, but a list that names just http gives https
  // nothing.
  const Case cases[] = {
      {"proxy:3128", "https", "proxy", "3128"},
      {"http=a:80;https=b:443", "https", "b", "443"},
      {"http=a:80;https=b:443", "HTTP", "a", "80"},
      {"http=a:80", "https", "", ""},
      {"http://c", "http", "c", ""},
      {"", "http", "", ""},
  };
  for (const Case& c : cases) {
    const ProxyServer server = ProxyForScheme(c.text, c.scheme);
    EXPECT_EQ(server.host, c.host) << c.text;
    EXPECT_EQ(server.port, c.port) << c.text;
  }
  EXPECT_EQ(JoinProxyHostAndPort("h", "8080"), "h:8080");
  EXPECT_EQ(JoinProxyHostAndPort("h", "0"), "h");
  EXPECT_EQ(JoinProxyHostAndPort("h", "x"), "h");
  EXPECT_EQ(JoinProxyHostAndPort("", "80"), "");
}

}  // namespace
}  // namespace tarvo
