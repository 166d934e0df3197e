/*
 * Scans raw XML text from left to right and reports tags as positions and views into that text,
 * which must therefore outlive the results. NextTag does the finding, and MatchingEnd calls it
 * repeatedly to pair a start tag with its end. AttributeOf works on the text of a single start
 * tag. Input that ends too early yields an empty result.
 */
#include "foundation/xml/markup.h"

#include "foundation/core/ascii.h"

namespace tarvo::markup {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One past the ">" that closes the start or end tag whose "<" is at `at`, skipping quoted values.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  // Holds the open quote character, so that in a="x>y" the inner ">" is passed over, and an
  // apostrophe between double quotes does not end the value.
  char quote = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return npos;
}

// Where the construct at `at` that is not an element tag ends, or npos when it runs off the text.
std::size_t SkipOther(std::string_view text, std::size_t at) {
  auto past = [&](std::string_view closer) {
    const std::size_t end = text.find(closer, at + 2);
    return end == npos ? npos : end + closer.size();
  };
  // Comments and CDATA are tested before the general case, which would stop at the first ">"
  // inside them.
  if (text.compare(at, 4, "<!--") == 0) return past("-->");
  if (text.compare(at, 9, "<![CDATA[") == 0) return past("]]>");
  if (text.compare(at, 2, "<?") == 0) return past("?>");
  return past(">");  // <!DOCTYPE ...>
}

}  // namespace

std::optional<Tag> NextTag(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find('<', from); at != npos; at = text.find('<', at)) {
    if (at + 1 >= text.size()) return std::nullopt;
    const char next = text[at + 1];
    if (next == '!' || next == '?') {
      at = SkipOther(text, at);
      if (at == npos) return std::nullopt;
      continue;
    }
    const std::size_t end = TagEnd(text, at);
    if (end == npos) return std::nullopt;
    Tag tag;
    tag.begin = at;
    tag.end = end;
    std::size_t name_start = at + 1;
    if (next == '/') {
      tag.kind = Tag::kEnd;
      ++name_start;
    } else {
      tag.kind = text[end - 2] == '/' ? Tag::kEmpty : Tag::kStart;
    }
    std::size_t name_end = name_start;
    while (name_end < end - 1 && !IsSpace(text[name_end]) && text[name_end] != '/' && text[name_end] != '>') {
      ++name_end;
    }
    tag.name = text.substr(name_start, name_end - name_start);
    if (tag.name.empty()) {  // a lone "<" in text that is not quite XML
      // Going on one character later, not at `end`, keeps the real tag: in "1 < 2 <b>" the first
      // "<" pairs with the ">" of "<b>", yet the next round still finds "<b>".
      at = at + 1;
      continue;
    }
    return tag;
  }
  return std::nullopt;
}

std::optional<Tag> MatchingEnd(std::string_view text, const Tag& start) {
  // For a inside a, depth runs 1, 2, 1, 0 and the outer end tag is returned. Names are compared
  // whole and in exact case, and empty tags leave the depth alone. The kind of `start` is not
  // looked at, so it has to be a start tag.
  int depth = 1;
  for (auto tag = NextTag(text, start.end); tag; tag = NextTag(text, tag->end)) {
    if (tag->name != start.name) continue;
    if (tag->kind == Tag::kStart) {
      ++depth;
    } else if (tag->kind == Tag::kEnd && --depth == 0) {
      return tag;
    }
  }
  return std::nullopt;
}

bool NameIs(std::string_view name, std::string_view wanted, Case letter_case) {
  if (wanted.empty()) return true;
  if (wanted.find(':') == npos) {
    const std::size_t colon = name.rfind(':');
    // Wanted "det" matches "ns:det" once the prefix is cut; wanted "x:det" does not, as nothing is
    // cut.
    if (colon != npos) name.remove_prefix(colon + 1);
  }
  return letter_case == Case::kAny ? SameText(name, wanted) : name == wanted;
}

std::optional<std::string_view> AttributeOf(std::string_view start_tag, std::string_view name) {
  std::size_t i = 1;
  while (i < start_tag.size() && !IsSpace(start_tag[i]) && start_tag[i] != '>' && start_tag[i] != '/') ++i;
  while (i < start_tag.size()) {
    while (i < start_tag.size() && (IsSpace(start_tag[i]) || start_tag[i] == '/')) ++i;
    const std::size_t name_start = i;
    while (i < start_tag.size() && !IsSpace(start_tag[i]) && start_tag[i] != '=' && start_tag[i] != '>' &&
           start_tag[i] != '/') {
      ++i;
    }
    const std::string_view attribute = start_tag.substr(name_start, i - name_start);
    // Nothing was read, so this is the closing ">", the end of the text or a stray "=". Returning
    // here also keeps the loop from standing still.
    if (attribute.empty()) return std::nullopt;
    while (i < start_tag.size() && IsSpace(start_tag[i])) ++i;
    if (i >= start_tag.size() || start_tag[i] != '=') continue;  // a bare name
    ++i;
    while (i < start_tag.size() && IsSpace(start_tag[i])) ++i;
    if (i >= start_tag.size()) return std::nullopt;
    const char quote = start_tag[i];
    std::string_view value;
    if (quote == '"' || quote == '\'') {
      const std::size_t close = start_tag.find(quote, i + 1);
      if (close == npos) return std::nullopt;
      value = start_tag.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {  // unquoted, which XML does not allow: up to the next blank
      const std::size_t stop = start_tag.find_first_of(" \t\r\n/>", i);
      value = start_tag.substr(i, (stop == npos ? start_tag.size() : stop) - i);
      i = stop == npos ? start_tag.size() : stop;
    }
    // The name is compared only after the value has been consumed, so looking for id in t="id=1"
    // id="2" gives 2. The value is returned without its quotes and with entities undecoded.
    if (attribute == name) return value;
  }
  return std::nullopt;
}

}  // namespace tarvo::markup
