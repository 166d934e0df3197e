/*
 * Rewrites the start tag of an element cut from a larger XML text so that the names in it keep
 * their namespaces. One scan over the tags before the element collects the bindings in scope
 * there, a second over the element itself finds the names it does not bind, and Moved writes the
 * difference. Bindings serves as a stack: declarations are pushed in document order and cut back
 * to a saved size when their element closes. Elements are located by pointer, so wherever a `text`
 * is passed too, the element must be a view into it and not a copy.
 */
#include "foundation/xml/namespaces.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/markup.h"
#include "foundation/xml/xml_text.h"

namespace tarvo {
namespace {

// Prefix and namespace of one declaration; the default namespace has the empty prefix.
using Binding = std::pair<std::string, std::string>;
using Bindings = std::vector<Binding>;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A name without a colon gives the empty prefix, the same key under which Bindings holds the
// default namespace.
std::string_view PrefixOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// Each attribute of a start tag, its name and its value as written between the quotes.
template <class Visit>
void ForEachAttribute(std::string_view tag, std::string_view tag_name, Visit visit) {
  std::size_t at = 1 + tag_name.size();
  while (at < tag.size()) {
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    const std::size_t name_start = at;
    while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '=' && tag[at] != '>' && tag[at] != '/') ++at;
    // An empty name means that the scan stands at the '/' or '>' that ends the tag. Malformed
    // input also just ends the scan here and below; attributes already visited still count.
    if (at == name_start) return;
    const std::string_view name = tag.substr(name_start, at - name_start);
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    if (at >= tag.size() || tag[at] != '=') return;
    ++at;
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return;
    // The value ends at the same kind of quote that opened it, so 'a"b' gives a"b.
    const std::size_t close = tag.find(tag[at], at + 1);
    if (close == std::string_view::npos) return;
    visit(name, tag.substr(at + 1, close - at - 1));
    at = close + 1;
  }
}

// The namespaces that a start tag declares.
Bindings DeclarationsOf(std::string_view text, const markup::Tag& tag) {
  Bindings declared;
  ForEachAttribute(text.substr(tag.begin, tag.end - tag.begin), tag.name,
                   [&](std::string_view name, std::string_view value) {
                     // The value stays as written, entities included, so it can be written out
                     // again without a second escaping.
                     if (name == "xmlns") declared.emplace_back(std::string(), std::string(value));
                     if (name.starts_with("xmlns:")) declared.emplace_back(std::string(name.substr(6)), value);
                   });
  return declared;
}

// Searches from the back, so that a redeclared prefix gives its nearest value. The pointer refers
// into `bindings` and holds only until that vector changes. A declared but empty value (xmlns="")
// still gives a pointer; null means not declared at all.
const std::string* Lookup(const Bindings& bindings, std::string_view prefix) {
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
    if (it->first == prefix) return &it->second;
  }
  return nullptr;
}

// The declarations in scope where the element starting at `position` stands: those of its open ancestors, the
// nearest last.
Bindings ScopeAt(std::string_view text, std::size_t position) {
  struct Open {
    std::string_view name;
    std::size_t declarations;  // how many of `scope` were in it before this element's
  };
  std::vector<Open> open;
  Bindings scope;
  // Stops before the element's own start tag, whose declarations the callers look at separately.
  for (std::optional<markup::Tag> tag = markup::NextTag(text, 0); tag && tag->begin < position;
       tag = markup::NextTag(text, tag->end)) {
    // A self-closing tag matches neither branch: it has no content, so its declarations are never
    // in scope for a later tag.
    if (tag->kind == markup::Tag::kStart) {
      open.push_back({tag->name, scope.size()});
      for (Binding& binding : DeclarationsOf(text, *tag)) scope.push_back(std::move(binding));
    } else if (tag->kind == markup::Tag::kEnd) {
      // An end tag closes its element and any left open inside it.
      const auto match = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == tag->name; });
      // An end tag that matches no open element is ignored and leaves the scope as it was.
      if (match == open.rend()) continue;
      // With <a xmlns:r="1"><b xmlns:s="2"></a>, `a` was saved with 0 and `b` with 1, so the end
      // of `a` cuts the scope to 0 and drops both bindings.
      scope.resize(match->declarations);
      // The base of a reverse iterator points one past its element; taking the next one first
      // makes the erasure include the matched element itself.
      open.erase(std::next(match).base(), open.end());
    }
  }
  return scope;
}

// What the names of an element and its descendants need from outside it.
struct Needs {
  std::vector<std::string> prefixes;  // in the order of first use
  bool inherited_default = false;     // an unprefixed element name takes the default from outside
  bool own_default = false;           // its start tag declares the default
};

// Walks the tags of the element and records each prefix that no declaration inside it covers at
// the point of use. A prefix declared on one child and used on its sibling is therefore still
// needed from outside.
Needs NeedsOf(std::string_view text, std::string_view element) {
  const std::size_t begin = static_cast<std::size_t>(element.data() - text.data());
  const std::size_t end = begin + element.size();
  Needs needs;
  std::vector<std::size_t> frames;  // size of `inside` before each open element's declarations
  Bindings inside;
  const auto need = [&](std::string_view prefix) {
    // The XML standard binds the prefix "xml" in advance, so it needs no declaration.
    if (prefix == "xml" || Lookup(inside, prefix)) return;
    if (std::find(needs.prefixes.begin(), needs.prefixes.end(), prefix) == needs.prefixes.end()) {
      needs.prefixes.emplace_back(prefix);
    }
  };
  // The bound on the tag's end keeps the siblings that follow the element in `text` out of the
  // count.
  for (std::optional<markup::Tag> tag = markup::NextTag(text, begin); tag && tag->end <= end;
       tag = markup::NextTag(text, tag->end)) {
    if (tag->kind == markup::Tag::kEnd) {
      if (!frames.empty()) {
        inside.resize(frames.back());
        frames.pop_back();
      }
      continue;
    }
    const std::size_t before = inside.size();
    Bindings declared = DeclarationsOf(text, *tag);
    // Only the element's outermost tag counts here, since that is the tag that would receive a
    // second default.
    if (tag->begin == begin) needs.own_default = Lookup(declared, "") != nullptr;
    // Pushed before the names are checked, because a declaration also covers the tag it stands on:
    // <r:a xmlns:r="u"> needs nothing from outside.
    for (Binding& binding : declared) inside.push_back(std::move(binding));
    const std::string_view prefix = PrefixOf(tag->name);
    if (!prefix.empty()) {
      need(prefix);
    } else if (!Lookup(inside, "")) {
      needs.inherited_default = true;
    }
    ForEachAttribute(text.substr(tag->begin, tag->end - tag->begin), tag->name,
                     [&](std::string_view name, std::string_view) {
                       const std::string_view attribute_prefix = PrefixOf(name);
                       // Unprefixed attributes belong to no namespace, so they never take the
                       // default, and xmlns:r declares a prefix instead of using one.
                       if (!attribute_prefix.empty() && attribute_prefix != "xmlns") need(attribute_prefix);
                     });
    if (tag->kind == markup::Tag::kStart) {
      frames.push_back(before);
    } else {
      // A self-closing element gets no end tag to pop a frame, so its declarations are dropped at
      // once.
      inside.resize(before);
    }
  }
  return needs;
}

std::string Declaration(std::string_view prefix, std::string_view value) {
  std::string text = prefix.empty() ? " xmlns=\"" : " xmlns:" + std::string(prefix) + "=\"";
  // A value written between apostrophes may hold a quotation mark.
  text += FastStringReplace(value, "\"", "&quot;", true, false);
  text += '"';
  return text;
}

// The element with `declarations` added after the name in its start tag.
std::string WithDeclarations(std::string_view element, const std::string& declarations) {
  if (declarations.empty()) return std::string(element);
  // The search starts after the '<' and ends at whatever follows the name, so <r:a/> becomes <r:a
  // xmlns:r="u"/> with the slash kept in place.
  const std::size_t name_end = element.find_first_of(" \t\r\n/>", 1);
  if (name_end == std::string_view::npos) return std::string(element);
  std::string moved(element);
  moved.insert(name_end, declarations);
  return moved;
}

enum class DefaultRule {
  kAsInScope,  // keep the default in scope, used or not: what a signed part inside was canonicalised with
  kWhereUsed,  // carry it only where an unprefixed name takes it
};

std::string Moved(std::string_view text, std::string_view element, std::string_view parent_default, DefaultRule rule) {
  // A view that does not lie within `text` has no scope to look up and comes back unchanged.
  if (element.empty() || element.data() < text.data() || element.data() + element.size() > text.data() + text.size()) {
    return std::string(element);
  }
  const Bindings scope = ScopeAt(text, static_cast<std::size_t>(element.data() - text.data()));
  const Needs needs = NeedsOf(text, element);
  std::string declarations;
  for (const std::string& prefix : needs.prefixes) {
    // A prefix that no ancestor declares is passed over, and its name stays as it was.
    if (const std::string* value = Lookup(scope, prefix)) declarations += Declaration(prefix, *value);
  }
  // A second xmlns on the same tag would make it malformed, so an element with its own default is
  // left alone.
  if (!needs.own_default) {
    const std::string* in_scope = Lookup(scope, "");
    const std::string_view current = in_scope ? std::string_view(*in_scope) : std::string_view();
    const bool wanted = rule == DefaultRule::kAsInScope || needs.inherited_default;
    // With no default in scope and a parent default of "u", this writes xmlns="", which keeps
    // unprefixed names out of "u". When both are empty or equal, nothing is written.
    if (wanted && current != parent_default) declarations += Declaration({}, current);
  }
  return WithDeclarations(element, declarations);
}

}  // namespace

std::string NamespaceOf(std::string_view text, std::string_view element) {
  const std::optional<markup::Tag> tag = markup::NextTag(element, 0);
  if (!tag || element.data() < text.data()) return {};
  const std::size_t begin = static_cast<std::size_t>(element.data() - text.data());
  Bindings scope = ScopeAt(text, begin);
  // The element's own declarations go last, so they win over those of its ancestors.
  for (Binding& binding : DeclarationsOf(element, *tag)) scope.push_back(std::move(binding));
  const std::string* value = Lookup(scope, PrefixOf(tag->name));
  return value ? *value : std::string();
}

std::string ElementForParent(std::string_view text, std::string_view element, std::string_view parent_default) {
  return Moved(text, element, parent_default, DefaultRule::kAsInScope);
}

std::string ElementInItsNamespace(std::string_view text, std::string_view element) {
  return ElementForParent(text, element, NamespaceOf(text, element));
}

std::string StandaloneElement(std::string_view element, std::string_view ns) {
  const std::optional<markup::Tag> tag = markup::NextTag(element, 0);
  // Text without a start tag to write on comes back unchanged. Only the default is handled here;
  // prefixes that the element uses are not examined.
  if (!tag || tag->kind == markup::Tag::kEnd) return std::string(element);
  if (Lookup(DeclarationsOf(element, *tag), "")) return std::string(element);
  return WithDeclarations(element, Declaration({}, ns));
}

// Copies the content piece by piece: the text between children goes over unchanged, and each child
// passes through Moved against the whole reply, so that declarations on the envelope are seen.
// Content without child elements is copied whole by the last append.
std::string ReplyContent(std::string_view reply, std::string_view name) {
  const XmlElement result = XmlElement::Document(reply).FindField(name);
  if (!result) return SeparaDados(reply, name);
  const std::string_view content = result.Content();
  std::string text;
  std::size_t copied = 0;
  for (const XmlElement& child : XmlElement::Document(content).Children()) {
    // Offsets can be taken this way because the child's raw text is a view into `content`.
    const std::size_t at = static_cast<std::size_t>(child.Raw().data() - content.data());
    text.append(content.substr(copied, at - copied));
    // The empty parent default stands for a document of its own, so an envelope default that the
    // child's names use is written out.
    text += Moved(reply, child.Raw(), {}, DefaultRule::kWhereUsed);
    copied = at + child.Raw().size();
  }
  text.append(content.substr(copied));
  return text;
}

std::string FirstReplyContent(std::string_view reply, const std::vector<std::string_view>& names) {
  for (std::string_view name : names) {
    const std::string found = ReplyContent(reply, name);
    const std::string_view trimmed = Trim(found);
    // A blank result moves on to the next name. The trimmed view points into `found`, so it is
    // copied before `found` goes away.
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return {};
}

}  // namespace tarvo
