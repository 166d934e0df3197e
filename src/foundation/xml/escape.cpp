/*
 * Writes start-tag text with escaped attribute values and turns received bytes back into usable
 * text. ParseText either escapes, or decodes bytes and unescapes them through UnescapeWithLetters,
 * which replaces the accented-letter names itself and hands the stretches between them to
 * UnescapeXml. TextForReader prepares a whole document for scanning, so it leaves entities alone
 * unless the body as a whole is wrapped. The functions share no state beyond constants.
 */
#include "foundation/xml/escape.h"

#include <array>

#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

constexpr std::string_view kCdataStart = "<![CDATA[";
constexpr std::string_view kCdataEnd = "]]>";

// The named letters that some senders write in place of the characters, beyond what UnescapeXml knows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kLetterEntities{{
    {"&aacute;", "\u00e1"}, {"&Aacute;", "\u00c1"}, {"&acirc;", "\u00e2"},  {"&Acirc;", "\u00c2"},
    {"&atilde;", "\u00e3"}, {"&Atilde;", "\u00c3"}, {"&agrave;", "\u00e0"}, {"&Agrave;", "\u00c0"},
    {"&eacute;", "\u00e9"}, {"&Eacute;", "\u00c9"}, {"&ecirc;", "\u00ea"},  {"&Ecirc;", "\u00ca"},
    {"&iacute;", "\u00ed"}, {"&Iacute;", "\u00cd"}, {"&oacute;", "\u00f3"}, {"&Oacute;", "\u00d3"},
    {"&otilde;", "\u00f5"}, {"&Otilde;", "\u00d5"}, {"&ocirc;", "\u00f4"},  {"&Ocirc;", "\u00d4"},
    {"&uacute;", "\u00fa"}, {"&Uacute;", "\u00da"}, {"&uuml;", "\u00fc"},   {"&Uuml;", "\u00dc"},
    {"&ccedil;", "\u00e7"}, {"&Ccedil;", "\u00c7"},
}};

// Counts the "&" and the ";". A longer name added to kLetterEntities would not be found unless
// this grows with it.
constexpr std::size_t kLongestEntity = 8;  // "&Agrave;"

// One pass: each reference is replaced once, so "&amp;aacute;" gives "&aacute;".
std::string UnescapeWithLetters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    if (at < done) continue;
    // The longest name is short: looking further for its end would make a text of many "&" slow.
    const std::size_t semicolon = text.substr(0, at + kLongestEntity).find(';', at);
    if (semicolon == std::string_view::npos) continue;
    const std::string_view reference = text.substr(at, semicolon + 1 - at);
    std::string_view letter;
    for (const auto& [entity, character] : kLetterEntities) {
      if (entity == reference) letter = character;
    }
    // Any other reference, such as "&amp;", stays in the pending stretch that begins at `done` and
    // is left to UnescapeXml.
    if (letter.empty()) continue;
    out += UnescapeXml(text.substr(done, at - done));
    out += letter;
    done = semicolon + 1;
  }
  out += UnescapeXml(text.substr(done));
  return out;
}

}  // namespace

std::string XmlTag(std::string_view name,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
  std::string tag(name);
  for (const auto& [attribute, value] : attributes) {
    tag += ' ';
    tag += attribute;
    tag += "=\"";
    tag += EscapeXml(value);
    tag += '"';
  }
  return tag;
}

std::string ParseText(std::string_view Texto, bool Decode, bool IsUTF8) {
  if (!Decode) return EscapeXml(Texto);
  return UnescapeWithLetters(DecodeText(Texto, IsUTF8));
}

std::string TextForReader(std::string_view bytes) {
  std::string text = DecodeUtf8OrCp1252(WithoutUtf8Bom(bytes));
  const std::string_view body = Trim(text);
  if (body.starts_with("&lt;")) return UnescapeXml(body);
  // The first "]]>" must also be the last. In "<![CDATA[a]]><![CDATA[b]]>" it stands at 10 instead
  // of 23, so two sections are returned as they came.
  if (body.starts_with(kCdataStart) && body.ends_with(kCdataEnd) &&
      body.find(kCdataEnd) == body.size() - kCdataEnd.size()) {
    return std::string(body.substr(kCdataStart.size(), body.size() - kCdataStart.size() - kCdataEnd.size()));
  }
  return text;
}

}  // namespace tarvo
