/*
 * Converts the raw content of an XML field into a ReadValue, and a ReadValue into the type a model
 * wants. ReadField trims the content, offers it to the process-wide hook, and otherwise picks a
 * reader by the kind in the field-type table. The two stages treat bad input differently: the
 * number readers here fall back to zero, while unreadable dates and the later As... conversions
 * throw EConvertError through Unconvertible. Decimals are held as Currency where they fit, so that
 * amounts stay exact, and as double otherwise.
 */
#include "foundation/xml/field_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/text/xml_filter.h"
#include "foundation/values/date_text.h"

namespace tarvo {
namespace {

// AsDouble ends with this call and has no return after it, which relies on [[noreturn]].
[[noreturn]] void Unconvertible(std::string_view what, std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' não é " + std::string(what) + " válido");
}

// A number written with "." or "," marks: the last of them is the decimal mark, any earlier one groups thousands.
std::optional<std::string> NormalDecimal(std::string_view text) {
  // "1.234,56" becomes "1234.56", and a lone mark is always decimal, so "1,234" becomes "1.234".
  // Other characters pass through unchecked, and it is the caller's parse that rejects them.
  text = Trim(text);
  const std::size_t mark = text.find_last_of(".,");
  std::string normal;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.' || text[i] == ',') {
      if (i == mark) normal += '.';
      continue;
    }
    normal += text[i];
  }
  if (normal.empty()) return std::nullopt;
  return normal;
}

// Expects "." as the sole mark, as NormalDecimal leaves it. `places` chooses between the exact and
// the binary route but does not round: a text with more decimals than Currency holds becomes a
// double with all of them.
ReadValue DecimalValue(std::string_view normal, int places) {
  Currency amount;
  const std::size_t mark = normal.find('.');
  const std::size_t decimals = mark == std::string_view::npos ? 0 : normal.size() - mark - 1;
  // Exact when it fits: money must not pass through a binary fraction.
  if (places <= Currency::kPlaces && decimals <= static_cast<std::size_t>(Currency::kPlaces) && normal.size() <= 19 &&
      Currency::TryParse(normal, amount)) {
    return ReadValue(amount);
  }
  // std::from_chars does not accept a leading "+".
  if (!normal.empty() && normal[0] == '+') normal.remove_prefix(1);
  double number = 0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), number);
  // The whole text has to be consumed, so "12kg" reads as zero instead of 12. The finite check is
  // needed because std::from_chars also accepts "inf" and "nan".
  if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() || !std::isfinite(number)) {
    return ReadValue(0.0);
  }
  return ReadValue(number);
}

ReadValue ReadDecimal(std::string_view content, int places, bool implied_decimals) {
  if (implied_decimals) {
    std::string digits(Trim(content));
    const bool negative = !digits.empty() && digits[0] == '-';
    // The sign comes off first so that the padding zeros land between it and the digits. With two
    // places "1234" becomes "12.34", and "-5" becomes "-.05".
    if (negative) digits.erase(0, 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return ReadValue(0.0);
    if (digits.size() < static_cast<std::size_t>(places)) digits.insert(0, places - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    if (negative) digits.insert(0, "-");
    return DecimalValue(digits, places);
  }
  const auto normal = NormalDecimal(content);
  return normal ? DecimalValue(*normal, places) : ReadValue(0.0);
}

// Reads a part of a moment at the places of its letter in `pattern`. A part that runs past the text is missing.
int MomentPart(std::string_view text, std::string_view pattern, char letter, bool& missing) {
  // `letter` must occur in `pattern`, which ReadMoment checks beforehand. Letter case matters: "M"
  // is the month and "m" the minute.
  const std::size_t start = pattern.find(letter);
  const std::size_t end = pattern.find_last_of(letter) + 1;
  missing = start >= text.size();
  // The start is clamped because substr throws when it lies beyond the end. A part that is not
  // there then yields no digits and the result -1.
  const std::string_view digits = text.substr(std::min(start, text.size()), end - start);
  int value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return -1;
  return value;
}

// Cuts the text by position: the characters between the parts are counted but not compared with
// the pattern. Empty text gives a default DateTime, while any unreadable part other than the
// seconds throws.
DateTime ReadMoment(const FieldType& type, std::string_view text) {
  if (text.empty()) return {};
  std::string_view pattern = type.pattern;
  const bool iso = type.type == tcDatHor && text.find('/') == std::string_view::npos;
  if (type.type == tcDatHor && !iso) {
    // A slash marks a day-first date-time, whose separator is optional: "31/12/2024 10:20:30" and
    // "31/12/202410:20:30" both read. A date alone throws here, since its hour is missing.
    pattern = text.size() > 10 && (text[10] == 'T' || text[10] == ' ') ? "DD/MM/YYYYThh:mm:ss" : "DD/MM/YYYYhh:mm:ss";
  }
  DateTime::Parts parts;
  // A time-only pattern leaves this date in place. It is the same day that FormatField takes for
  // "no date", so the two must agree.
  parts.year = 1899;
  parts.month = 12;
  parts.day = 30;
  const std::pair<char, int*> fields[] = {{'Y', &parts.year}, {'M', &parts.month},  {'D', &parts.day},
                                          {'h', &parts.hour}, {'m', &parts.minute}, {'s', &parts.second}};
  for (const auto& [letter, part] : fields) {
    if (pattern.find(letter) == std::string_view::npos) continue;
    bool missing = false;
    const int value = MomentPart(text, pattern, letter, missing);
    if (value < 0) {
      // A date-time may come without its seconds.
      if (letter == 's') {
        *part = 0;
        continue;
      }
      Unconvertible("uma data ou hora", text);
    }
    *part = value;
  }
  DateTime moment;
  if (!DateTime::TryEncode(parts, moment)) Unconvertible("uma data ou hora", text);
  // The offset a document states is kept with its time, so that writing it again says the same moment.
  if (iso && text.size() > pattern.size()) {
    // For "2024-05-01T10:20:30-03:00" the pattern covers 19 characters and "-03:00" is handed on.
    if (const std::optional<int> offset = StatedOffset(text.substr(pattern.size()))) {
      return moment.WithStatedOffset(*offset);
    }
  }
  return moment;
}

template <class Integer>
Integer ReadInteger(std::string_view content) {
  const std::string digits = OnlyNumber(content);
  Integer value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Empty and overflowing digits both give zero: 3000000000 read as a 32-bit integer is 0.
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

std::string ReadValue::AsText() const {
  struct Visitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      char text[64];
      // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0.3". The general format
      // turns to an exponent for large numbers: 1e15 gives "1e+15".
      const auto result = std::to_chars(std::begin(text), std::end(text), number, std::chars_format::general, 15);
      return std::string(text, result.ptr);
    }
    std::string operator()(Currency amount) const { return amount.PlainText(); }
    // A moment becomes its day count as a number, not a formatted date.
    std::string operator()(DateTime moment) const { return ReadValue(moment.Days()).AsText(); }
  };
  return std::visit(Visitor{}, value_);
}

std::int64_t ReadValue::AsInt64() const {
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return *number;
  if (const auto* text = std::get_if<std::string>(&value_)) {
    const std::string_view digits = Trim(*text);
    if (digits.empty()) return 0;
    std::int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Stricter than ReadInteger: text such as "12,0" or "+5" throws instead of being reduced to
    // its digits.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) Unconvertible("um inteiro", digits);
    return value;
  }
  const double number = AsDouble();
  // Written as a negation so that NaN fails too. The bound lies just below 2^63, about 9.22e18,
  // which keeps llround within range; it rounds halves away from zero, so 2.5 gives 3.
  if (!(std::fabs(number) < 9.2e18)) Unconvertible("um inteiro", AsText());
  return std::llround(number);
}

int ReadValue::AsInt() const {
  const std::int64_t number = AsInt64();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    Unconvertible("um inteiro", AsText());
  }
  return static_cast<int>(number);
}

double ReadValue::AsDouble() const {
  if (const auto* number = std::get_if<double>(&value_)) return *number;
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*number);
  if (const auto* amount = std::get_if<Currency>(&value_)) return amount->ToDouble();
  if (const auto* moment = std::get_if<DateTime>(&value_)) return moment->Days();
  const std::string& text = std::get<std::string>(value_);
  if (Trim(text).empty()) return 0;
  const auto normal = NormalDecimal(text);
  double number = 0;
  if (normal) {
    const auto result = std::from_chars(normal->data(), normal->data() + normal->size(), number);
    if (result.ec == std::errc() && result.ptr == normal->data() + normal->size()) return number;
  }
  Unconvertible("um número", text);
}

Currency ReadValue::AsCurrency() const {
  if (const auto* amount = std::get_if<Currency>(&value_)) return *amount;
  // Integers and text are converted directly, not through AsDouble, which would lose digits of
  // integers beyond 2^53.
  if (const auto* number = std::get_if<std::int64_t>(&value_)) {
    // Whole units are scaled by 10,000, which must stay within the 64-bit range.
    if (*number > std::numeric_limits<std::int64_t>::max() / Currency::kScale ||
        *number < std::numeric_limits<std::int64_t>::min() / Currency::kScale) {
      Unconvertible("um número", AsText());
    }
    return Currency::FromInt(*number);
  }
  if (const auto* text = std::get_if<std::string>(&value_)) {
    Currency amount;
    if (Trim(*text).empty()) return amount;
    const auto normal = NormalDecimal(*text);
    if (normal && Currency::TryParse(*normal, amount)) return amount;
    Unconvertible("um número", *text);
  }
  return Currency::FromDouble(AsDouble());
}

DateTime ReadValue::AsDateTime() const {
  if (const auto* moment = std::get_if<DateTime>(&value_)) return *moment;
  if (const auto* text = std::get_if<std::string>(&value_); text != nullptr && Trim(*text).empty()) return {};
  // Text is not parsed as a date here, so even "2024-05-01" throws. Dates have to be read by
  // ReadField with a moment type; plain numbers are taken as day counts.
  if (std::holds_alternative<std::string>(value_)) Unconvertible("uma data ou hora", AsText());
  return DateTime::FromDays(AsDouble());
}

FieldReadHook& OnLeitorLerValorCampo() {
  static FieldReadHook hook;
  return hook;
}

ReadValue ReadField(TkfnTipoCampo type, std::string_view tag, std::string_view content, bool implied_decimals) {
  content = Trim(content);
  // Runs before the table is consulted, so a hook can also supply values for types marked
  // unreadable. Unless it sets `processed`, whatever it put in `result` is dropped.
  if (const FieldReadHook& hook = OnLeitorLerValorCampo()) {
    bool processed = false;
    ReadValue result;
    hook(type, tag, content, processed, result);
    if (processed) return result;
  }
  const FieldType& row = FieldTypeOf(type);
  if (!row.readable) throw Exception("Tag <" + std::string(tag) + "> com conteúdo inválido. " + std::string(content));
  switch (row.kind) {
    case FieldKind::kText:
      return ReadValue(ReverterFiltroTextoXML(content));
    case FieldKind::kDigits:
      // Handed over as written, neither unescaped nor checked for digits.
      return ReadValue(std::string(content));
    case FieldKind::kInt32:
      // Widened explicitly, since a 32-bit integer would convert equally well to the std::int64_t
      // and the double constructor.
      return ReadValue(std::int64_t{ReadInteger<std::int32_t>(content)});
    case FieldKind::kInt64:
      return ReadValue(ReadInteger<std::int64_t>(content));
    case FieldKind::kDecimal:
      return ReadDecimal(content, row.decimals, implied_decimals);
    case FieldKind::kMoment:
      return ReadValue(ReadMoment(row, content));
    // The kinds that land here have `readable` off in the table and are refused above. This
    // catches a row made readable without a case of its own.
    default:
      throw Exception("Tag <" + std::string(tag) + "> com conteúdo inválido. " + std::string(content));
  }
}

}  // namespace tarvo
