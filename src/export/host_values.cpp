#include "export/host_values.h"

#include <charconv>

#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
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
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty() || trimmed == "0") {
    throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
  }
  return StringToDateTime(trimmed);
}

DateTime HostDate(std::string_view text) { return HostDateTime(text).DateOnly(); }

double HostFloat(std::string_view text) { return StringToFloat(text); }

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

std::string ResultDateTime(DateTime value) {
  const platform::RegionalFormats& formats = platform::UserRegionalFormats();
  std::string mask = formats.short_date_format;
  if (value.ToMilliseconds() != value.DateOnly().ToMilliseconds()) mask += " " + formats.long_time_format;
  return FormatDateTimeMask(value, mask, formats.date_separator, formats.time_separator);
}

}  // namespace tarvo::exports
