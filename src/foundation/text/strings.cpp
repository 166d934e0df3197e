#include "foundation/text/strings.h"

#include <algorithm>

#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

std::u32string ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) out += Utf8Decode(text, i, length);
  return out;
}

std::string FromCodePoints(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::size_t Find(std::u32string_view text, std::u32string_view pattern, std::size_t from = 0) {
  return pattern.empty() ? std::u32string_view::npos : text.find(pattern, from);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

std::string ZarqStrToAnsi(std::string_view AString) { return Cp1252ToUtf8(Utf8ToCp1252(AString)); }

std::string PadRight(std::string_view AString, int nLen, char Caracter) {
  if (nLen <= 0) return {};
  const auto width = static_cast<std::size_t>(nLen);
  const std::size_t length = Utf8Length(AString);
  if (length >= width) return std::string(Utf8Left(AString, width));
  return std::string(AString) + std::string(width - length, Caracter);
}

std::string PadLeft(std::string_view AString, int nLen, char Caracter) {
  if (nLen <= 0) return {};
  const auto width = static_cast<std::size_t>(nLen);
  const std::size_t length = Utf8Length(AString);
  if (length >= width) return std::string(Utf8Left(AString, width));
  return std::string(width - length, Caracter) + std::string(AString);
}

std::string PadSpace(std::string_view AString, int nLen, std::string_view Separador, char Caracter,
                     bool RemoverEspacos) {
  if (nLen <= 0) return {};
  std::u32string text = ToCodePoints(AString);
  text.resize(std::min(text.size(), static_cast<std::size_t>(nLen)));
  std::u32string separator = ToCodePoints(Separador);
  const std::u32string fill(1, static_cast<unsigned char>(Caracter));
  if (separator == fill) {
    // The inserted fill must not be found again as a separator.
    for (char32_t& c : text) {
      if (c == fill[0]) c = 0xFF;
    }
    separator = std::u32string(1, 0xFF);
  }
  int separators = 0;
  for (std::size_t at = Find(text, separator); at != std::u32string::npos; at = Find(text, separator, at + 1)) {
    ++separators;
  }
  if (separators < 1) return PadRight(FromCodePoints(text), nLen, Caracter);
  if (RemoverEspacos) text = ToCodePoints(Trim(FromCodePoints(text)));
  const int others = static_cast<int>(text.size()) - separators;
  const int each = (nLen - others) / separators;
  const int rest = nLen - (others + each * separators);
  int remaining = separators;
  for (std::size_t at = Find(text, separator); at != std::u32string::npos; at = Find(text, separator, at)) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, each + (remaining <= rest ? 1 : 0)));
    text.replace(at, separator.size(), std::u32string(count, fill[0]));
    at += count;
    --remaining;
  }
  return FromCodePoints(text);
}

std::string Poem_Zeros(std::string_view Texto, int Tamanho) { return PadLeft(Trim(Texto), Tamanho, '0'); }

std::string Poem_Zeros(std::int64_t NumInteiro, int Tamanho) { return Poem_Zeros(std::to_string(NumInteiro), Tamanho); }

std::string Space(int Tamanho) { return std::string(static_cast<std::size_t>(std::max(0, Tamanho)), ' '); }

std::string RemoveZerosEsquerda(std::string_view ANumStr) {
  std::size_t first = 0;
  while (first + 1 < ANumStr.size() && ANumStr[first] == '0') ++first;
  return std::string(ANumStr.substr(first));
}

std::string RetornarConteudoEntre(std::string_view Frase, std::string_view Inicio, std::string_view Fim,
                                  bool IncluiInicioFim) {
  const std::size_t start = Frase.find(Inicio);
  if (Inicio.empty() || start == std::string_view::npos) return {};
  if (IncluiInicioFim) {
    const std::size_t end = Frase.find(Fim, start);
    if (Fim.empty() || end == std::string_view::npos) return {};
    return std::string(Frase.substr(start, end + Fim.size() - start));
  }
  const std::size_t from = start + Inicio.size();
  const std::size_t end = Frase.find(Fim, from);
  if (Fim.empty() || end == std::string_view::npos) return {};
  return std::string(Frase.substr(from, end - from));
}

std::size_t PosLast(std::string_view SubStr, std::string_view S) {
  if (SubStr.empty()) return 0;
  const std::size_t at = S.rfind(SubStr);
  return at == std::string_view::npos ? 0 : at + 1;
}

int CountStr(std::string_view AString, std::string_view SubStr) {
  if (SubStr.empty()) return 0;
  int count = 0;
  for (std::size_t at = AString.find(SubStr); at != std::string_view::npos; at = AString.find(SubStr, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t PosExA(std::string_view SubStr, std::string_view S, std::size_t Offset) {
  if (SubStr.empty() || Offset < 1) return 0;
  const std::size_t at = S.find(SubStr, Offset - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string RemoveString(std::string_view sSubStr, std::string_view sString) {
  return FastStringReplace(sString, sSubStr, {}, true, false);
}

std::string IfEmptyThen(std::string_view AValue, std::string_view DefaultValue, bool DoTrim) {
  const std::string_view tested = DoTrim ? Trim(AValue) : AValue;
  return std::string(tested.empty() ? DefaultValue : AValue);
}

char FindDelimiterInText(std::string_view AText, std::string_view ADelimiters) {
  if (ADelimiters.empty()) ADelimiters = ";,|";
  for (const char delimiter : ADelimiters) {
    if (AText.find(delimiter) != std::string_view::npos) return delimiter;
  }
  return ' ';
}

int AddDelimitedTextToList(std::string_view AText, char ADelimiter, std::vector<std::string>& AStringList,
                           char AQuoteChar) {
  if (AText.empty()) return 0;
  int count = 0;
  std::size_t i = 0;
  while (true) {
    std::string field;
    if (i < AText.size() && AText[i] == AQuoteChar) {
      ++i;
      while (i < AText.size()) {
        if (AText[i] == AQuoteChar) {
          if (i + 1 < AText.size() && AText[i + 1] == AQuoteChar) {
            field += AQuoteChar;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += AText[i++];
      }
      // Whatever follows the closing quote up to the delimiter still belongs to the field.
      while (i < AText.size() && AText[i] != ADelimiter) field += AText[i++];
    } else {
      const std::size_t end = std::min(AText.find(ADelimiter, i), AText.size());
      field = std::string(AText.substr(i, end - i));
      i = end;
    }
    AStringList.push_back(std::move(field));
    ++count;
    if (i >= AText.size()) break;
    ++i;  // the delimiter
    if (i == AText.size()) {
      AStringList.emplace_back();
      ++count;
      break;
    }
  }
  return count;
}

std::vector<std::string> Split(char ADelimiter, std::string_view AString) {
  std::vector<std::string> fields;
  AddDelimitedTextToList(AString, ADelimiter, fields, '"');
  return fields;
}

std::string UpperLatin1(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto& c = reinterpret_cast<unsigned char&>(out[i]);
    if (c >= 'a' && c <= 'z') {
      c = static_cast<unsigned char>(c - 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00E0 to U+00FE but U+00F7 (the division sign) are the lower-case letters of U+00C0 to U+00DE.
      auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next = static_cast<unsigned char>(next - 0x20);
      ++i;
    }
  }
  return out;
}

std::string FastStringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                              bool ReplaceAll, bool IgnoreCase) {
  if (S.empty()) return {};
  if (OldPattern.empty()) return std::string(S);
  std::string upper_text, upper_pattern;
  std::string_view text = S, pattern = OldPattern;
  if (IgnoreCase) {
    upper_pattern = UpperLatin1(OldPattern);
    pattern = upper_pattern;
    upper_text = UpperLatin1(S);
    text = upper_text;
  }
  std::vector<std::size_t> hits;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, at + pattern.size())) {
    if (hits.empty()) hits.reserve(32);
    hits.push_back(at);
    if (!ReplaceAll) break;
  }
  if (hits.empty()) return std::string(S);
  std::string out;
  if (NewPattern.size() == OldPattern.size()) {
    out.assign(S);
    for (const std::size_t at : hits) out.replace(at, NewPattern.size(), NewPattern);
    return out;
  }
  out.reserve(S.size() + hits.size() * NewPattern.size() - hits.size() * OldPattern.size());
  std::size_t from = 0;
  for (const std::size_t at : hits) {
    out.append(S.substr(from, at - from));
    out.append(NewPattern);
    from = at + OldPattern.size();
  }
  out.append(S.substr(from));
  return out;
}

bool StrIsAlphaNum(std::string_view AString) { return std::all_of(AString.begin(), AString.end(), CharIsAlphaNum); }

bool StrIsHexa(std::string_view AString) { return std::all_of(AString.begin(), AString.end(), CharIsHexa); }

bool StrIsNumber(std::string_view AString) {
  return !AString.empty() && std::all_of(AString.begin(), AString.end(), CharIsNum);
}

bool StrIsBase64(std::string_view AString) {
  if (AString.empty() || AString.size() % 4 != 0) return false;
  std::size_t end = AString.size();
  for (int i = 0; i < 2 && AString[end - 1] == '=';) --end, ++i;
  return std::all_of(AString.begin(), AString.begin() + static_cast<std::ptrdiff_t>(end), CharIsBase64);
}

std::string OnlyNumber(std::string_view AValue) {
  std::string out;
  std::copy_if(AValue.begin(), AValue.end(), std::back_inserter(out), CharIsNum);
  return out;
}

std::string OnlyAlphaNum(std::string_view AValue) {
  std::string out;
  std::copy_if(AValue.begin(), AValue.end(), std::back_inserter(out), CharIsAlphaNum);
  return out;
}

char TiraAcento(char AChar) {
  // Code page 1252 from 192 (À) to 255 (ÿ).
  static constexpr char kPlain[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
  const auto code = static_cast<unsigned char>(AChar);
  return code >= 192 ? kPlain[code - 192] : AChar;
}

std::string TiraAcentos(std::string_view AString) {
  std::string bytes = Utf8ToCp1252(AString);
  for (char& c : bytes) {
    c = TiraAcento(c);
    const auto code = static_cast<unsigned char>(c);
    if (code != 8 && code != 10 && code != 13 && (code < 32 || code > 126)) c = ' ';
  }
  return bytes;
}

std::string ChangeLineBreak(std::string_view AText, std::string_view NewLineBreak) {
  if (Trim(AText).empty()) return std::string(AText);
  std::string text = FastStringReplace(AText, "\r\n", "\n");
  text = FastStringReplace(text, "\r", "\n");
  if (NewLineBreak != "\n") text = FastStringReplace(text, "\n", NewLineBreak);
  return text;
}

std::string AjustaLinhas(std::string_view Texto, int Colunas, int NumMaxLinhas, bool PadLinhas) {
  std::u32string rest = ToCodePoints(FastStringReplace(Texto, "\r\n", "\n"));
  const auto columns = static_cast<std::size_t>(std::max(0, Colunas));
  std::string result;
  int count = 0;
  while ((count < NumMaxLinhas || NumMaxLinhas == 0) && !rest.empty()) {
    // 1-based positions, as the rule is written.
    std::size_t p = rest.find(U'\n');
    p = p == std::u32string::npos ? 0 : p + 1;
    if (p > columns + 1) p = columns + 1;
    if (p == 0) p = std::min(rest.size(), columns) + 1;
    if (p >= 2 && rest[p - 2] == U'<') {
      p += 2;
    } else if (p >= 3 && rest[p - 3] == U'<' && rest[p - 2] == U'/') {
      p += 2;
    }
    p = std::min(p, rest.size() + 1);
    const std::size_t skip = p <= rest.size() && rest[p - 1] == U'\n' ? 1 : 0;
    const std::string line = FromCodePoints(rest.substr(0, p - 1));
    result += PadLinhas ? PadRight(line, Colunas) : line;
    result += '\n';
    ++count;
    rest.erase(0, std::min(rest.size(), p - 1 + skip));
  }
  if (result.empty()) result = PadLinhas ? Space(Colunas) + "\n" : "\n";
  return ZarqStrToAnsi(result);
}

std::string LogLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    if (c == '\r') {
      line += "\\r";
    } else if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace tarvo
