#include "framework/security/xml_document.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <algorithm>

namespace tarvo::xmldsig {
namespace {

std::string Trimmed(const char* text) {
  std::string value = text ? text : "";
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ' || value.back() == '\r')) value.pop_back();
  return value;
}

const xmlChar* Bytes(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

struct Selection {
  xmlNode* root;      // null for the whole document
  xmlNode* excluded;  // null for none
};

// Called for every node, attribute and namespace node of the document.
int IsVisible(void* data, xmlNodePtr node, xmlNodePtr parent) {
  const auto* selection = static_cast<const Selection*>(data);
  xmlNode* at =
      (node == nullptr || node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
  bool inside = selection->root == nullptr;
  for (; at != nullptr; at = at->parent) {
    if (at == selection->excluded) return 0;
    if (at == selection->root) inside = true;
  }
  return inside ? 1 : 0;
}

int SaveToString(void* context, const char* buffer, int length) {
  static_cast<std::string*>(context)->append(buffer, static_cast<size_t>(length));
  return length;
}

int Close(void*) { return 0; }

// libxml2's escaping of text content, and a line feed as a character reference as well. The signers write their
// result on one line and take the line breaks of the layout out; a line feed that belongs to the text was digested,
// so it must stay in what is written.
int EscapeText(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
  unsigned char* const out_start = out;
  unsigned char* const out_end = out + *outlen;
  const unsigned char* const in_start = in;
  const unsigned char* const in_end = in + *inlen;
  for (; in < in_end; ++in) {
    std::string_view reference;
    switch (*in) {
      case '<':
        reference = "&lt;";
        break;
      case '>':
        reference = "&gt;";
        break;
      case '&':
        reference = "&amp;";
        break;
      case '\r':
        reference = "&#13;";
        break;
      case '\n':
        reference = "&#10;";
        break;
      default:
        break;
    }
    const size_t size = reference.empty() ? 1 : reference.size();
    if (static_cast<size_t>(out_end - out) < size) break;
    if (reference.empty()) {
      *out++ = *in;
    } else {
      out = std::copy(reference.begin(), reference.end(), out);
    }
  }
  *outlen = static_cast<int>(out - out_start);
  *inlen = static_cast<int>(in - in_start);
  return 0;
}

}  // namespace

ParseResult ParseXml(std::string_view text) {
  ParseResult result;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) {
    result.message = "out of memory";
    return result;
  }
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  result.doc.reset(xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kOptions));
  if (!result.doc) {
    if (const xmlError* error = xmlCtxtGetLastError(context)) {
      result.code = error->code;
      result.line = error->line;
      result.column = error->int2;
      result.message = Trimmed(error->message);
    }
    if (result.message.empty()) result.message = "documento vazio ou inválido";
  } else if (result.doc->intSubset || result.doc->extSubset) {
    result.doc.reset();
    result.code = XML_ERR_INTERNAL_ERROR;
    result.message = "DOCTYPE não é permitido no documento";
  }
  xmlFreeParserCtxt(context);
  return result;
}

std::string SerializeXml(xmlDoc* doc, bool declaration) {
  std::string text;
  xmlSaveCtxtPtr save =
      xmlSaveToIO(SaveToString, Close, &text, "UTF-8", XML_SAVE_NO_EMPTY | (declaration ? 0 : XML_SAVE_NO_DECL));
  if (!save) return text;
  xmlSaveSetEscape(save, EscapeText);
  xmlSaveDoc(save, doc);
  xmlSaveClose(save);
  return text;
}

std::string SerializeNode(xmlDoc* doc, xmlNode* node) {
  std::string text;
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(SaveToString, Close, &text, nullptr);
  if (!output) return text;
  xmlNodeDumpOutput(output, doc, node, 0, 0, "UTF-8");
  xmlOutputBufferClose(output);
  return text;
}

std::string_view WithoutPrefix(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool NodeIs(const xmlNode* node, std::string_view name, std::string_view ns) {
  if (!node || node->type != XML_ELEMENT_NODE || !node->name) return false;
  if (name != reinterpret_cast<const char*>(node->name)) return false;
  if (ns.empty()) return true;
  return node->ns && node->ns->href && ns == reinterpret_cast<const char*>(node->ns->href);
}

xmlNode* LookUpNode(xmlNode* start, std::string_view name, std::string_view ns) {
  if (!start) return nullptr;
  if (name.find_first_not_of(" \t") == std::string_view::npos || NodeIs(start, name, ns)) return start;
  for (xmlNode* child = start->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (xmlNode* found = LookUpNode(child, name, ns)) return found;
  }
  return nullptr;
}

std::vector<xmlNode*> ElementsWithAttribute(xmlNode* root, std::string_view attribute, std::string_view value) {
  std::vector<xmlNode*> found;
  if (!root || root->type != XML_ELEMENT_NODE) return found;
  for (xmlAttr* attr = root->properties; attr; attr = attr->next) {
    if (attr->ns == nullptr && attribute == reinterpret_cast<const char*>(attr->name) &&
        NodeText(reinterpret_cast<xmlNode*>(attr)) == value) {
      found.push_back(root);
    }
  }
  for (xmlNode* child = root->children; child; child = child->next) {
    for (xmlNode* node : ElementsWithAttribute(child, attribute, value)) found.push_back(node);
  }
  return found;
}

std::vector<xmlNode*> ChildElements(xmlNode* parent, std::string_view name, std::string_view ns) {
  std::vector<xmlNode*> children;
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (NodeIs(child, name, ns)) children.push_back(child);
  }
  return children;
}

std::string NodeText(const xmlNode* node) {
  xmlChar* content = node ? xmlNodeGetContent(node) : nullptr;
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

void SetNodeText(xmlNode* node, std::string_view text) {
  const std::string value(text);
  xmlChar* escaped = xmlEncodeSpecialChars(node->doc, Bytes(value));
  xmlNodeSetContent(node, escaped);
  xmlFree(escaped);
}

std::string Attribute(const xmlNode* node, std::string_view name) {
  const std::string key(name);
  xmlChar* value = node ? xmlGetNoNsProp(node, Bytes(key)) : nullptr;
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

std::optional<C14nMethod> C14nMethodOf(std::string_view algorithm) {
  if (algorithm == "http://www.w3.org/TR/2001/REC-xml-c14n-20010315") return C14nMethod::kInclusive;
  if (algorithm == "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments") {
    return C14nMethod::kInclusiveWithComments;
  }
  if (algorithm == "http://www.w3.org/2001/10/xml-exc-c14n#") return C14nMethod::kExclusive;
  if (algorithm == "http://www.w3.org/2001/10/xml-exc-c14n#WithComments") return C14nMethod::kExclusiveWithComments;
  return std::nullopt;
}

std::optional<std::string> Canonicalize(xmlDoc* doc, xmlNode* node, xmlNode* excluded, C14nMethod method) {
  if (node && node == xmlDocGetRootElement(doc) && !excluded) node = nullptr;
  Selection selection{node, excluded};
  const bool exclusive = method == C14nMethod::kExclusive || method == C14nMethod::kExclusiveWithComments;
  const bool comments = method == C14nMethod::kInclusiveWithComments || method == C14nMethod::kExclusiveWithComments;
  std::string text;
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(SaveToString, Close, &text, nullptr);
  if (!output) return std::nullopt;
  const bool whole = !node && !excluded;
  const int written =
      xmlC14NExecute(doc, whole ? nullptr : IsVisible, whole ? nullptr : &selection,
                     exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0, nullptr, comments ? 1 : 0, output);
  xmlOutputBufferClose(output);
  if (written < 0 || text.empty()) return std::nullopt;
  return text;
}

}  // namespace tarvo::xmldsig
