/*
 * Three independent helpers for byte texts: one makes control and high bytes visible, one mixes a
 * text with a repeated key, and one compares version texts. CompareVersions splits both texts with
 * Parts and brings each part to a comparable form with Normalised. None of them keeps any state.
 */
#include "foundation/text/byte_text.h"

#include <cmath>
#include <vector>

#include "foundation/text/strings.h"

namespace tarvo {

std::string TranslateUnprintable(std::string_view ABinaryString) {
  static constexpr struct {
    unsigned char code;
    std::string_view name;
  } kNames[] = {{0, "[NUL]"},  {1, "[SOH]"},  {2, "[STX]"}, {3, "[ETX]"}, {5, "[ENQ]"}, {6, "[ACK]"},
                {8, "[BS]"},   {9, "[TAB]"},  {10, "[LF]"}, {12, "[FF]"}, {13, "[CR]"}, {17, "[WAK]"},
                {21, "[NAK]"}, {27, "[ESC]"}, {28, "[FS]"}, {29, "[GS]"}};
  std::string out;
  out.reserve(ABinaryString.size());
  for (const char c : ABinaryString) {
    // Where char is signed, a byte such as 200 would be negative and print as "[-56]" without this
    // cast.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) {
      out += c;
      continue;
    }
    std::string_view name;
    for (const auto& entry : kNames) {
      if (entry.code == code) name = entry.name;
    }
    out += name.empty() ? "[" + std::to_string(code) + "]" : std::string(name);
  }
  return out;
}

std::string StrCrypt(std::string_view AString, std::string_view StrChave) {
  std::string out(AString);
  if (out.empty() || StrChave.empty()) return out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // With text byte 'a' (97) and key byte 'K' (75) the result is 42, and 42 XOR 75 gives 97
    // again.
    const char mixed = static_cast<char>(out[i] ^ StrChave[i % StrChave.size()]);
    if (mixed != '\0') out[i] = mixed;
  }
  return out;
}

namespace {

// Gives at least one part, even for an empty text, which CompareVersions relies on when it
// subtracts 1 from the size. Neighbouring delimiters give an empty part: "1..2" becomes "1", ""
// and "2".
std::vector<std::string> Parts(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> parts;
  if (delimiter.empty()) return {std::string(text)};
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(delimiter, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + delimiter.size();
  }
}

// Padding lets a text comparison order numbers: "10" would sort before "2", but "000000010" comes
// after "000000002". An empty part equals "0", so 1.2 and 1.2.0 are equal.
std::string Normalised(std::string_view part) {
  const std::string_view trimmed = Trim(part);
  if (part.empty()) return std::string(9, '0');
  if (StrIsNumber(trimmed)) return PadLeft(trimmed, 9, '0');
  return std::string(trimmed);
}

}  // namespace

double CompareVersions(std::string_view VersionStr1, std::string_view VersionStr2, std::string_view Delimiter) {
  if (Trim(VersionStr1) == Trim(VersionStr2)) return 0;
  const std::vector<std::string> first = Parts(VersionStr1, Delimiter), second = Parts(VersionStr2, Delimiter);
  const std::size_t levels = std::max(first.size(), second.size()) - 1;
  double result = 0;
  for (std::size_t i = 0; i <= levels; ++i) {
    const std::string a = Normalised(i < first.size() ? first[i] : std::string());
    const std::string b = Normalised(i < second.size() ? second[i] : std::string());
    if (a == b) continue;
    // Each power of ten exceeds the sum of all lower ones (100 against 10 + 1), so the first
    // difference settles the sign. For 1.2.3 against 1.10.0 the second part gives -10 and the
    // third +1.
    const double weight = std::pow(10.0, static_cast<double>(levels - i));
    result += a > b ? weight : -weight;
  }
  return result;
}

}  // namespace tarvo
