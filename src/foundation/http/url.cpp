/*
 * Splits addresses into parts, joins them again and resolves references such as a redirection's
 * Location. ResolveUrl splits both texts with SplitUrl, picks each part from the reference or the
 * base, and writes the result with UrlParts::Text. UrlOrigin reduces an address to a form in which
 * two servers can be compared as strings.
 */
#include "foundation/http/url.h"
#include "foundation/core/ascii.h"

#include <algorithm>
#include <cctype>

namespace tarvo {
namespace {

bool IsSchemeChar(char c, bool first) {
  if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return !first && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
}

// Section 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
  // Moves one segment at a time from `input` to `output`. For "/a/b/../c" the output grows to
  // "/a/b", ".." cuts it back to "/a", and "/c" completes "/a/c".
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // The slash after the dots stays in the input, as the start of the next segment.
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      const size_t last = output.rfind('/');
      // With nothing left to erase, surplus ".." segments vanish: "/../x" gives "/x".
      output.erase(last == output.npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      const size_t next = input.find('/', 1);
      output.append(input.substr(0, next));
      input = next == input.npos ? std::string_view() : input.substr(next);
    }
  }
  return output;
}

// Section 5.2.3.
std::string Merge(const UrlParts& base, const std::string& path) {
  if (base.has_authority && base.path.empty()) return "/" + path;
  const size_t last = base.path.rfind('/');
  return last == base.path.npos ? path : base.path.substr(0, last + 1) + path;
}

}  // namespace

std::string UrlParts::Text() const {
  std::string text;
  if (!scheme.empty()) text += scheme + ":";
  if (has_authority) text += "//" + authority;
  text += path;
  // The flag decides, not the text, so an address ending in a bare "?" keeps it.
  if (has_query) text += "?" + query;
  if (has_fragment) text += "#" + fragment;
  return text;
}

UrlParts SplitUrl(std::string_view url) {
  UrlParts parts;
  // The fragment is cut first because it may itself hold "?", and both go before the scheme is
  // sought, so that a colon inside them is not taken for its end.
  if (const size_t hash = url.find('#'); hash != url.npos) {
    parts.has_fragment = true;
    parts.fragment = url.substr(hash + 1);
    url = url.substr(0, hash);
  }
  if (const size_t question = url.find('?'); question != url.npos) {
    parts.has_query = true;
    parts.query = url.substr(question + 1);
    url = url.substr(0, question);
  }
  size_t colon = url.find(':');
  if (colon != url.npos && colon > 0 && IsSchemeChar(url[0], true) &&
      std::all_of(url.begin() + 1, url.begin() + colon, [](char c) { return IsSchemeChar(c, false); }) &&
      url.substr(0, colon).find('/') == url.npos) {
    parts.scheme = AsciiLowerCase(url.substr(0, colon));
    url.remove_prefix(colon + 1);
  }
  if (url.starts_with("//")) {
    url.remove_prefix(2);
    const size_t slash = url.find('/');
    parts.has_authority = true;
    parts.authority = url.substr(0, slash);
    url = slash == url.npos ? std::string_view() : url.substr(slash);
  }
  parts.path = url;
  return parts;
}

std::string ResolveUrl(std::string_view base_text, std::string_view reference_text) {
  const UrlParts base = SplitUrl(base_text);
  const UrlParts reference = SplitUrl(reference_text);
  UrlParts target;
  if (!reference.scheme.empty()) {
    target = reference;
    target.path = RemoveDotSegments(reference.path);
  } else {
    if (reference.has_authority) {
      target = reference;
      target.path = RemoveDotSegments(reference.path);
    } else {
      target.has_authority = base.has_authority;
      target.authority = base.authority;
      if (reference.path.empty()) {
        target.path = base.path;
        target.has_query = reference.has_query || base.has_query;
        target.query = reference.has_query ? reference.query : base.query;
      } else {
        target.path = RemoveDotSegments(reference.path.starts_with('/') ? reference.path : Merge(base, reference.path));
        target.has_query = reference.has_query;
        target.query = reference.query;
      }
    }
    target.scheme = base.scheme;
  }
  target.has_fragment = reference.has_fragment;
  target.fragment = reference.fragment;
  return target.Text();
}

std::string UrlOrigin(std::string_view url) {
  const UrlParts parts = SplitUrl(url);
  std::string authority = AsciiLowerCase(parts.authority);
  // User information goes before the port is sought, since "user:password@host" holds a colon of
  // its own.
  if (const size_t at = authority.rfind('@'); at != authority.npos) authority.erase(0, at + 1);
  const size_t bracket = authority.rfind(']');
  const size_t colon = authority.rfind(':');
  bool has_port = colon != authority.npos && (bracket == authority.npos || colon > bracket);
  if (has_port && colon + 1 == authority.size()) {
    authority.pop_back();
    has_port = false;
  }
  if (!has_port) {
    if (parts.scheme == "https") authority += ":443";
    if (parts.scheme == "http") authority += ":80";
  }
  return parts.scheme + "://" + authority;
}

}  // namespace tarvo
