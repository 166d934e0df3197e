/*
 * Sends the request held in the object's own fields and turns the reply into lines of text,
 * raising unless the outcome is a complete 200. HTTPGet and the two-argument HTTPPost clear
 * HTTPSend and end in HTTPMethod, which copies it into a request for an HttpClient made for that
 * one call. The reply then overwrites HTTPSend, where ReplyIsUtf8 and GetHeaderValue read it.
 */
#include "foundation/http/http_component.h"
#include "foundation/core/ascii.h"

#include <algorithm>

#include "foundation/http/http_client.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xml_text.h"
#include "platform/code_page.h"

namespace tarvo {
namespace {

// Eleven requests may follow the first one.
constexpr int kMaxRedirections = 11;

std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == text.npos) break;
    // CR LF is one break, and so is a lone CR or LF. "a\r\n\r\nb" gives "a", "" and "b"; a break
    // at the very end adds no empty line.
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return lines;
}

// Bytes kept as they are in a URL parameter.
bool StaysInParameter(unsigned char c) {
  if (c <= ' ' || c >= 0x7F) return false;
  return std::string_view("<>\"%{}|\\^[]`;/?:@=&#+").find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

void TZarqHTTP::HTTPGet(std::string_view AURL) {
  HTTPSend.Clear();
  HTTPMethod("GET", AURL);
}

void TZarqHTTP::HTTPPost(std::string_view AURL, std::string_view APostData) {
  HTTPSend.Clear();
  HTTPSend.Document = APostData;
  HTTPPost(AURL);
}

void TZarqHTTP::HTTPMethod(std::string_view Method, std::string_view AURL) {
  // Cleared before the event and the transfer, so that an exception from either leaves no lines of
  // an earlier reply.
  RespHTTP.clear();
  URL = AURL;
  HTTPSend.Headers.AddHeader("Accept-Charset", "utf-8;q=*;q=0.7");
  if (OnAntesAbrirHTTP) OnAntesAbrirHTTP(URL);

  platform::HttpRequest request;
  request.method = Method;
  request.url = URL;
  request.headers = HTTPSend.Headers.Lines;
  request.body = HTTPSend.Document;
  request.timeout_ms = std::max(TimeOut, 0);
  request.tls = HTTPSend.SSLType;
  request.proxy.server = JoinProxyHostAndPort(ProxyHost, ProxyPort);
  request.proxy.user = ProxyUser;
  request.proxy.password = ProxyPass;

  HttpClient client(platform::HttpStack::kCurl, kMaxRedirections);
  HttpReply reply = client.Send(request);
  URL = request.url;
  HTTPSend.ResultCode = reply.status;
  // Taken before the headers are moved out, because the status line is the first of them.
  HTTPSend.ResultString = reply.StatusText();
  HTTPSend.Headers = std::move(reply.headers);
  HTTPSend.Document = std::move(reply.body);

  // Must follow the moves above: ReplyIsUtf8 looks at HTTPSend, not at `reply`.
  const bool utf8 = ReplyIsUtf8();
  const std::string text =
      ParseText ? tarvo::ParseText(HTTPSend.Document, true, utf8) : DecodeText(HTTPSend.Document, utf8);
  RespHTTP = TextLines(text);

  // A 204 raises too, and so does a 200 whose transfer broke off. HTTPSend, URL and RespHTTP are
  // already filled, so a handler can still inspect the reply.
  if (HTTPSend.ResultCode == 200 && !reply.failure) return;
  const int socket_code = reply.failure ? reply.failure->code : 0;
  const std::string socket_text = reply.failure ? reply.failure->detail : "";
  throw EZarqHTTPError("Erro HTTP: " + std::to_string(HTTPSend.ResultCode) + " " + HTTPSend.ResultString +
                       "\r\nSocket Error: " + std::to_string(socket_code) + " " + socket_text +
                       "\r\nURL: " + std::string(AURL) + "\r\n\r\nResposta HTTP:\r\n" + AjustaLinhas(text, 80, 20));
}

// The document is searched only when neither IsUTF8 nor the Content-Type settles it. XHTML must be
// tested before "html", because "application/xhtml+xml" contains both.
bool TZarqHTTP::ReplyIsUtf8() const {
  if (IsUTF8) return true;
  const std::string type = AsciiLowerCase(HTTPSend.Headers.GetHeaderValue("Content-Type"));
  if (type.find("utf-8") != type.npos) return true;
  if (type.find("xhtml+xml") != type.npos) return XmlEhUTF8(HTTPSend.Document);
  if (type.find("html") != type.npos) {
    const std::string head = AsciiLowerCase(RetornarConteudoEntre(HTTPSend.Document, "<head>", "</head>"));
    return head.find("charset=\"utf-8\"") != head.npos;
  }
  return false;
}

std::string TZarqHTTP::GetHeaderValue(std::string_view AValue) const {
  THttpHeader single;
  for (const std::string& line : HTTPSend.Headers.Lines) {
    // Looking at one line at a time keeps an empty first occurrence from hiding a filled later
    // one.
    single.Lines = {line};
    if (single.GetHeaderIndex(AValue) == 0) {
      std::string value = single.GetHeaderValue(0);
      if (!value.empty()) return value;
    }
  }
  return {};
}

void TZarqHTTP::LerConfiguracoesProxy() {
  const platform::HttpProxy proxy = platform::UserProxySettings();
  const ProxyServer server = ProxyForScheme(proxy.server, "http");
  ProxyHost = server.host;
  ProxyPort = server.port;
  ProxyUser = server.host.empty() ? "" : proxy.user;
  ProxyPass = server.host.empty() ? "" : proxy.password;
}

// Encodes byte by byte: "a b&c" becomes "a%20b%26c". A "%" is encoded as well, so text that is
// already encoded changes again, "%20" into "%2520".
std::string TZarqHTTP::AjustaParam(std::string_view AParam) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : platform::Utf8ToHost(Trim(AParam))) {
    const auto byte = static_cast<unsigned char>(c);
    if (StaysInParameter(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

std::string TZarqHTTP::GetURLBasePath(std::string_view URL) {
  const size_t slash = URL.rfind('/');
  return slash == URL.npos ? std::string() : std::string(URL.substr(0, slash + 1));
}

bool TZarqHTTP::IsAbsoluteURL(std::string_view URL) {
  if (URL.starts_with("//")) return true;
  const std::string lower = AsciiLowerCase(URL.substr(0, 8));
  for (std::string_view prefix : {"http://", "https://", "ftp://", "www."}) {
    if (lower.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace tarvo
