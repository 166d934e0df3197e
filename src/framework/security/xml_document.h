// libxml2 documents as the signers use them: parsed under safe options, searched, canonicalised and written, without
// touching any of libxml2's process-wide settings.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::xmldsig {

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

struct ParseResult {
  XmlDocPtr doc;  // null on failure
  int code = 0;   // libxml2's error number
  int line = 0;
  int column = 0;
  std::string message;  // libxml2's words, trimmed
};

// UTF-8 text, with no entity substituted, no DTD loaded and no network reached. A document with a DOCTYPE is refused.
ParseResult ParseXml(std::string_view text);

// UTF-8, with an empty element written as an opening and a closing tag, and nothing indented. A line feed or a
// carriage return inside text is written as a character reference, so that the only raw line break is the one after
// the declaration.
std::string SerializeXml(xmlDoc* doc, bool declaration);
std::string SerializeNode(xmlDoc* doc, xmlNode* node);

// The local name without its prefix.
std::string_view WithoutPrefix(std::string_view name);
// Whether the element has that name and, when `ns` is not empty, that namespace.
bool NodeIs(const xmlNode* node, std::string_view name, std::string_view ns = {});
// `start` itself, or the first element below it in document order, that matches; `start` for a blank name.
xmlNode* LookUpNode(xmlNode* start, std::string_view name, std::string_view ns = {});
// Every element below and including `root` whose attribute `attribute` holds `value`.
std::vector<xmlNode*> ElementsWithAttribute(xmlNode* root, std::string_view attribute, std::string_view value);
// The direct children of that name and namespace.
std::vector<xmlNode*> ChildElements(xmlNode* parent, std::string_view name, std::string_view ns);

std::string NodeText(const xmlNode* node);
void SetNodeText(xmlNode* node, std::string_view text);
std::string Attribute(const xmlNode* node, std::string_view name);

enum class C14nMethod { kInclusive, kInclusiveWithComments, kExclusive, kExclusiveWithComments };
// The method an Algorithm URI names; nothing for another.
std::optional<C14nMethod> C14nMethodOf(std::string_view algorithm);

// The canonical form of the subtree of `node` (of the whole document when null), taken in the document itself, so
// that the namespaces it inherits are declared; the subtree of `excluded` is left out. Nothing on failure.
std::optional<std::string> Canonicalize(xmlDoc* doc, xmlNode* node, xmlNode* excluded = nullptr,
                                        C14nMethod method = C14nMethod::kInclusive);

}  // namespace tarvo::xmldsig
