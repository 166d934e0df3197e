// The scanner under XmlElement and TLeitor: finds tags in raw XML text without building anything.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvo::markup {

struct Tag {
  enum Kind { kStart, kEnd, kEmpty };  // <a ...>, </a>, <a .../>
  Kind kind = kStart;
  std::size_t begin = 0;  // of "<"
  std::size_t end = 0;    // one past ">"
  std::string_view name;  // with its prefix
};

// The next tag at or after `from`, past comments, CDATA sections, declarations and processing instructions. Quoted
// attribute values may hold ">". Nothing when the text ends first, or in a tag without its ">".
std::optional<Tag> NextTag(std::string_view text, std::size_t from);

// The end tag that closes the element opened by `start`, counting the elements of the same name inside it.
std::optional<Tag> MatchingEnd(std::string_view text, const Tag& start);

enum class Case { kExact, kAny };
// Whether a tag's name is `wanted`: its local part, or the whole name when `wanted` has a prefix itself. An empty
// `wanted` matches every name.
bool NameIs(std::string_view name, std::string_view wanted, Case letter_case);

// The raw value of attribute `name` (matched whole, with its prefix, in its exact case) in a start tag.
std::optional<std::string_view> AttributeOf(std::string_view start_tag, std::string_view name);

}  // namespace tarvo::markup
