/*
 * Formats a model value as the text of an XML field, according to the kind its type has in the
 * field-type table. FormatField normalises the value through AsDecimal, AsInteger or MomentOf,
 * builds the text in the caller's buffer, and reports beside it whether the field counts as empty
 * or invalid. Numbers that cannot be converted are flagged and written as zero, whereas a value of
 * the wrong type for a moment or boolean field throws EConvertError. Decimal arithmetic is done on
 * digit strings throughout.
 */
#include "foundation/xml/field_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"

namespace tarvo {
namespace {

// Empty text counts as not all digits, so callers that allow it test for emptiness themselves.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number as its exact decimal digits, so that rounding works on what was written, never on a binary fraction.
struct Decimal {
  // Kept apart from the digits, so that Round works on the magnitude and -2.5 goes to -3 just as
  // 2.5 goes to 3.
  bool negative = false;
  std::string whole = "0";  // without leading zeros, "0" at least
  std::string fraction;

  bool IsZero() const { return whole == "0" && fraction.find_first_not_of('0') == std::string::npos; }
  bool IsWhole() const { return fraction.find_first_not_of('0') == std::string::npos; }

  // Rounded to `places`, halves away from zero.
  void Round(std::size_t places) {
    if (fraction.size() <= places) {
      fraction.append(places - fraction.size(), '0');
      return;
    }
    // The first dropped digit decides alone: from 5 up the remainder is at least a half.
    const bool up = fraction[places] >= '5';
    fraction.resize(places);
    if (!up) return;
    // Whole and fraction are joined so that a carry can cross the mark. For 9.996 at two places
    // "999" becomes "000", a 1 goes in front, and "1000" is split into 10 and 00.
    std::string digits = whole + fraction;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
    // Split from the right, because the carry may have added a digit on the left.
    whole = digits.substr(0, digits.size() - places);
    fraction = digits.substr(digits.size() - places);
  }

  std::string Text(char mark) const {
    std::string out;
    // A value that has rounded to zero loses its sign: -0.004 at two places is written 0.00, not
    // -0.00.
    if (negative && !IsZero()) out += '-';
    out += whole;
    if (!fraction.empty()) {
      out += mark;
      out += fraction;
    }
    return out;
  }
};

// An optional sign, digits and at most one "." or "," with more digits.
std::optional<Decimal> ParseDecimal(std::string_view text) {
  text = Trim(text);
  Decimal number;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    number.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Grouping marks are not accepted, unlike in NormalDecimal on the reading side. "1.234,56"
  // leaves "234,56" as the fraction and is refused.
  const std::size_t mark = text.find_first_of(".,");
  std::string_view whole = text.substr(0, mark);
  const std::string_view fraction = mark == std::string_view::npos ? std::string_view{} : text.substr(mark + 1);
  // Digits on one side are enough: ".5" and "5." are numbers, "." and "-" are not.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if ((!whole.empty() && !AllDigits(whole)) || (!fraction.empty() && !AllDigits(fraction))) return std::nullopt;
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  if (!whole.empty()) number.whole = whole;
  number.fraction = fraction;
  return number;
}

// The shortest text that reads back as the same double.
std::optional<Decimal> DoubleDecimal(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char text[400];
  // Fixed notation, because ParseDecimal knows no exponent. The digits for 1.005 are "1.005",
  // which Round takes to 1.01 at two places, although the binary value lies slightly below it.
  const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
  if (result.ec != std::errc()) return std::nullopt;
  return ParseDecimal(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

std::optional<Decimal> AsDecimal(const FieldValue& value) {
  if (const auto* number = value.As<double>()) return DoubleDecimal(*number);
  // Asks for all the places a Currency has, so that no rounding happens before Round.
  if (const auto* amount = value.As<Currency>()) return ParseDecimal(amount->Text(Currency::kPlaces));
  if (const auto* integer = value.As<std::int64_t>()) return ParseDecimal(std::to_string(*integer));
  if (const auto* text = value.As<std::string_view>()) {
    if (Trim(*text).empty()) return Decimal{};
    return ParseDecimal(*text);
  }
  // Moments and booleans have no decimal form; FormatField then marks the content invalid.
  return std::nullopt;
}

// A whole number within [low, high], from any value that is one.
std::optional<std::int64_t> AsInteger(const FieldValue& value, std::int64_t low, std::int64_t high) {
  std::optional<std::int64_t> result;
  if (const auto* integer = value.As<std::int64_t>()) {
    result = *integer;
  } else if (const auto* boolean = value.As<bool>()) {
    // True counts as -1, not 1.
    result = *boolean ? -1 : 0;
  } else if (const auto* text = value.As<std::string_view>()) {
    std::string_view digits = Trim(*text);
    if (digits.empty()) return 0;
    if (digits[0] == '+') digits.remove_prefix(1);
    std::int64_t parsed = 0;
    const auto end = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (end.ec == std::errc() && end.ptr == digits.data() + digits.size() && !digits.empty()) result = parsed;
  } else if (const auto decimal = AsDecimal(value); decimal && decimal->IsWhole() && decimal->whole.size() <= 18) {
    // The limit of 18 digits keeps std::stoll from overflowing. 12.0 is accepted as 12, while 12.5
    // has no integer and gives no result.
    const std::int64_t magnitude = std::stoll(decimal->whole);
    result = decimal->negative ? -magnitude : magnitude;
  }
  // The bounds are checked once for all sources, so a value too large for a 32-bit field is
  // invalid and not cut down.
  if (result && (*result < low || *result > high)) result.reset();
  return result;
}

const DateTime& MomentOf(const FieldValue& value) {
  const auto* moment = value.As<DateTime>();
  if (moment == nullptr) throw EConvertError("Valor não é uma data ou hora: " + value.PlainText());
  return *moment;
}

// Y, M, D, h, m and s stand for the digits of their part; a run of them is zero-filled to its length.
void FormatMoment(std::string& out, std::string_view pattern, const DateTime::Parts& parts) {
  // Appends to `out`, and takes each run of one letter as a unit: month 5 under "MM" gives "05". A
  // part with more digits than its run is written in full.
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
    int part = -1;
    switch (letter) {
      case 'Y':
        part = parts.year;
        break;
      case 'M':
        part = parts.month;
        break;
      case 'D':
        part = parts.day;
        break;
      case 'h':
        part = parts.hour;
        break;
      case 'm':
        part = parts.minute;
        break;
      case 's':
        part = parts.second;
        break;
      default:
        break;
    }
    // A part still at -1 means the character is no part letter, so separators such as "-" or "T"
    // are copied.
    if (part < 0) {
      out.append(run, letter);
    } else {
      std::string digits = std::to_string(part);
      if (digits.size() < run) out.append(run - digits.size(), '0');
      out += digits;
    }
    i += run;
  }
}

void ZeroFill(std::string& text, int min_size) {
  // Lengthens but does not cut. The decimal mark counts towards the size, so "1.50" filled to 6 is
  // "001.50". A size of zero or less switches filling off, and is tested first because the cast
  // would make a negative one huge.
  if (min_size > 0 && text.size() < static_cast<std::size_t>(min_size)) {
    text.insert(0, static_cast<std::size_t>(min_size) - text.size(), '0');
  }
}

}  // namespace

std::string FieldValue::PlainText() const {
  struct Visitor {
    std::string operator()(std::string_view text) const { return std::string(text); }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      if (std::isnan(number)) return "NAN";
      if (std::isinf(number)) return number < 0 ? "-INF" : "INF";
      return FloatToString(number);
    }
    std::string operator()(Currency amount) const { return amount.PlainText(); }
    std::string operator()(DateTime moment) const {
      const DateTime::Parts parts = moment.Decode();
      std::string out;
      FormatMoment(out, "DD/MM/YYYY", parts);
      // Midnight is left out, so a moment without a time reads as a plain date.
      if (parts.hour != 0 || parts.minute != 0 || parts.second != 0) FormatMoment(out, " hh:mm:ss", parts);
      return out;
    }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  };
  return std::visit(Visitor{}, value_);
}

FieldContent FormatField(const FieldFormat& format, const FieldValue& value, std::string& buffer) {
  const FieldType& type = FieldTypeOf(format.type);
  // Needed for a reused buffer, since FormatMoment appends to what is there.
  buffer.clear();
  FieldContent content;

  // Text is viewed in place; any other value is first written to `buffer`, so the view may point
  // into it.
  auto text_of_value = [&]() -> std::string_view {
    if (const auto* text = value.As<std::string_view>()) return *text;
    buffer = value.PlainText();
    return buffer;
  };

  switch (type.kind) {
    case FieldKind::kText:
    case FieldKind::kDigits:
      content.text = Trim(text_of_value());
      content.empty = content.text.empty();
      // Empty content of a digits field is reported as both empty and invalid.
      content.invalid = type.kind == FieldKind::kDigits && !AllDigits(content.text);
      break;
    case FieldKind::kVerbatim:
      content.text = text_of_value();
      content.empty = content.text.empty();
      break;
    case FieldKind::kPaddedText: {
      const std::string_view text = Trim(text_of_value());
      content.empty = text.empty();
      // The temporary copy matters: `text` may be a view into `buffer` itself. Emptiness was
      // settled just before, since blank text may now become "000".
      buffer = std::string(text);
      ZeroFill(buffer, format.min_size);
      content.text = buffer;
      break;
    }
    case FieldKind::kInt32:
    case FieldKind::kInt64: {
      const bool wide = type.kind == FieldKind::kInt64;
      const auto number =
          AsInteger(value, wide ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int32_t>::min(),
                    wide ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max());
      content.invalid = !number;
      buffer = std::to_string(number.value_or(0));
      // Zero counts as empty in optional fields alone; a required field writes its zero. An
      // invalid number also arrives here as zero.
      content.empty = number.value_or(0) == 0 && format.optional;
      ZeroFill(buffer, format.min_size);
      content.text = buffer;
      break;
    }
    case FieldKind::kDecimal: {
      std::optional<Decimal> number = AsDecimal(value);
      content.invalid = !number;
      if (!number) {
        buffer = std::string("0") + format.decimal_mark + "00";
        content.empty = format.optional;
      } else {
        // With suppression 12.00 is written "12", but 12.5 in a two-place type still becomes
        // "12.50".
        number->Round(format.suppress_decimals && number->IsWhole() ? 0 : static_cast<std::size_t>(type.decimals));
        // Decided on what is written: a value that rounds to zero is a zero, which an optional field leaves out.
        content.empty = number->IsZero() && format.optional;
        buffer = number->Text(format.decimal_mark);
      }
      // Filling has to precede the assignment to `content.text`, which would otherwise be set
      // without the zeros.
      ZeroFill(buffer, format.min_size);
      content.text = buffer;
      break;
    }
    case FieldKind::kMoment: {
      const DateTime::Parts parts = MomentOf(value).Decode();
      const bool has_date = type.pattern.find('Y') != std::string_view::npos;
      // Types with a year are empty on 30 December 1899, whatever the time. Time-only types are
      // empty at midnight. Unlike for numbers, this does not depend on `format.optional`.
      content.empty = has_date ? parts.year == 1899 && parts.month == 12 && parts.day == 30
                               : parts.hour == 0 && parts.minute == 0 && parts.second == 0;
      FormatMoment(buffer, type.pattern, parts);
      content.text = buffer;
      break;
    }
    case FieldKind::kBoolean: {
      // Only a real boolean is taken; numbers and text such as "1" or "true" throw.
      const auto* flag = value.As<bool>();
      if (flag == nullptr) throw EConvertError("Valor não é lógico: " + value.PlainText());
      content.text = *flag ? "true" : "false";
      break;
    }
  }
  return content;
}

}  // namespace tarvo
