/*
 * Turns document, postal and telephone numbers into their punctuated form without checking that
 * they are valid. Numbers of fixed length are padded and then cut from the left by Groups, while
 * telephone numbers and state registrations get a mask chosen by length or state, which
 * FormatarMascaraNumerica fills from the right.
 */
#include "foundation/validation/formatters.h"

#include <array>
#include <string>

#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

// At most `count` characters from character `first` (from 0) on.
std::string_view MidChars(std::string_view text, std::size_t first, std::size_t count) {
  return Utf8Left(text.substr(Utf8Offset(text, first)), count);
}

// Joins consecutive groups of `text` of the given sizes with the separators between them.
template <std::size_t N>
std::string Groups(std::string_view text, const std::array<std::size_t, N>& sizes,
                   const std::array<std::string_view, N - 1>& separators) {
  // Characters beyond the last group are dropped, so callers bring the text to the full length
  // first.
  std::string result;
  std::size_t first = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) result.append(separators[i - 1]);
    result.append(MidChars(text, first, sizes[i]));
    first += sizes[i];
  }
  return result;
}

struct StateMask {
  std::string_view states;  // two letters each
  std::string_view mask;
};

constexpr StateMask kFixedMasks[] = {
    {"AC", "**.***.***/***-**"}, {"ALAPESMAPI", "*********"}, {"AMGOMSSE", "**.***.***-*"}, {"BA", "*******-**"},
    {"CEPBRR", "********-*"},    {"DF", "***********-**"},    {"MT", "**********-*"},       {"MG", "***.***.***/****"},
    {"PA", "**-******-*"},       {"PR", "***.*****-**"},      {"RJ", "**.***.**-*"},        {"RS", "***/*******"},
    {"SC", "***.***.***"},
};

}  // namespace

std::string FormatarCPF(std::string_view value) {
  return Groups<4>(PadLeft(OnlyNumber(value), 11, '0'), {3, 3, 3, 2}, {".", ".", "-"});
}

std::string FormatarCNPJ(std::string_view value) {
  return Groups<5>(PadLeft(OnlyNumber(value), 14, '0'), {2, 3, 3, 4, 2}, {".", ".", "/", "-"});
}

std::string FormatarCAEPF(std::string_view value) {
  return Groups<5>(PadLeft(OnlyNumber(value), 14, '0'), {3, 3, 3, 3, 2}, {".", ".", "/", "-"});
}

std::string FormatarCNPJouCPF(std::string_view value) {
  const std::string digits = OnlyNumber(value);
  // Without this, an empty value would be padded and shown as a CPF of zeros.
  if (digits.empty()) return {};
  return digits.size() == 14 ? FormatarCNPJ(digits) : FormatarCPF(digits);
}

std::string FormatarPlaca(std::string_view value) {
  const std::string plate = UpperLatin1(Trim(value));
  // "abc1d23" becomes "ABC-1D23"; anything after the seventh character is left out.
  return std::string(Utf8Left(plate, 3)).append("-").append(MidChars(plate, 3, 4));
}

std::string FormatarCheque(std::string_view value) { return Groups<2>(PadLeft(Trim(value), 7, '0'), {6, 1}, {"-"}); }

std::string FormatarPIS(std::string_view value) {
  // The value is only trimmed, not reduced to digits, so punctuation already in it would take
  // places in the groups.
  return Groups<4>(PadLeft(Trim(value), 11, '0'), {2, 5, 3, 1}, {".", ".", "."});
}

std::string FormatarSUFRAMA(std::string_view value) { return std::string(value); }

std::string FormatarCEP(std::string_view value) {
  std::string digits = OnlyNumber(value);
  // Up to five digits are read as the first part of a code and filled with zeros on the right; six
  // or more are a full code that lost zeros on the left. So 1001 and 1001000 both give
  // "01001-000".
  if (digits.size() < 5) digits = PadLeft(digits, 5, '0');
  digits = digits.size() == 5 ? PadRight(digits, 8, '0') : PadLeft(digits, 8, '0');
  return Groups<2>(digits, {5, 3}, {"-"});
}

std::string FormatarCEP(int value) { return FormatarCEP(std::to_string(value)); }

std::string FormatarFone(std::string_view value, std::string_view ddd_padrao) {
  std::string digits = OnlyNumber(value);
  // Must be noted before the zeros are removed, because the choice of the ten-digit mask depends
  // on it.
  const bool started_with_zero = !digits.empty() && digits.front() == '0';
  digits = RemoveZerosEsquerda(digits);
  if (digits.empty() || digits == "0") return {};

  std::size_t count = digits.size();
  if (count <= 9 && !ddd_padrao.empty()) {
    // The count grows by two even when the default area code has a single digit.
    digits.insert(0, Utf8Left(ddd_padrao, 2));
    count += 2;
  }
  if (count > 12) {
    // Removes a trunk zero between country and area code: 55011987654321 becomes 5511987654321,
    // which has 13 digits and gets the longest mask.
    digits = digits.substr(0, 2).append(RemoveZerosEsquerda(std::string_view(digits).substr(2)));
    count = digits.size();
  }

  std::string_view mask = "****-****";
  if (count == 9) {
    mask = "*****-****";
  } else if (count == 10) {
    // 08001234567 arrives here as 8001234567. The mask has eleven places, so filling it puts the
    // lost zero back: "0800-123-4567".
    mask = started_with_zero && digits.substr(1, 2) == "00" ? "****-***-****" : "(**)****-****";
  } else if (count == 11) {
    mask = "(**)*****-****";
  } else if (count == 12) {
    mask = "+**(**)****-****";
  } else if (count >= 13) {
    mask = "+**(**)*****-****";
  }
  return FormatarMascaraNumerica(digits, mask);
}

std::string MascaraIE(std::string_view value, std::string_view uf) {
  const std::string state = UpperLatin1(uf);
  // Counts the value as given, so any punctuation in it also weighs in the choice between masks
  // below.
  const std::size_t length = Utf8Length(value);
  if (state.size() == 2) {
    for (const StateMask& entry : kFixedMasks) {
      // Steps by two to compare whole state codes only; a plain search would find "PE" across "AP"
      // and "ES" and miss its own rule below.
      for (std::size_t i = 0; i + 2 <= entry.states.size(); i += 2) {
        if (entry.states.substr(i, 2) == state) return std::string(entry.mask);
      }
    }
  }
  if (state == "PE") return length > 9 ? "**.*.***.*******-*" : "*******-**";
  if (state == "RN") return length > 9 ? "**.*.***.***-*" : "**.***.***-*";
  if (state == "RO") return length > 13 ? "*************-*" : "***.*****-*";
  // The length test comes first, so that front() is not called on an empty value.
  if (state == "SP") return length > 1 && value.front() == 'P' ? "*-********.*/***" : "***.***.***.***";
  if (state == "TO") return length == 11 ? "**.**.******-*" : "**.***.***-*";
  return std::string(length, '*');
}

std::string FormatarIE(std::string_view value, std::string_view uf) {
  // An exempt registration has no number to mask and is returned exactly as given, blanks and case
  // included.
  if (UpperLatin1(Trim(value)) == "ISENTO") return std::string(value);
  return FormatarMascaraNumerica(OnlyAlphaNum(value), MascaraIE(value, uf));
}

std::string FormatarMascaraNumerica(std::string_view value, std::string_view mascara) {
  std::string_view rest = Trim(value);
  std::string result;
  // Fills from the right, so a short value gets zeros in front and a long one loses its first
  // characters: "1234567" in "**.***.***" gives "01.234.567".
  for (auto place = mascara.rbegin(); place != mascara.rend(); ++place) {
    if (*place != '*') {
      result.insert(result.begin(), *place);
    } else if (rest.empty()) {
      result.insert(result.begin(), '0');
    } else {
      // Steps back to the leading byte, so that a multibyte character fills one place whole.
      std::size_t start = rest.size() - 1;
      while (start > 0 && (static_cast<unsigned char>(rest[start]) & 0xC0) == 0x80) --start;
      result.insert(0, rest.substr(start));
      rest.remove_suffix(rest.size() - start);
    }
  }
  return result;
}

}  // namespace tarvo
