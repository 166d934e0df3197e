#include "foundation/xml/xml_text.h"

#include "foundation/core/ascii.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool SameAt(std::string_view text, std::size_t at, std::string_view word, bool ignore_case) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  const std::string_view here = text.substr(at, word.size());
  return ignore_case ? SameText(here, word) : here == word;
}

// The position of the first `opener` + `name` at or after `from` that is followed by a blank or ">".
std::size_t FindTag(std::string_view text, std::size_t from, std::string_view opener, std::string_view name,
                    bool ignore_case) {
  for (std::size_t at = text.find(opener, from); at != npos; at = text.find(opener, at + 1)) {
    const std::size_t after = at + opener.size() + name.size();
    if (after < text.size() && (text[after] == '>' || IsSpace(text[after])) &&
        SameAt(text, at + opener.size(), name, ignore_case)) {
      return at;
    }
  }
  return npos;
}

// With a prefix: the first ":" + name that ends a start tag's name, and the name with its prefix.
std::string PrefixedName(std::string_view text, std::string_view name) {
  const std::string colon_name = ":" + std::string(name);
  for (std::size_t at = text.find(colon_name, 1); at != npos; at = text.find(colon_name, at + 1)) {
    const std::size_t after = at + colon_name.size();
    if (after >= text.size() || (text[after] != '>' && !IsSpace(text[after]))) continue;
    const std::size_t open = text.rfind('<', at);
    if (open == npos || open + 1 == at) continue;
    const std::string_view prefix = text.substr(open + 1, at - open - 1);
    if (prefix.find_first_of(" \t\r\n>/") != npos) continue;
    return std::string(prefix) + colon_name;
  }
  return {};
}

}  // namespace

bool XmlEhUTF8(std::string_view AXML) {
  const std::string head = AsciiLowerCase(AXML.substr(0, 50));
  const std::size_t encoding = head.find("encoding");
  return encoding != npos && head.find("utf-8", encoding) != npos;
}

std::string ConverteXMLtoUTF8(std::string_view AXML) {
  if (XmlEhUTF8(AXML)) return std::string(AXML);
  std::string text = DecodeUtf8OrCp1252(WithoutUtf8Bom(AXML));
  // A declaration of another encoding is replaced, never kept beside the new one.
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start != npos && text.compare(start, 5, "<?xml") == 0) {
    const std::size_t end = text.find("?>", start);
    if (end != npos) text.erase(0, end + 2);
  }
  return std::string(kUtf8Declaration) + text;
}

std::string ConverteXMLtoNativeString(std::string_view AXML) {
  if (!XmlEhUTF8(AXML)) return std::string(AXML);
  return RemoverDeclaracaoXML(DecodeUtf8OrCp1252(WithoutUtf8Bom(AXML)));
}

std::string ObtemDeclaracaoXML(std::string_view AXML) {
  const std::size_t start = AXML.find("<?");
  if (start == npos) return {};
  const std::size_t end = AXML.find("?>", start + 2);
  if (end == npos) return {};
  return std::string(AXML.substr(start, end + 2 - start));
}

std::string RemoverDeclaracaoXML(std::string_view AXML, bool aTodas) {
  const std::string declaration = ObtemDeclaracaoXML(AXML);
  if (declaration.empty()) return std::string(AXML);
  std::string out;
  out.reserve(AXML.size());
  std::size_t from = 0;
  for (std::size_t at = AXML.find(declaration); at != npos; at = AXML.find(declaration, from)) {
    out.append(AXML.substr(from, at - from));
    from = at + declaration.size();
    if (!aTodas) break;
  }
  out.append(AXML.substr(from));
  return out;
}

std::string InserirDeclaracaoXMLSeNecessario(std::string_view AXML, std::string_view ADeclaracao) {
  if (ADeclaracao.starts_with("<?") && ADeclaracao.ends_with("?>") && ObtemDeclaracaoXML(AXML).empty()) {
    return std::string(ADeclaracao) + std::string(AXML);
  }
  return std::string(AXML);
}

std::string SeparaDados(std::string_view AString, std::string_view Chave, bool MantemChave, bool PermitePrefixo,
                        bool AIgnoreCase) {
  const std::size_t start = FindTag(AString, 0, "<", Chave, AIgnoreCase);
  if (start != npos) {
    const std::size_t content = AString.find('>', start);
    // The end tag of this element: the whole name, after its start tag.
    const std::size_t end = content == npos ? npos : FindTag(AString, content, "</", Chave, AIgnoreCase);
    if (end != npos) {
      if (!MantemChave) return std::string(AString.substr(content + 1, end - content - 1));
      const std::size_t close = AString.find('>', end);
      if (close != npos) return std::string(AString.substr(start, close + 1 - start));
    }
  }
  if (!PermitePrefixo) return {};
  const std::string prefixed = PrefixedName(AString, Chave);
  if (prefixed.empty()) return {};
  return SeparaDados(AString, prefixed, MantemChave, false, AIgnoreCase);
}

std::string SeparaDadosArray(const std::vector<std::string_view>& AArray, std::string_view AString, bool MantemChave,
                             bool PermitePrefixo, bool AIgnoreCase) {
  for (std::string_view name : AArray) {
    const std::string found = SeparaDados(AString, name, MantemChave, PermitePrefixo, AIgnoreCase);
    const std::string_view trimmed = Trim(found);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return {};
}

std::string LerTagXML(std::string_view AXML, std::string_view ATag, bool IgnoreCase) {
  return SeparaDados(AXML, ATag, false, true, IgnoreCase);
}

void AcharProximaTag(std::string_view ABinaryString, std::size_t PosIni, std::string& ATag, std::size_t& PosTag) {
  ATag.clear();
  PosTag = 0;
  const std::size_t open = ABinaryString.find('<', PosIni == 0 ? 0 : PosIni - 1);
  if (open == npos) return;
  const std::size_t close = ABinaryString.find('>', open + 1);
  if (close == npos) return;
  const std::size_t last_open = ABinaryString.rfind('<', close);
  PosTag = last_open + 1;
  ATag = AsciiLowerCase(ABinaryString.substr(last_open, close + 1 - last_open));
}

std::string StripHTML(std::string_view AHTMLString) {
  std::string out;
  out.reserve(AHTMLString.size());
  std::size_t from = 0;
  while (true) {
    const std::size_t open = AHTMLString.find('<', from);
    const std::size_t close = open == npos ? npos : AHTMLString.find('>', open + 1);
    if (close == npos) break;
    const std::size_t tag = AHTMLString.rfind('<', close);
    out.append(AHTMLString.substr(from, tag - from));
    from = close + 1;
  }
  out.append(AHTMLString.substr(from));
  return out;
}

}  // namespace tarvo
