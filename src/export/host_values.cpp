#include "export/host_values.h"

#include <charconv>

#include "export/boundary.h"
#include "foundation/core/errors.h"
#include "foundation/values/date_text.h"
#include "platform/regional_formats.h"

namespace tarvo::exports {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

DateTime HostDateTime(std::string_view text) {
  // StringToDateTime reads the empty text and "0" as the zero date; the host's conversion refuses them.
  // It also drops a trailing offset or "Z", which the regional format has no place for: the host's clock time would
  // go out under another offset.
  const std::string_view trimmed = Trimmed(text);
  const bool offset = !trimmed.empty() && (StrIsTimeZone(trimmed.substr(trimmed.size() - 1)) ||
                                           (trimmed.size() >= 6 && StrIsTimeZone(trimmed.substr(trimmed.size() - 6))));
  if (trimmed.empty() || trimmed == "0" || offset) {
    throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
  }
  return StringToDateTime(trimmed);
}

DateTime HostDate(std::string_view text) { return HostDateTime(text).DateOnly(); }

Currency HostDecimal(std::string_view text) {
  const char separator = platform::UserRegionalFormats().decimal_separator;
  const std::string_view trimmed = Trimmed(text);
  // Sign, digits, one separator, digits, then an exponent: what the user's settings let one write.
  std::string number;
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < trimmed.size() && trimmed[at] >= '0' && trimmed[at] <= '9') number += trimmed[at++];
    return at - start;
  };
  if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) number += trimmed[at++];
  std::size_t mantissa = digits();
  if (at < trimmed.size() && trimmed[at] == separator) {
    number += '.';
    ++at;
    mantissa += digits();
  }
  bool valid = mantissa > 0;
  if (valid && at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E')) {
    number += trimmed[at++];
    if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) number += trimmed[at++];
    valid = digits() > 0;
  }
  double value = 0;
  const char* first = number.data() + (!number.empty() && number.front() == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  if (!valid || at != trimmed.size() || error != std::errc() || end != number.data() + number.size()) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return CurrencyFromDouble(value);
}

int HostInteger(std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  std::string_view digits = trimmed;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return value;
}

namespace {

// Runs `convert`, naming `argument` in the message of a text it cannot take.
template <class Convert>
auto Named(std::string_view argument, Convert&& convert) {
  try {
    return convert();
  } catch (const EConvertError& e) {
    throw EConvertError(std::string(argument) + ": " + e.what());
  }
}

}  // namespace

DateTime HostDateTime(std::string_view argument, std::string_view text) {
  return Named(argument, [&] { return HostDateTime(text); });
}

DateTime HostDate(std::string_view argument, std::string_view text) {
  return Named(argument, [&] { return HostDate(text); });
}

Currency HostDecimal(std::string_view argument, std::string_view text) {
  return Named(argument, [&] { return HostDecimal(text); });
}

int HostInteger(std::string_view argument, std::string_view text) {
  return Named(argument, [&] { return HostInteger(text); });
}

Currency HostCurrency(std::string_view argument, double value) {
  return Named(argument, [&] { return CurrencyFromDouble(value); });
}

Currency HostOptionalDecimal(std::string_view argument, std::string_view text) {
  return Trimmed(text).empty() ? Currency() : HostDecimal(argument, text);
}

int HostOptionalInteger(std::string_view argument, std::string_view text) {
  return Trimmed(text).empty() ? 0 : HostInteger(argument, text);
}

std::string ResultDateTime(DateTime value) {
  const platform::RegionalFormats& formats = platform::UserRegionalFormats();
  std::string mask = formats.short_date_format;
  if (value.ToMilliseconds() != value.DateOnly().ToMilliseconds()) mask += " " + formats.long_time_format;
  return FormatDateTimeMask(value, mask, formats.date_separator, formats.time_separator);
}

}  // namespace tarvo::exports
