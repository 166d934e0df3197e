// XmlElement and its cursors over any text: the tree is walked as the readers walk it, and every lookup is asked
// with names taken from the text itself, so that found and missing elements both occur. What the cursors find in the
// whole text is checked against the plain count of start and end tags.
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/xml/element.h"
#include "foundation/xml/markup.h"
#include "fuzz_input.h"

namespace {

using tarvo::XmlElement;

constexpr int kMaxDepth = 12;
constexpr int kMaxElements = 300;  // the walk stays linear in the input, so that a slow input means a slow library

// An element found in the whole text ends where counting the elements of its name from its start tag ends: the
// pairs that a cursor finds in one pass through damaged text are those of the plain count.
void CheckEnd(std::string_view text, const XmlElement& element) {
  const std::size_t offset = static_cast<std::size_t>(element.Raw().data() - text.data());
  const auto start = tarvo::markup::NextTag(text, offset);
  if (!start || start->begin != offset) std::abort();
  if (start->kind == tarvo::markup::Tag::kEmpty) return;
  const auto end = tarvo::markup::MatchingEnd(text, *start);
  if (!end || end->end != offset + element.Raw().size()) std::abort();
}

struct Walk {
  std::string_view text;
  std::vector<std::string> names;
  int visited = 0;

  void Visit(const XmlElement& element, int depth) {
    if (++visited > kMaxElements || depth > kMaxDepth) return;
    const std::string name(element.Name());
    if (!name.empty() && names.size() < 16) names.push_back(name);
    (void)element.Attribute("Id");
    (void)element.Attribute("versao");
    (void)element.Value();
    (void)element.CnpjOrCpf();
    int type = 0;
    for (const XmlElement& child : element.Children()) {
      const std::string child_name(child.Name());
      tarvo::fuzz::Expected(
          [&] { (void)element.Field(static_cast<tarvo::TkfnTipoCampo>(type++ % (tarvo::tcDatBol + 1)), child_name); });
      if (depth == 0) CheckEnd(text, child);
      Visit(child, depth + 1);
      if (visited > kMaxElements) return;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = tarvo::fuzz::Text(data, size);
  const XmlElement document = XmlElement::Document(text);
  Walk walk{text};
  walk.Visit(document, 0);
  for (const std::string& name : walk.names) {
    (void)document.Find(name).Content();
    (void)document.FindField(name).Value();
    (void)tarvo::CutElement(text, name);
    int count = 0;
    for (const XmlElement& found : document.FindAll(name)) {
      CheckEnd(text, found);
      (void)found.Child().Raw();
      if (++count > 20) break;
    }
  }
  return 0;
}
