#include "framework/documents/document_split.h"

#include <cstddef>

#include "foundation/text/strings.h"

namespace tarvo {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The start of the first tag `<name` at or after `from` whose name ends there (a blank, ">" or "/" follows).
std::size_t FindStartTag(std::string_view text, std::string_view name, std::size_t from) {
  const std::string open = "<" + std::string(name);
  for (std::size_t at = text.find(open, from); at != npos; at = text.find(open, at + 1)) {
    const std::size_t next = at + open.size();
    if (next >= text.size()) return npos;
    const char c = text[next];
    if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n') return at;
  }
  return npos;
}

// The position just after the end tag `</name>` at or after `from`.
std::size_t AfterEndTag(std::string_view text, std::string_view name, std::size_t from) {
  const std::string close = "</" + std::string(name) + ">";
  const std::size_t at = text.find(close, from);
  return at == npos ? npos : at + close.size();
}

}  // namespace

std::vector<std::string> SplitDocuments(std::string_view text, const DocumentTags& tags) {
  std::vector<std::string> documents;
  std::size_t start = 0;
  for (;;) {
    const std::size_t document_end = AfterEndTag(text, tags.element, start);
    if (document_end == npos) break;
    std::size_t end = document_end;
    // A wrapper that opens before this document's end holds it: the piece runs to that wrapper's own end.
    std::size_t wrapper_start = npos;
    std::string_view wrapper;
    for (std::string_view name : tags.wrappers) {
      const std::size_t at = FindStartTag(text, name, start);
      if (at < document_end && at < wrapper_start) wrapper_start = at, wrapper = name;
    }
    if (wrapper_start != npos) {
      const std::size_t wrapper_end = AfterEndTag(text, wrapper, document_end);
      if (wrapper_end != npos) end = wrapper_end;
    }
    documents.emplace_back(Trim(text.substr(start, end - start)));
    start = end;
  }
  return documents;
}

}  // namespace tarvo
