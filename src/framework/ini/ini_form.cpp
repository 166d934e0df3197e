#include "framework/ini/ini_form.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
#include "foundation/values/date_text.h"
#include "platform/regional_formats.h"

namespace tarvo::ini {

namespace {

const platform::RegionalFormats& Formats() { return platform::UserRegionalFormats(); }

std::string Mask(DateTime value, std::string_view mask) {
  return FormatDateTimeMask(value, mask, Formats().date_separator, Formats().time_separator);
}

bool IsZeroText(std::string_view text) { return text.empty() || text == "0"; }

// Digits separated by the time separator or ":", hours, minutes and optional seconds.
bool ParseTime(std::string_view text, int& h, int& n, int& s) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t pos = 0;
  while (pos <= text.size() && count < 3) {
    std::size_t end = pos;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos || end - pos > 2) return false;
    std::from_chars(text.data() + pos, text.data() + end, parts[count++]);
    if (end == text.size()) break;
    if (text[end] != ':' && text[end] != Formats().time_separator) return false;
    pos = end + 1;
    if (pos == text.size()) return false;
  }
  if (count < 2 || pos > text.size()) return false;
  h = parts[0];
  n = parts[1];
  s = parts[2];
  return h < 24 && n < 60 && s < 60;
}

}  // namespace

std::string AmountText(Currency value) { return value.PlainText(Formats().decimal_separator); }

std::string FloatText(double value) { return FloatToString(value, Formats().decimal_separator); }

std::string DateText(DateTime value) { return Mask(value, Formats().short_date_format); }

std::string DateTimeText(DateTime value) {
  return Mask(value, Formats().short_date_format + " " + Formats().long_time_format);
}

std::string TimeText(DateTime value) { return Mask(value, Formats().long_time_format); }

int IntOf(std::string_view text, int fallback) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  } else if (!t.empty() && t.front() == '$') {
    base = 16;
    t.remove_prefix(1);
  }
  if (t.empty()) return fallback;
  long long value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, base);
  if (ec != std::errc() || end != t.data() + t.size()) return fallback;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return fallback;
  return static_cast<int>(value);
}

Currency AmountOf(std::string_view text) {
  const double value = StringToFloatDef(text, 0);
  if (!std::isfinite(value) || std::fabs(value) > 9e14) return Currency();
  return Currency::FromDouble(value);
}

double FloatOf(std::string_view text) { return StringToFloatDef(text, 0); }

DateTime DateOf(std::string_view text) {
  if (IsZeroText(text)) return DateTime();
  return StringToDateTime(text);
}

DateTime TimeOf(std::string_view text) {
  if (IsZeroText(text)) return DateTime();
  int h = 0, n = 0, s = 0;
  if (!ParseTime(text, h, n, s)) throw EConvertError("'" + std::string(text) + "' is not a valid time");
  return DateTime::FromMilliseconds((static_cast<std::int64_t>(h) * 3600 + n * 60 + s) * 1000);
}

bool Fits(Counter c) {
  int limit = 1;
  for (int i = 0; i < c.width; ++i) limit *= 10;
  return c.value >= 0 && c.value < limit;
}

std::string Numbered(std::string_view base, std::initializer_list<Counter> counters) {
  std::string name(base);
  for (const Counter& c : counters) {
    if (!Fits(c)) {
      throw EZarqDFeException("A lista \"" + std::string(base) + "\" tem mais itens (" + std::to_string(c.value) +
                              ") do que o contador de " + std::to_string(c.width) + " dígitos numera");
    }
    std::string digits = std::to_string(c.value);
    name.append(static_cast<std::size_t>(c.width) - digits.size(), '0');
    name += digits;
  }
  return name;
}

void ReadNumbered(int width, bool stop_on_empty, const std::function<std::string(int)>& stop,
                  const std::function<void(int, const std::string&)>& read) {
  for (int i = 1; Fits({i, width}); ++i) {
    const std::string value = stop(i);
    if (value == kFim || (stop_on_empty && value.empty())) return;
    read(i, value);
  }
}

std::string CompactText(const IniFile& ini) {
  const std::string text = ini.Text();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 4, "\r\n\r\n") == 0) {
      out += "\r\n";
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

const Fields<TinfRespTec>& RespTecFields() {
  using G = TinfRespTec;
  static const Fields<G> f{Text("CNPJ", &G::CNPJ), Text("xContato", &G::xContato), Text("email", &G::email),
                           Text("fone", &G::fone)};
  return f;
}

}  // namespace tarvo::ini
