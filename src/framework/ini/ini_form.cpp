#include "framework/ini/ini_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "foundation/core/errors.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "platform/regional_formats.h"

namespace tarvo::ini {

namespace {

const platform::RegionalFormats& Formats() { return platform::UserRegionalFormats(); }

std::string Mask(DateTime value, std::string_view mask) {
  return FormatDateTimeMask(value, mask, Formats().date_separator, Formats().time_separator);
}

bool IsZeroText(std::string_view text) { return text.empty() || text == "0"; }

}  // namespace

std::string AmountText(Currency value) { return value.PlainText(Formats().decimal_separator); }

std::string FloatText(double value) { return FloatToString(value, Formats().decimal_separator); }

std::string DateText(DateTime value) { return Mask(value, Formats().short_date_format); }

std::string DateTimeText(DateTime value) {
  std::string text = Mask(value, Formats().short_date_format + " " + Formats().long_time_format);
  if (const std::optional<int> offset = value.StatedOffset()) text += FormatUtcOffset(*offset);
  return text;
}

std::string TimeText(DateTime value) { return Mask(value, Formats().long_time_format); }

namespace {

// Decimal, or hexadecimal after "0x" or "$", with an optional sign; nothing for any other text.
std::optional<std::int64_t> ParsedInt64(std::string_view text) {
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
  if (t.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, base);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> ParsedInt(std::string_view text) {
  const std::optional<std::int64_t> value = ParsedInt64(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

// Exactly `count` digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY-MM-DDThh:mm:ss", then an optional fraction of a second and an optional "Z" or offset; nothing else.
std::optional<DateTime> XmlDateTime(std::string_view t) {
  if (t.size() < 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != 't') || t[13] != ':' || t[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2);
  const auto hour = Digits(t, 11, 2), minute = Digits(t, 14, 2), second = Digits(t, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  DateTime::Parts parts{*year, *month, *day, *hour, *minute, *second, 0};
  std::string_view rest = t.substr(19);
  if (rest.starts_with('.')) {
    std::size_t n = 1;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
    if (n == 1) return std::nullopt;
    // Milliseconds: the first three digits of the fraction.
    const std::string fraction = std::string(rest.substr(1, std::min<std::size_t>(n - 1, 3))) + "00";
    parts.millisecond = std::stoi(fraction.substr(0, 3));
    rest.remove_prefix(n);
  }
  DateTime value;
  if (!DateTime::TryEncode(parts, value)) return std::nullopt;
  if (rest.empty()) return value;
  const std::optional<int> offset = StatedOffset(rest == "z" ? std::string_view("Z") : rest);
  if (!offset) return std::nullopt;
  return value.WithStatedOffset(*offset);
}

}  // namespace

int IntOf(std::string_view text, int fallback) { return ParsedInt(text).value_or(fallback); }

int IntValue(std::string_view text, int fallback) {
  if (Trim(text).empty()) return fallback;
  const std::optional<int> value = ParsedInt(text);
  if (!value) NotAnInteger(text);
  return *value;
}

std::int64_t Int64Value(std::string_view text, std::int64_t fallback) {
  if (Trim(text).empty()) return fallback;
  const std::optional<std::int64_t> value = ParsedInt64(text);
  if (!value) NotAnInteger(text);
  return *value;
}

void RefuseCode(std::string_view key, std::string_view text, const std::vector<std::string_view>& codes) {
  std::string list;
  for (const std::string_view code : codes) list += (list.empty() ? "" : ", ") + std::string(code);
  throw EConvertError("'" + std::string(text) + "' não é um valor aceito em " + std::string(key) +
                      "; valores aceitos: " + list + ".");
}

DateTime XmlOrLocalDateTimeOf(std::string_view text) {
  const std::string_view t = Trim(text);
  const bool xml = t.size() > 10 && t[4] == '-' && (t[10] == 'T' || t[10] == 't');
  if (!xml) return DateOf(text);
  const std::optional<DateTime> value = XmlDateTime(t);
  if (!value) throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
  return *value;
}

Currency AmountOf(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return Currency();
  // The last "." or "," is the decimal mark; any before it group the thousands.
  std::string plain(trimmed);
  if (const std::size_t mark = plain.find_last_of(".,"); mark != std::string::npos) {
    plain.erase(std::remove_if(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(mark),
                               [](char c) { return c == '.' || c == ','; }),
                plain.begin() + static_cast<std::ptrdiff_t>(mark));
  }
  Currency value;
  if (!Currency::TryParse(plain, value) || value > Currency::FromInt(900'000'000'000'000) ||
      value < Currency::FromInt(-900'000'000'000'000)) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

double FloatOf(std::string_view text) { return Trim(text).empty() ? 0 : StringToFloat(text); }

DateTime DateOf(std::string_view text) {
  if (IsZeroText(text)) return DateTime();
  const DateTime value = StringToDateTime(text);
  // A stated offset ("-04:00", or "Z" after the seconds) stays with its time, as the XML readers keep it.
  const std::string_view t = Trim(text);
  if (t.size() > 6 && StrIsTimeZone(t.substr(t.size() - 6))) {
    const std::string_view offset = t.substr(t.size() - 6);
    if (offset.substr(1, 2) > "14" || offset.substr(4, 2) > "59") {
      throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
    }
    return value.WithStatedOffset(-TimeZoneToBias(offset));
  }
  if (t.size() > 1 && (t.back() == 'Z' || t.back() == 'z') && t[t.size() - 2] >= '0' && t[t.size() - 2] <= '9') {
    return value.WithStatedOffset(0);
  }
  return value;
}

DateTime TimeOf(std::string_view text) {
  if (IsZeroText(text)) return DateTime();
  // A time alone, as the long time format writes it (with an AM/PM designator where the user's clock shows one).
  DateTime value;
  try {
    value = StringToDateTime(text);
  } catch (const EConvertError&) {
    value = DateTime::FromDays(1);
  }
  if (value.Days() < 0 || value.Days() >= 1) throw EConvertError("'" + std::string(text) + "' is not a valid time");
  return value;
}

bool Fits(Counter c) {
  int limit = 1;
  for (int i = 0; i < c.width; ++i) limit *= 10;
  return c.value >= 0 && c.value < limit;
}

namespace {

// While the reader looks for an item past its counter's width, names are made wide instead of refused, and the
// first such name's list is kept for the message.
struct WideProbe {
  bool on = false;
  std::string base;
  Counter counter{0};
};
thread_local WideProbe wide_probe;

[[noreturn]] void TooManyItems(std::string_view base, Counter c) {
  throw EZarqDFeException("A lista \"" + std::string(base) + "\" tem mais itens (" + std::to_string(c.value) +
                          ") do que o contador de " + std::to_string(c.width) + " dígitos numera");
}

// The names Numbered made while the reader looked for an item, each by the part before a counter and that counter:
// where the item is not there, these name the sections the list may hold further on, under each name the stop key
// was looked up in (a list read from either of two names, or at either of two widths).
struct NamePart {
  std::string prefix;
  Counter counter{0};
};
struct NamesLookedUp {
  bool on = false;
  std::vector<NamePart> parts;
};
thread_local NamesLookedUp names_looked_up;

}  // namespace

std::string Numbered(std::string_view base, std::initializer_list<Counter> counters) {
  std::string name(base);
  for (const Counter& c : counters) {
    if (!Fits(c)) {
      if (!wide_probe.on) TooManyItems(base, c);
      if (wide_probe.base.empty()) {
        wide_probe.base = base;
        wide_probe.counter = c;
      }
    }
    if (names_looked_up.on) names_looked_up.parts.push_back({name, c});
    std::string digits = std::to_string(c.value);
    if (digits.size() < static_cast<std::size_t>(c.width)) name.append(c.width - digits.size(), '0');
    name += digits;
  }
  return name;
}

void ReadNumbered(const IniFile& ini, int width, bool stop_on_empty, const std::function<std::string(int)>& stop,
                  const std::function<void(int, const std::string&)>& read) {
  int highest = -1;  // looked up at the first item that is not there
  int past = 1;      // the first counter that does not fit
  for (int w = 0; w < width; ++w) past *= 10;
  const auto look_up = [&](int i) {
    struct Recording {
      Recording() { names_looked_up = {true, {}}; }
      ~Recording() { names_looked_up.on = false; }
    } recording;
    return stop(i);
  };
  for (int i = 1; i < past; ++i) {
    const std::string value = look_up(i);
    if (stop_on_empty && value.empty()) return;
    if (value == kFim) {
      if (highest < 0) {
        highest = 0;
        for (const NamePart& part : names_looked_up.parts) {
          if (part.counter.value == i)
            highest = std::max(highest, ini.HighestNumbered(part.prefix, part.counter.width));
        }
      }
      if (i >= highest) break;
      continue;
    }
    read(i, value);
  }
  // Past the width a name is wider than the counter: the writer refuses such a list, and so does the reader.
  struct Probe {
    Probe() { wide_probe = {true, {}, {0}}; }
    ~Probe() { wide_probe.on = false; }
  } probe;
  const std::string value = stop(past);
  if (value != kFim && !(stop_on_empty && value.empty())) {
    TooManyItems(wide_probe.base, wide_probe.base.empty() ? Counter{past, width} : wide_probe.counter);
  }
}

int HighestNumberedKey(const IniFile& ini, std::string_view section, std::string_view prefix, int width) {
  int highest = 0;
  for (const IniFile::Entry& e : ini.ReadSection(section)) {
    const std::string_view key = e.key;
    if (key.size() != prefix.size() + static_cast<std::size_t>(width) ||
        !SameText(key.substr(0, prefix.size()), prefix)) {
      continue;
    }
    if (const std::optional<int> n = Digits(key, prefix.size(), static_cast<std::size_t>(width))) {
      highest = std::max(highest, *n);
    }
  }
  return highest;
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
