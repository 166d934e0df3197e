/*
 * Converts text between UTF-8, UTF-16 and code page 1252, one code point at a time. Utf8Decode and
 * AppendUtf8 do the UTF-8 side, and one table serves both directions of code page 1252. Malformed
 * input does not stop a conversion: the loops step on by the length that Utf8Decode gives, which
 * is at least 1, so they always end.
 */
#include "platform/code_page.h"

namespace tarvo::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code page 1252 from 80 to 9F; the undefined bytes map to the control character of the same number.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t FromCp1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? char32_t{kHigh1252[byte - 0x80]} : char32_t{byte};
}

// -1 when the code page lacks the character.
int ToCp1252(char32_t c) {
  // Outside 80 to 9F the code page equals Unicode; the rest is searched in the table, where U+20AC
  // at index 0 gives byte 80. U+0080 is in neither and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh1252[i] == c) return 0x80 + i;
  }
  return -1;
}

}  // namespace

// Both code pages write ASCII as it is, and most texts of a document are ASCII only: they are copied whole.
bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

char32_t Utf8Decode(std::string_view text, std::size_t offset, std::size_t& length, bool* malformed) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  length = 1;
  if (malformed) *malformed = false;
  if (lead < 0x80) return lead;
  std::size_t count = 0;
  char32_t c = 0, minimum = 0;
  // C0 and C1 could only start overlong forms, and F5 to FF start nothing valid; like stray
  // continuation bytes, they leave `count` at 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, c = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, c = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, c = lead & 0x07u, minimum = 0x10000;
  }
  // The whole sequence must fit in the text before its further bytes are read.
  bool good = count != 0 && offset + count <= text.size();
  for (std::size_t i = 1; good && i < count; ++i) {
    const unsigned char next = byte(offset + i);
    good = (next & 0xC0u) == 0x80u;
    c = (c << 6) | (next & 0x3Fu);
  }
  // `minimum` turns away overlong forms: E0 80 80 gives 0, below 0x800. ED A0 80 gives D800, a
  // surrogate. A refused sequence keeps length 1, so decoding resumes at the very next byte.
  if (good && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
    length = count;
    return c;
  }
  if (malformed) *malformed = true;
  return kReplacement;
}

// Each continuation byte carries six bits and the lead byte the rest: U+20AC gives E2 82 AC.
// Surrogates are not refused here, so a caller has to replace them first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0, length = 0; i < bytes.size(); i += length) {
    length = 1;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
    // U+FFFD as a result does not prove an error, since EF BF BD is its valid form; the flag tells
    // the two apart.
    bool malformed = false;
    Utf8Decode(bytes, i, length, &malformed);
    if (malformed) return false;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char b : bytes) AppendUtf8(out, FromCp1252(static_cast<unsigned char>(b)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text, char substitute) {
  if (IsAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    bool malformed = false;
    const char32_t c = Utf8Decode(text, i, length, &malformed);
    if (malformed) {
      out += text[i];
    } else {
      const int byte = ToCp1252(c);
      out += byte < 0 ? substitute : static_cast<char>(byte);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    const char32_t c = Utf8Decode(text, i, length);
    if (c >= 0x10000) {
      // Past U+FFFF the offset from 0x10000 is split into two halves of ten bits: U+1F600 leaves
      // F600, which gives D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // The test of i + 1 guards the reads of the next unit. A pair consumes both units, hence the
    // extra step of `i` below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
  }
  return out;
}

}  // namespace tarvo::platform
