#include "foundation/text/xml_filter.h"

#include <algorithm>

#include "foundation/core/ascii.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

// XML 1.0's Char: what a character reference may stand for.
bool IsXmlChar(char32_t c) {
  return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

struct CharacterReference {
  char32_t code = 0;
  std::size_t length = 0;  // 0: no valid reference
};

// "&#" decimal digits ";" or "&#x" hexadecimal digits ";" at the start of `text`. One that names no character XML
// allows (no digits, zero, a surrogate, past U+10FFFF, a control other than TAB, LF and CR) is no reference: the
// caller keeps it as text, so nothing unreadable and no invalid UTF-8 comes out of it.
CharacterReference ReadCharacterReference(std::string_view text) {
  if (text.size() < 4 || text[0] != '&' || text[1] != '#') return {};
  const bool hex = text[2] == 'x';
  const char32_t base = hex ? 16 : 10;
  constexpr char32_t kTooBig = 0x110000;
  char32_t code = 0;
  std::size_t at = hex ? 3 : 2;
  const std::size_t first_digit = at;
  for (; at < text.size(); ++at) {
    const int digit = hex ? AsciiHexValue(text[at]) : (text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1);
    if (digit < 0) break;
    // Leading zeros are allowed, so the count of digits is no limit; the value stops growing once it is too big.
    code = std::min<char32_t>(kTooBig, code * base + static_cast<char32_t>(digit));
  }
  if (at == first_digit || at >= text.size() || text[at] != ';' || !IsXmlChar(code)) return {};
  return {code, at + 1};
}

// Characters below 32 that XML 1.0 does not allow, and the noncharacters U+FFFE and U+FFFF.
std::string BlankForbidden(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    const char32_t c = Utf8Decode(text, i, length);
    const bool forbidden = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
    if (forbidden) {
      out += ' ';
    } else {
      out.append(text.substr(i, length));
    }
  }
  return out;
}

// Whether the filter leaves the text as it is: printable ASCII with nothing to escape, and blanks only between words,
// never two in a row when blanks are collapsed. Most fields of a document are such texts, and are copied whole.
bool Unfiltered(std::string_view text, bool collapse_blanks) {
  if (text.empty()) return true;
  if (text.front() == ' ' || text.back() == ' ') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (const char c = text[i]) {
      case '&':
      case '<':
      case '>':
      case '"':
      case '\'':
        return false;
      case ' ':
        if (collapse_blanks && text[i - 1] == ' ') return false;
        break;
      default:
        if (c < 0x20 || c > 0x7E) return false;
    }
  }
  return true;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UnescapeXml(std::string_view text) {
  static constexpr struct {
    std::string_view entity;
    char character;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    out.append(text.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
    if (amp == std::string_view::npos) break;
    i = amp;
    const std::string_view rest = text.substr(i);
    bool matched = false;
    for (const auto& e : kEntities) {
      if (rest.substr(0, e.entity.size()) == e.entity) {
        out += e.character;
        i += e.entity.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (const CharacterReference reference = ReadCharacterReference(rest); reference.length > 0) {
      AppendUtf8(out, reference.code);
      i += reference.length;
      continue;
    }
    out += '&';
    ++i;
  }
  return out;
}

std::string FiltrarTextoXML(bool RetirarEspacos, std::string_view aTexto, bool RetirarAcentos,
                            bool SubstituirQuebrasLinha, std::string_view QuebraLinha) {
  if (Unfiltered(aTexto, RetirarEspacos)) return std::string(aTexto);
  std::string text = RetirarAcentos ? TiraAcentos(aTexto) : std::string(aTexto);
  text = EscapeXml(BlankForbidden(ZarqStrToAnsi(text)));
  if (RetirarEspacos) {
    std::string collapsed;
    collapsed.reserve(text.size());
    for (const char c : text) {
      if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
    }
    text = std::move(collapsed);
  }
  if (SubstituirQuebrasLinha) text = ChangeLineBreak(text, QuebraLinha);
  return std::string(Trim(text));
}

std::string ReverterFiltroTextoXML(std::string_view aTexto) {
  static constexpr std::string_view kCdataStart = "<![CDATA[", kCdataEnd = "]]>";
  static constexpr std::string_view kCommentStart = "<!--", kCommentEnd = "-->";
  std::string out;
  out.reserve(aTexto.size());
  std::size_t at = 0;
  while (at < aTexto.size()) {
    const std::size_t markup = aTexto.find("<!", at);
    out += UnescapeXml(aTexto.substr(at, markup == std::string_view::npos ? std::string_view::npos : markup - at));
    if (markup == std::string_view::npos) break;
    const std::string_view rest = aTexto.substr(markup);
    std::string_view start = kCdataStart, end = kCdataEnd;
    if (rest.starts_with(kCommentStart)) {
      start = kCommentStart;
      end = kCommentEnd;
    } else if (!rest.starts_with(kCdataStart)) {
      out += "<!";
      at = markup + 2;
      continue;
    }
    // A section without its end runs to the end of the text, as a parser that forgave it would read it.
    const std::size_t inner = markup + start.size();
    const std::size_t close = aTexto.find(end, inner);
    const std::size_t inner_end = close == std::string_view::npos ? aTexto.size() : close;
    if (start == kCdataStart) out.append(aTexto.substr(inner, inner_end - inner));
    at = close == std::string_view::npos ? aTexto.size() : close + end.size();
  }
  return std::string(Trim(out));
}

}  // namespace tarvo
