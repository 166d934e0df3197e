// Addresses as RFC 3986 reads them.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct UrlParts {
  std::string scheme;  // lower case; empty for a relative reference
  bool has_authority = false;
  std::string authority;  // user information, host and port, as written
  std::string path;
  bool has_query = false;
  std::string query;  // without its "?"
  bool has_fragment = false;
  std::string fragment;

  std::string Text() const;
};

UrlParts SplitUrl(std::string_view url);

// `reference` resolved against the absolute address `base` (section 5.2), dot segments removed. The fragment of the
// reference is kept, that of the base never.
std::string ResolveUrl(std::string_view base, std::string_view reference);

// The scheme, host and port, lower case, with the scheme's default port filled in: "https://host:443".
std::string UrlOrigin(std::string_view url);

}  // namespace tarvo
