// XmlElement and its cursors over any text: the tree is walked as the readers walk it, and every lookup is asked
// with names taken from the text itself, so that found and missing elements both occur.
#include <string>
#include <vector>

#include "foundation/xml/element.h"
#include "fuzz_input.h"

namespace {

using tarvo::XmlElement;

constexpr int kMaxDepth = 12;
constexpr int kMaxElements = 300;  // the walk stays linear in the input, so that a slow input means a slow library

struct Walk {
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
      Visit(child, depth + 1);
      if (visited > kMaxElements) return;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = tarvo::fuzz::Text(data, size);
  const XmlElement document = XmlElement::Document(text);
  Walk walk;
  walk.Visit(document, 0);
  for (const std::string& name : walk.names) {
    (void)document.Find(name).Content();
    (void)document.FindField(name).Value();
    (void)tarvo::CutElement(text, name);
    int count = 0;
    for (const XmlElement& found : document.FindAll(name)) {
      (void)found.Child().Raw();
      if (++count > 20) break;
    }
  }
  return 0;
}
