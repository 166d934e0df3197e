/*
 * Loads an XML text and reads groups, fields and attributes from it through a current group.
 * SetArquivo puts the whole text at level 0; rExtrai searches level nivel - 1, stores what it
 * finds as level nivel and makes it the current group, which rCampo and rAtributo then read.
 * Levels are therefore extracted from the outside in. Levels and groups are views into strings
 * held by shared pointers, so a new text resets them all.
 */
#include "foundation/xml/reader.h"

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/text/xml_filter.h"
#include "foundation/xml/markup.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

// The group from the next start tag `start` through the first end tag `end` after it.
std::string_view CutUntil(std::string_view text, std::string_view start, std::string_view end) {
  for (auto tag = markup::NextTag(text, 0); tag; tag = markup::NextTag(text, tag->end)) {
    // A self-closing tag also counts as a start.
    if (tag->kind == markup::Tag::kEnd || !markup::NameIs(tag->name, start, markup::Case::kExact)) continue;
    for (auto close = markup::NextTag(text, tag->end); close; close = markup::NextTag(text, close->end)) {
      if (close->kind == markup::Tag::kEnd && markup::NameIs(close->name, end, markup::Case::kExact)) {
        return text.substr(tag->begin, close->end - tag->begin);
      }
    }
    // Without an end tag after the first start, a later start could not have one either, so the
    // search gives up.
    return {};
  }
  return {};
}

// The file's text from its byte-order mark: UTF-8, UTF-16 in either order, or without one UTF-8 (code page 1252
// when it is not valid UTF-8).
std::string DecodeFile(std::string_view bytes) {
  const auto utf16 = [&](bool big_endian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Starts after the two bytes of the mark; an odd byte at the end is dropped. In little-endian
    // order the bytes 41 00 give 0x0041.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
      units += static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first);
    }
    return Utf16ToUtf8(units);
  };
  if (bytes.starts_with("\xFF\xFE")) return utf16(false);
  if (bytes.starts_with("\xFE\xFF")) return utf16(true);
  return DecodeUtf8OrCp1252(WithoutUtf8Bom(bytes));
}

}  // namespace

void TLeitor::SetArquivo(std::string_view text) {
  // The copy is made before the old text is released, so `text` may be a view of the old one.
  text_ = std::make_shared<const std::string>(text);
  foreign_group_.reset();
  levels_ = {};
  levels_[0].text = *text_;
  group_ = levels_[0].text;
}

bool TLeitor::CarregarArquivo(const std::string& CaminhoArquivo) {
  if (!platform::FileExists(CaminhoArquivo)) throw Exception("Arquivo não encontrado: " + CaminhoArquivo);
  const std::string text = DecodeFile(platform::ReadWholeFile(CaminhoArquivo));
  std::string joined;
  joined.reserve(text.size() + text.size() / 16);
  std::size_t start = 0;
  // Gives every line a CR LF ending, whether it ended in CR, LF or both: "a\nb" becomes
  // "a\r\nb\r\n". The last line gains an ending too, blank lines stay, and an empty file stays
  // empty.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    joined.append(text, start, end - start);
    joined += "\r\n";
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  SetArquivo(joined);
  return true;
}

// Replaces only the current group. The levels stay as they are, so the next rExtrai still searches
// the loaded text.
void TLeitor::SetGrupo(std::string_view text) {
  foreign_group_ = std::make_shared<const std::string>(text);
  group_ = *foreign_group_;
}

void TLeitor::GroupStore() { stored_groups_.emplace_back(group_); }

void TLeitor::GroupRestore(bool ARemoveLast) {
  if (stored_groups_.empty()) {
    group_ = Arquivo();
    return;
  }
  // The stored group is copied before it is removed; the other order would read a destroyed entry.
  SetGrupo(stored_groups_.back());
  if (ARemoveLast) stored_groups_.pop_back();
}

std::string_view TLeitor::rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim, int item) {
  // Level 0 is the whole text and is never extracted, so the lowest level to ask for is 1.
  if (nivel < 1 || nivel >= static_cast<int>(levels_.size())) {
    throw EListError::OutOfBounds(nivel);
  }
  TagInicio = Trim(TagInicio);
  TagFim = Trim(TagFim);
  if (TagFim.empty()) TagFim = TagInicio;
  item = std::max(item, 1);
  // Cleared before the search, so that after a miss the readers find nothing instead of the
  // previous item's fields.
  group_ = {};

  Level& parent = levels_[static_cast<std::size_t>(nivel - 1)];
  std::string key(TagInicio);
  // The separator keeps different pairs apart: "ab" with "c" and "a" with "bc" would otherwise
  // give the same key.
  key += '\n';
  key += TagFim;
  // Items asked for in order go on from where the last one ended.
  std::string_view rest = parent.text;
  int skip = item - 1;
  // Asking for item 3 right after item 2 takes one search from the saved rest. Asked for out of
  // order, item 3 has a skip of 2 and takes three searches from the start of the parent.
  if (item > 1 && parent.tag == key && parent.item == item - 1) {
    rest = parent.rest;
    skip = 0;
  }

  std::string_view found;
  for (int i = 0; i <= skip; ++i) {
    if (TagFim == TagInicio) {
      found = XmlElements(rest, TagInicio, XmlElements::kDescendants).Next().Raw();
    } else {
      found = CutUntil(rest, TagInicio, TagFim);
    }
    if (found.empty()) break;
    // Goes on behind the whole group just found, so a group of the same name nested inside it is
    // not counted as an item.
    rest = rest.substr(static_cast<std::size_t>(found.data() + found.size() - rest.data()));
  }
  if (found.empty()) {
    // Forgetting the position makes the next request start from the beginning of the parent.
    parent.tag.clear();
    return {};
  }
  parent.tag = std::move(key);
  parent.item = item;
  parent.rest = rest;

  Level& level = levels_[static_cast<std::size_t>(nivel)];
  // The reset also drops the saved position, so that items inside this group are counted from its
  // own start and not from where the previous group's search ended.
  level = Level{};
  level.text = found;
  group_ = found;
  return found;
}

ReadValue TLeitor::rCampo(TkfnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada) const {
  TAG = Trim(TAG);
  TAGparada = Trim(TAGparada);
  const XmlElement group = XmlElement::Document(group_);
  XmlElement field = group.FindField(TAG);
  if (field && !TAGparada.empty()) {
    const XmlElement stop = group.FindField(TAGparada);
    // A field that starts after the stop tag belongs to a later part of the group and is read as
    // absent. Both are views into the same group, so comparing pointers compares positions.
    if (stop && stop.Raw().data() < field.Raw().data()) field = {};
  }
  return ReadField(Tipo, AsciiUpperCase(TAG), Trim(field.Content()), FloatIsIntString);
}

std::string TLeitor::rCampoCNPJCPF(std::string_view TAGparada) const {
  std::string number = rCampo(tcStr, "CNPJ", TAGparada);
  // CPF is read only when CNPJ is absent or blank, under the same stop tag.
  if (Trim(number).empty()) number = rCampo(tcStr, "CPF", TAGparada).AsText();
  return number;
}

std::string TLeitor::rAtributo(std::string_view Atributo, std::string_view Tag) const {
  Atributo = Trim(Atributo);
  // The name may be given with its equals sign, so "Id=" and "Id" ask for the same attribute.
  if (Atributo.ends_with('=')) Atributo = Trim(Atributo.substr(0, Atributo.size() - 1));
  if (Atributo.empty()) return {};
  Tag = Trim(Tag);

  // Stays 0 when no tag is named or the named one is not in the group, and the search then covers
  // the whole group.
  std::size_t from = 0;
  if (!Tag.empty()) {
    for (auto tag = markup::NextTag(group_, 0); tag; tag = markup::NextTag(group_, tag->end)) {
      if (tag->kind != markup::Tag::kEnd && markup::NameIs(tag->name, Tag, markup::Case::kExact)) {
        from = tag->begin;
        break;
      }
    }
  }
  // The search begins at the named tag but does not end there: if that tag lacks the attribute,
  // the first later tag that has it gives the value.
  for (auto tag = markup::NextTag(group_, from); tag; tag = markup::NextTag(group_, tag->end)) {
    if (tag->kind == markup::Tag::kEnd) continue;
    const auto value = markup::AttributeOf(group_.substr(tag->begin, tag->end - tag->begin), Atributo);
    if (value) return ReverterFiltroTextoXML(*value);
  }
  return {};
}

}  // namespace tarvo
