// Cutting a text that holds several fiscal documents of one family into one text per document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// How one kind of document is written: its element, and the wrappers that join it to its protocol (the usual one
// first).
struct DocumentTags {
  std::string_view element;                // "CTe"
  std::vector<std::string_view> wrappers;  // "cteProc", "procCTe"
};

// The documents of `text` in order, bare, signed or processed, each from its own start to its own end: a bare
// document ends at its element's end, one inside a wrapper at the wrapper's end. Blanks and declarations between
// documents are dropped; a text without the element's end tag gives none.
std::vector<std::string> SplitDocuments(std::string_view text, const DocumentTags& tags);

}  // namespace tarvo
