/*
 * Keeps header lines as plain text in their order and finds them by name on demand, with no index
 * to maintain. Lookups reduce the wanted name with BareName and compare it through LineHasName, so
 * callers may change Lines directly between calls.
 */
#include "foundation/http/http_header.h"

#include "foundation/core/ascii.h"

namespace tarvo {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The name without its colon and surrounding blanks.
std::string_view BareName(std::string_view name) {
  // Trimmed again after the colon goes: " Location : " becomes "Location :", then "Location ",
  // then "Location".
  name = Trimmed(name);
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  return Trimmed(name);
}

// The name of a line, or nothing for a line without a colon (such as the status line).
bool LineHasName(std::string_view line, std::string_view name) {
  const size_t colon = line.find(':');
  return colon != line.npos && SameText(Trimmed(line.substr(0, colon)), name);
}

}  // namespace

int THttpHeader::GetHeaderIndex(std::string_view AHeader) const {
  const std::string_view name = BareName(AHeader);
  // An empty name would otherwise match a line such as ": x".
  if (name.empty()) return -1;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (LineHasName(Lines[i], name)) return static_cast<int>(i);
  }
  return -1;
}

std::string THttpHeader::GetHeaderValue(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return {};
  const std::string& line = Lines[AIndex];
  // For a line without a colon, npos + 1 wraps to 0 and the whole line is returned, as for a
  // status line at index 0.
  return std::string(Trimmed(std::string_view(line).substr(line.find(':') + 1)));
}

int THttpHeader::AddHeader(std::string_view AHeader, std::string_view AValue) {
  const std::string_view name = BareName(AHeader);
  std::string line = std::string(name) + ": " + std::string(Trimmed(AValue));
  const int index = GetHeaderIndex(name);
  // Only the first line of that name is replaced; later duplicates stay.
  if (index >= 0) {
    Lines[index] = std::move(line);
    return index;
  }
  Lines.push_back(std::move(line));
  return Count() - 1;
}

void THttpHeader::RemoveHeader(std::string_view AHeader) {
  const std::string_view name = BareName(AHeader);
  std::erase_if(Lines, [&](const std::string& line) { return LineHasName(line, name); });
}

std::string THttpHeader::Text() const {
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  return text;
}

void THttpHeader::SetText(std::string_view text) {
  Lines.clear();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Lines end at LF with or without a CR before it, so both styles read alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!Trimmed(line).empty()) Lines.emplace_back(line);
    if (end == text.npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace tarvo
