/*
 * Converts between numbers and text, and between bytes and hexadecimal. Masked output first turns
 * a double or Currency into a Decimal of digit strings; ApplyMask then rounds and lays out those
 * digits, so no further binary error enters. Reading goes the other way: the text is brought to a
 * plain form with one point and handed to ParseNumber, and a failure becomes EConvertError through
 * NotANumber. The functions share no changing state.
 */
#include "foundation/text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

// A number as decimal digits: sign, integer digits (no leading zeros) and fraction digits.
struct Decimal {
  bool negative = false;
  std::string units;
  std::string fraction;
};

// Keeps 15 significant digits, which hides binary noise: 1.005 is stored slightly lower but
// becomes 1.00500000000000 and so rounds to 1.01.
Decimal FromDouble(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0) return d;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  // Drops the point after the first digit: 1234.5 is written as 1.23450000000000e+03 and gives
  // 123450000000000 with exponent 3, hence units 1234.
  std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // The first digit stands at 10^exponent.
  if (exponent >= 0) {
    // Large values have more places than digits: 1e20 needs 21, so six zeros follow the 15.
    if (static_cast<std::size_t>(exponent) + 1 > digits.size()) digits.append(exponent + 1 - digits.size(), '0');
    d.units = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    d.fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    // For 0.05 the exponent is -2, so one zero goes before the digits.
    d.fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  while (!d.units.empty() && d.units.front() == '0') d.units.erase(0, 1);
  return d;
}

// Reads the value's own decimal text and not a double, so no binary rounding comes in. The text
// must contain a point.
Decimal FromCurrency(Currency value) {
  const std::string text = value.Text(Currency::kPlaces);
  Decimal d;
  d.negative = text[0] == '-';
  const std::size_t start = d.negative ? 1 : 0, mark = text.find('.');
  d.units = text.substr(start, mark - start);
  d.fraction = text.substr(mark + 1);
  // Zero units are held as an empty string, as Decimal requires.
  if (d.units == "0") d.units.clear();
  return d;
}

// Half away from zero to `places` fraction digits.
void RoundTo(Decimal& d, std::size_t places) {
  if (d.fraction.size() <= places) {
    d.fraction.append(places - d.fraction.size(), '0');
    return;
  }
  // The first dropped digit alone decides, since a half is rounded away from zero whatever follows
  // it.
  const bool up = d.fraction[places] >= '5';
  d.fraction.resize(places);
  if (!up) return;
  // Units and fraction are joined so that a carry can cross the point: 9.996 to two places gives
  // "999", then "000", then "1000", which splits into 10 and 00.
  std::string all = d.units + d.fraction;
  std::size_t i = all.size();
  while (i > 0 && all[i - 1] == '9') all[--i] = '0';
  if (i == 0) {
    // All digits were nines, or there were none: 0.5 to no places has an empty text here and
    // becomes 1.
    all.insert(all.begin(), '1');
  } else {
    ++all[i - 1];
  }
  d.units = all.substr(0, all.size() - places);
  d.fraction = all.substr(all.size() - places);
}

// Text before the first and after the last of the characters 0 # . , is copied as it stands; what
// lies between is the layout. 1234.5 with ",0.00" and Brazilian marks gives "1.234,50".
std::string ApplyMask(Decimal d, std::string_view mask, char decimal_mark, char grouping_mark) {
  if (mask.empty()) mask = ",0.00";
  // Only the first section of a mask is used, for negative numbers and zero too.
  if (const std::size_t section = mask.find(';'); section != std::string_view::npos) mask = mask.substr(0, section);
  const std::size_t first = mask.find_first_of("0#.,"), last = mask.find_last_of("0#.,");
  const std::string_view prefix = first == std::string_view::npos ? mask : mask.substr(0, first);
  const std::string_view suffix = last == std::string_view::npos ? std::string_view() : mask.substr(last + 1);
  const std::string_view body =
      first == std::string_view::npos ? std::string_view() : mask.substr(first, last - first + 1);
  const std::size_t point = body.find('.');
  const std::string_view integer_mask = body.substr(0, point);
  const std::string_view fraction_mask = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  std::size_t min_units = 0, max_fraction = 0, min_fraction = 0;
  for (const char c : integer_mask) min_units += c == '0';
  for (std::size_t i = 0; i < fraction_mask.size(); ++i) {
    if (fraction_mask[i] == '0' || fraction_mask[i] == '#') ++max_fraction;
    // Digits are required up to the last '0' of the mask: "0.0#" asks for at least one fraction
    // digit and allows two.
    if (fraction_mask[i] == '0') min_fraction = max_fraction;
  }
  // One comma anywhere before the point turns on grouping by threes; its place does not matter.
  const bool grouping = body.substr(0, point).find(',') != std::string_view::npos;

  RoundTo(d, max_fraction);
  while (d.fraction.size() > min_fraction && d.fraction.back() == '0') d.fraction.pop_back();
  while (!d.units.empty() && d.units.front() == '0') d.units.erase(0, 1);
  std::string units = d.units;
  // With no '0' before the point the units may stay empty: 0.5 under "#.##" gives ",5" with a
  // comma as decimal mark.
  if (units.size() < min_units) units.insert(0, min_units - units.size(), '0');
  if (grouping && grouping_mark != '\0') {
    // Runs from the right, so an insertion does not move the places still to come: 1234567 gets
    // its marks before 567, then before 234.
    for (std::size_t at = units.size(); at > 3; at -= 3) units.insert(at - 3, 1, grouping_mark);
  }
  // Tested after rounding, so -0.001 with two places prints as "0,00" without a minus.
  const bool zero = d.units.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
  std::string out = d.negative && !zero ? "-" : "";
  out += prefix;
  out += units;
  if (!d.fraction.empty()) out += decimal_mark + d.fraction;
  out += suffix;
  return out;
}

// The platform's own conversion: a plain decimal number with "." and an optional exponent, nothing else.
bool ParseNumber(std::string_view text, double& value) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // std::from_chars would also read "inf" and "nan"; the character check shuts them out.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must have been consumed, so "1-2" fails, and so does a value out of range for a
  // double.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

[[noreturn]] void NotANumber(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace

double StringToFloat(std::string_view NumString) {
  std::string text(Trim(NumString));
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  // Only the last mark stays, as the decimal point: "1.234.567,89" becomes 1234567.89. A single
  // mark is always decimal, so "1.234" is 1.234 and not 1234.
  for (std::size_t at = text.find('.'); at != text.rfind('.'); at = text.find('.')) text.erase(at, 1);
  double value = 0;
  if (!ParseNumber(text, value)) NotANumber(NumString);
  return value;
}

double StringToFloatDef(std::string_view NumString, double DefaultValue) {
  if (NumString.empty()) return DefaultValue;
  try {
    return StringToFloat(NumString);
  } catch (const std::exception&) {
    return DefaultValue;
  }
}

// Reads a number whose point is implied: "12345" with 2 digits is 123.45, and "5" is filled to
// "05" and gives 0.05. A negative digit count is taken as 0.
double StringDecimalToFloat(std::string_view AValue, int DecimalDigits) {
  std::string text(AValue);
  const auto places = static_cast<std::size_t>(std::max(0, DecimalDigits));
  if (text.size() < places) text.insert(0, places - text.size(), '0');
  text.insert(text.size() - places, 1, '.');
  double value = 0;
  if (!ParseNumber(text, value)) NotANumber(AValue);
  return value;
}

std::string FloatToString(double AValue, char SeparadorDecimal, std::string_view AFormat) {
  // The null grouping mark turns grouping off, even for a mask with a comma.
  if (!AFormat.empty()) return ApplyMask(FromDouble(AValue), AFormat, SeparadorDecimal, '\0');
  if (std::isnan(AValue)) return "NAN";
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : "INF";
  // Also catches negative zero, which prints without a sign.
  if (AValue == 0) return "0";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(AValue), std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  std::string out = AValue < 0 ? "-" : "";
  // Plain notation covers exponents -5 to 14: 0.00001 is written out, while 0.000001 becomes
  // "1E-6" and 1e15 becomes "1E15".
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += SeparadorDecimal + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    const auto units = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= units) {
      // The trailing zeros cut above are needed again before the point: 100 has the single digit 1
      // and gets two zeros.
      out += digits + std::string(units - digits.size(), '0');
    } else {
      out += digits.substr(0, units) + SeparadorDecimal + digits.substr(units);
    }
  } else {
    out += std::string("0") + SeparadorDecimal + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

// Two digits with the separator give ",0.00". Below one digit the result is "0" and the separator
// flag has no effect.
std::string FloatMask(int DecimalDigits, bool UseThousandSeparator) {
  if (DecimalDigits < 1) return "0";
  return std::string(UseThousandSeparator ? "," : "") + "0." +
         std::string(static_cast<std::size_t>(DecimalDigits), '0');
}

std::string_view FormatMaskText(TFormatMask mask) {
  // Indexed by the enum value, so the order must match TFormatMask. The first six give the same
  // output in ApplyMask, which ignores extra '#' before the point. The last one adds a percent
  // sign without multiplying the value.
  static constexpr std::string_view kMasks[] = {"#,##0.00",
                                                "#,###,##0.00",
                                                "###,###,##0.00",
                                                "#,###,###,##0.00",
                                                "#,###,###,###,##0.00",
                                                "###,###,###,###,##0.00",
                                                ",0.000",
                                                ",0.0000",
                                                "#00%"};
  return kMasks[mask];
}

std::string FormatFloatBr(double AValue, std::string_view AFormat) {
  return ApplyMask(FromDouble(AValue), AFormat, ',', '.');
}

std::string FormatFloatBr(TFormatMask AFormat, double AValue) { return FormatFloatBr(AValue, FormatMaskText(AFormat)); }

std::string FormatFloatBr(Currency AValue, std::string_view AFormat) {
  return ApplyMask(FromCurrency(AValue), AFormat, ',', '.');
}

std::string FormatFloatBr(TFormatMask AFormat, Currency AValue) {
  return FormatFloatBr(AValue, FormatMaskText(AFormat));
}

// A negative ADigit counts fraction places, a positive one powers of ten: 1.236 with -2 gives
// 1.24, and 1250 with 2 gives 1300. Halves go away from zero.
double SimpleRoundToEX(double AValue, int ADigit) {
  // Scaling by an exact power of ten, rather than dividing by an inexact one, keeps SSE results stable.
  const double power = std::pow(10.0, std::abs(ADigit));
  const double half = AValue >= 0 ? 0.5 : -0.5;
  if (ADigit < 0) return std::trunc(AValue * power + half) / power;
  return std::trunc(AValue / power + half) * power;
}

// Rounding to nine places first absorbs binary noise: 0.29 * 100 is 28.999999999999996 and still
// gives 29. The result must fit in 64 bits, as the conversion is undefined beyond that.
std::int64_t TruncFix(double X) { return static_cast<std::int64_t>(std::trunc(SimpleRoundToEX(X, -9))); }

std::string HexToAscii(std::string_view HexStr) {
  const std::string_view text = Trim(HexStr);
  std::string out;
  out.reserve(text.size() / 2);
  // Takes whole pairs only; a single digit left at the end is ignored, so "414" gives "A".
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = AsciiHexValue(text[i]), low = AsciiHexValue(text[i + 1]);
    if (high < 0 || low < 0) {
      throw EConvertError("'" + std::string(text.substr(i, 2)) + "' is not a valid hexadecimal value");
    }
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

bool TryHexToAscii(std::string_view HexStr, std::string& Value) {
  try {
    // Value is assigned only after the conversion succeeded, so a failure leaves the caller's text
    // as it was.
    Value = HexToAscii(HexStr);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string HexToAsciiDef(std::string_view HexStr, std::string_view Default) {
  std::string value;
  return TryHexToAscii(HexStr, value) ? value : std::string(Default);
}

std::string AsciiToHex(std::string_view ABinaryString) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(ABinaryString.size() * 2);
  for (const char c : ABinaryString) {
    // Without the unsigned type a high byte could be negative and the shift would index outside
    // the digits.
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

// Converts the text to code page 1252, then turns escapes such as "\x41" into the byte they name,
// here "A".
std::string StringToBinaryString(std::string_view AString) {
  std::string result = Utf8ToCp1252(AString);
  for (std::size_t at = result.find("\\x"); at != std::string::npos;) {
    const std::string hex = result.substr(at + 2, 2);
    if (hex.size() == 2 && CharIsHexa(hex[0]) && CharIsHexa(hex[1])) {
      const char byte = static_cast<char>(AsciiHexValue(hex[0]) * 16 + AsciiHexValue(hex[1]));
      result = FastStringReplace(result, "\\x" + hex, std::string(1, byte));
      // Searching on behind the new byte keeps a decoded backslash from being taken as the start
      // of another escape.
      at = result.find("\\x", at + 1);
    } else {
      // An escape without two hexadecimal digits stays in the text; a start beyond the end finds
      // nothing and ends the loop.
      at = result.find("\\x", at + 4);
    }
  }
  return result;
}

}  // namespace tarvo
