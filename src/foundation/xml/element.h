// A view of one element in raw XML text: what every reader walks.
//
//   const XmlElement ide = XmlElement::Document(text).Find("infMDFe").Child("ide");
//   model.cUF = ide.Int("cUF");
//   model.tpAmb = ide.Code("tpAmb", kAmbientes);
//   for (const XmlElement& item : ide.Children("infPercurso")) model.infPercurso.New().UFPer = item.Text("UFPer");
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/xml/field_reading.h"

namespace tarvo {

class XmlElements;

// Owns nothing and builds no tree: the text must outlive it. Each lookup is one scan of the element's own text.
//
// Names match whatever their namespace prefix. Groups match in their exact letter case, fields in any. Comments,
// CDATA sections and quoted attribute values are never taken for markup. An element without its end tag is absent.
// An absent element is false and has no children, so its fields read as empty or zero.
class XmlElement {
 public:
  XmlElement() = default;

  // The nameless parent of the top-level elements of `text`.
  static XmlElement Document(std::string_view text) { return {text, {}, text}; }

  explicit operator bool() const { return !raw_.empty(); }

  // Without its prefix.
  std::string_view Name() const;
  // The bytes from the start tag through the end tag, and those between the two.
  std::string_view Raw() const { return raw_; }
  std::string_view Content() const { return content_; }
  // Unescaped; empty when absent. `name` is matched whole, with its prefix.
  std::string Attribute(std::string_view name) const;
  // The element's own content as text: unescaped and trimmed.
  std::string Value() const;

  // The first direct child of that name, and all of them. An empty name matches any.
  XmlElement Child(std::string_view name = {}) const;
  XmlElements Children(std::string_view name = {}) const;
  // The same at any depth, in document order. FindAll does not look inside an element it has yielded.
  XmlElement Find(std::string_view name) const;
  XmlElements FindAll(std::string_view name) const;
  // Like Find, in any letter case.
  XmlElement FindField(std::string_view name) const;

  // Fields: direct children only, so that a deeper namesake is never taken. See ReadField for the rules.
  ReadValue Field(TkfnTipoCampo type, std::string_view name) const;
  std::string Text(std::string_view name) const { return Field(tcStr, name); }
  int Int(std::string_view name) const { return Field(tcInt, name); }
  std::int64_t Int64(std::string_view name) const { return Field(tcInt64, name); }
  double Decimal(std::string_view name) const { return Field(tcDe10, name); }
  Currency Money(std::string_view name) const { return Field(tcDe4, name); }
  DateTime Date(std::string_view name) const { return Field(tcDat, name); }
  DateTime DateAndTime(std::string_view name) const { return Field(tcDatHor, name); }
  // The value of the field's code in a CodeTable: the table's first for an absent or unknown code.
  template <class Table>
  auto Code(std::string_view name, const Table& table) const {
    return table.FromCode(Text(name));
  }
  // The field CNPJ, or CPF when that is blank.
  std::string CnpjOrCpf() const;

 private:
  friend class XmlElements;
  XmlElement(std::string_view raw, std::string_view name, std::string_view content)
      : raw_(raw), name_(name), content_(content) {}

  std::string_view raw_;
  std::string_view name_;  // with its prefix
  std::string_view content_;
};

// A cursor over the elements of one name, for range-for or Next(). Walking it to the end costs one scan, or two in
// text where start tags lack their end tags.
class XmlElements {
 public:
  enum Depth { kChildren, kDescendants };
  enum Case { kExactCase, kAnyCase };

  XmlElements() = default;
  // `name` is borrowed, like `text`.
  XmlElements(std::string_view text, std::string_view name, Depth depth, Case letter_case = kExactCase)
      : rest_(text), name_(name), depth_(depth), case_(letter_case) {}

  // The next element; an absent one at the end.
  XmlElement Next();

  class Iterator;
  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  class EndTags;

  std::string_view rest_;
  std::string_view name_;
  Depth depth_ = kChildren;
  Case case_ = kExactCase;
  std::shared_ptr<const EndTags> ends_;  // from the first start tag found without its end tag on
};

class XmlElements::Iterator {
 public:
  explicit Iterator(const XmlElements& elements) : rest_(elements), current_(rest_.Next()) {}
  const XmlElement& operator*() const { return current_; }
  Iterator& operator++() {
    current_ = rest_.Next();
    return *this;
  }
  bool operator==(std::default_sentinel_t) const { return !current_; }

 private:
  XmlElements rest_;
  XmlElement current_;
};

inline XmlElements::Iterator XmlElements::begin() const { return Iterator(*this); }

// The bytes of the first element `name` in `xml`, tags included, at any depth and with any prefix; empty when there
// is none. The result points into `xml`.
std::string_view CutElement(std::string_view xml, std::string_view name);

}  // namespace tarvo
