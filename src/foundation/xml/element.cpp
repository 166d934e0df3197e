#include "foundation/xml/element.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/core/ascii.h"
#include "foundation/text/strings.h"
#include "foundation/text/xml_filter.h"
#include "foundation/xml/markup.h"

namespace tarvo {

std::string_view XmlElement::Name() const {
  const std::size_t colon = name_.rfind(':');
  return colon == std::string_view::npos ? name_ : name_.substr(colon + 1);
}

std::string XmlElement::Attribute(std::string_view name) const {
  if (name_.empty()) return {};
  const auto value = markup::AttributeOf(raw_, name);
  return value ? UnescapeXml(*value) : std::string();
}

std::string XmlElement::Value() const { return ReverterFiltroTextoXML(content_); }

XmlElement XmlElement::Child(std::string_view name) const { return Children(name).Next(); }

XmlElements XmlElement::Children(std::string_view name) const {
  return XmlElements(content_, name, XmlElements::kChildren);
}

XmlElement XmlElement::Find(std::string_view name) const { return FindAll(name).Next(); }

XmlElements XmlElement::FindAll(std::string_view name) const {
  return XmlElements(content_, name, XmlElements::kDescendants);
}

XmlElement XmlElement::FindField(std::string_view name) const {
  return XmlElements(content_, name, XmlElements::kDescendants, XmlElements::kAnyCase).Next();
}

ReadValue XmlElement::Field(TkfnTipoCampo type, std::string_view name) const {
  const XmlElement field = XmlElements(content_, name, XmlElements::kChildren, XmlElements::kAnyCase).Next();
  return ReadField(type, AsciiUpperCase(name), Trim(field.Content()));
}

std::string XmlElement::CnpjOrCpf() const {
  std::string number = Text("CNPJ");
  if (Trim(number).empty()) number = Text("CPF");
  return number;
}

// The end tag of every start tag from a point of the text on, found in one pass: the same pairs as
// markup::MatchingEnd, which counts the elements of the same name, but for all start tags at once. Built once a start
// tag has turned out to have no end tag, for text in which each such tag would otherwise cost a scan of all the rest.
// Tags are known by where they stand in the text, which outlives the cursor.
class XmlElements::EndTags {
 public:
  explicit EndTags(std::string_view text) {
    std::unordered_map<std::string_view, std::vector<const char*>> open;  // start tags by name
    for (auto tag = markup::NextTag(text, 0); tag; tag = markup::NextTag(text, tag->end)) {
      if (tag->kind == markup::Tag::kStart) {
        open[tag->name].push_back(text.data() + tag->begin);
      } else if (tag->kind == markup::Tag::kEnd) {
        const auto starts = open.find(tag->name);
        if (starts == open.end() || starts->second.empty()) continue;
        ends_.emplace(starts->second.back(), End{text.data() + tag->begin, text.data() + tag->end});
        starts->second.pop_back();
      }
    }
  }

  // Of `start`, a tag of `text`.
  std::optional<markup::Tag> Of(std::string_view text, const markup::Tag& start) const {
    const auto end = ends_.find(text.data() + start.begin);
    if (end == ends_.end()) return std::nullopt;
    markup::Tag tag{markup::Tag::kEnd, static_cast<std::size_t>(end->second.begin - text.data()),
                    static_cast<std::size_t>(end->second.end - text.data()), start.name};
    return tag;
  }

 private:
  struct End {
    const char* begin;
    const char* end;
  };
  std::unordered_map<const char*, End> ends_;  // by the start tag's "<"
};

XmlElement XmlElements::Next() {
  const markup::Case letter_case = case_ == kAnyCase ? markup::Case::kAny : markup::Case::kExact;
  std::size_t from = 0;
  for (auto tag = markup::NextTag(rest_, from); tag; tag = markup::NextTag(rest_, from)) {
    from = tag->end;
    if (tag->kind == markup::Tag::kEnd) continue;
    const bool wanted = markup::NameIs(tag->name, name_, letter_case);
    if (tag->kind == markup::Tag::kEmpty) {
      if (!wanted) continue;
      const XmlElement element(rest_.substr(tag->begin, tag->end - tag->begin), tag->name, rest_.substr(tag->end, 0));
      rest_.remove_prefix(tag->end);
      return element;
    }
    if (!wanted && depth_ == kDescendants) continue;
    std::optional<markup::Tag> end = ends_ ? ends_->Of(rest_, *tag) : markup::MatchingEnd(rest_, *tag);
    if (!end) {
      if (!ends_) ends_ = std::make_shared<const EndTags>(rest_.substr(tag->end));
      continue;  // without its end tag it is no element
    }
    if (!wanted) {
      from = end->end;  // a child of another name: not looked into
      continue;
    }
    const XmlElement element(rest_.substr(tag->begin, end->end - tag->begin), tag->name,
                             rest_.substr(tag->end, end->begin - tag->end));
    rest_.remove_prefix(end->end);
    return element;
  }
  rest_ = {};
  return {};
}

std::string_view CutElement(std::string_view xml, std::string_view name) {
  return XmlElement::Document(xml).Find(name).Raw();
}

}  // namespace tarvo
