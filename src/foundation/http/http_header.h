#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Header lines of the form "Name: value". A name is matched whole, ignoring letter case, and may be given with its
// colon. Nothing here raises; a line that holds CR or LF is refused when the request is sent.
class THttpHeader {
 public:
  std::vector<std::string> Lines;

  // The first line of that name, or -1.
  int GetHeaderIndex(std::string_view AHeader) const;
  // Trimmed; empty when there is no such line.
  std::string GetHeaderValue(std::string_view AHeader) const { return GetHeaderValue(GetHeaderIndex(AHeader)); }
  std::string GetHeaderValue(int AIndex) const;
  // Replaces the first line of that name, or appends one. Returns its index.
  int AddHeader(std::string_view AHeader, std::string_view AValue);
  // Removes every line of that name.
  void RemoveHeader(std::string_view AHeader);

  int Count() const { return static_cast<int>(Lines.size()); }
  void Clear() { Lines.clear(); }
  // Every line followed by CR LF. Setting it drops empty lines.
  std::string Text() const;
  void SetText(std::string_view text);
};

}  // namespace tarvo
