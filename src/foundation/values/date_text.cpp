/*
 * Turns date-times into text and text into date-times, and reads UTC offsets. The public
 * formatters end in the recursive Format, which walks a mask over the parts that DateTime::Decode
 * gives. StringToDateTime drops a trailing offset, splits the text at the first blank, orders the
 * date parts by the mask and leaves the time to ParseTime. The offset functions build on the shape
 * check in StrIsTimeZone. Names, separators and default masks are read from the user's regional
 * formats on each call, so the same text can read differently under other settings.
 */
#include "foundation/values/date_text.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"
#include "platform/clock.h"
#include "platform/regional_formats.h"

namespace tarvo {
namespace {

// The width is a minimum, so digits are not cut off: Number(5, 2) gives "05" and Number(2024, 1)
// gives "2024".
std::string Number(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// Only ASCII capitals change, so the bytes of accented letters in a mask pass through as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The length of the run of `c` (any case) starting at `i`.
std::size_t Run(std::string_view mask, std::size_t i) {
  // With `i` inside the mask the result is at least 1, which is what lets Format move forward
  // after each run.
  std::size_t n = 0;
  while (i + n < mask.size() && Lower(mask[i + n]) == Lower(mask[i])) ++n;
  return n;
}

bool StartsWithText(std::string_view text, std::size_t at, std::string_view prefix) {
  return SameText(text.substr(at, prefix.size()), prefix);
}

// `depth` is 0 for the caller's mask and 1 for a regional format inserted into it. At depth 1 the
// codes that insert regional formats write nothing, so a regional format that holds such a code
// cannot recurse without end.
void Format(std::string& out, const DateTime::Parts& p, std::string_view mask, char ds, char ts, int depth) {
  const platform::RegionalFormats& regional = platform::UserRegionalFormats();
  // Settled before any output, because the hour normally comes before its designator: "h:nn am/pm"
  // at 15:05 gives "3:05 pm". An inserted regional format decides this again from its own text.
  const bool twelve = mask.find("am/pm") != std::string_view::npos || mask.find("AM/PM") != std::string_view::npos ||
                      mask.find("a/p") != std::string_view::npos || mask.find("A/P") != std::string_view::npos ||
                      SameText(mask, "ampm");
  // Makes a following "m" or "mm" mean minutes. Separators and quoted text leave it set, while a
  // day, month, minute or second run clears it: in "hh:mm dd/mm" the first "mm" is the minutes and
  // the second the month.
  bool after_hour = false;
  for (std::size_t i = 0; i < mask.size();) {
    const char c = Lower(mask[i]);
    // The text runs to the next quote of the same kind, so one kind can enclose the other. Without
    // a closing quote the rest of the mask is literal.
    if (mask[i] == '"' || mask[i] == '\'') {
      const std::size_t end = mask.find(mask[i], i + 1);
      out.append(mask.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? mask.size() : end + 1;
      continue;
    }
    // The designators are tested before the single letters. Otherwise the "a" would be copied as
    // it stands and the "m" after it read as a month.
    if (StartsWithText(mask, i, "am/pm")) {
      if (mask[i] == 'A') {
        out += p.hour < 12 ? "AM" : "PM";
      } else {
        out += p.hour < 12 ? "am" : "pm";
      }
      i += 5;
      continue;
    }
    if (StartsWithText(mask, i, "a/p")) {
      out += mask[i] == 'A' ? (p.hour < 12 ? 'A' : 'P') : (p.hour < 12 ? 'a' : 'p');
      i += 3;
      continue;
    }
    if (StartsWithText(mask, i, "ampm")) {
      out += p.hour < 12 ? regional.time_am_string : regional.time_pm_string;
      i += 4;
      continue;
    }
    const std::size_t n = Run(mask, i);
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    switch (c) {
      case 'd':
        if (n == 1 || n == 2) out += Number(p.day, static_cast<int>(n));
        if (n == 3 || n == 4) {
          // DayOfWeek gives Monday 1 to Sunday 7. The remainder turns Sunday into 0, where the
          // name tables start, and leaves the other days alone.
          const int weekday = DateTime::Encode(p.year, p.month, p.day).DayOfWeek() % 7;  // Sunday 0
          out += n == 3 ? regional.short_day_names[weekday] : regional.long_day_names[weekday];
        }
        if (n == 5 && depth == 0) Format(out, p, regional.short_date_format, ds, ts, 1);
        if (n >= 6 && depth == 0) Format(out, p, regional.long_date_format, ds, ts, 1);
        i += n;
        after_hour = false;
        continue;
      case 'm':
        // Three or more letters name the month even right after an hour.
        if (after_hour && n <= 2) {
          out += Number(p.minute, static_cast<int>(n));
        } else if (n <= 2) {
          out += Number(p.month, static_cast<int>(n));
        } else {
          out += n == 3 ? regional.short_month_names[p.month - 1] : regional.long_month_names[p.month - 1];
        }
        i += n;
        after_hour = false;
        continue;
      case 'y':
        // One or two letters give the last two digits, so 2005 becomes "05". Longer runs give at
        // least four.
        out += n <= 2 ? Number(p.year % 100, 2) : Number(p.year, 4);
        i += n;
        continue;
      case 'h':
        out += Number(twelve ? hour12 : p.hour, n >= 2 ? 2 : 1);
        i += n;
        after_hour = true;
        continue;
      case 'n':
        out += Number(p.minute, n >= 2 ? 2 : 1);
        i += n;
        after_hour = false;
        continue;
      case 's':
        out += Number(p.second, n >= 2 ? 2 : 1);
        i += n;
        after_hour = false;
        continue;
      case 'z':
        // This is the plain count and not a decimal fraction: 7 ms is "7" for "z" or "zz" and
        // "007" from "zzz" on.
        out += Number(p.millisecond, n >= 3 ? 3 : 1);
        i += n;
        continue;
      case 't':
        if (depth == 0) Format(out, p, n >= 2 ? regional.long_time_format : regional.short_time_format, ds, ts, 1);
        i += n;
        continue;
      case 'c':
        if (depth == 0) {
          Format(out, p, regional.short_date_format, ds, ts, 1);
          // Milliseconds alone do not bring the time in, so 00:00:00.500 shows as the date only.
          if (p.hour || p.minute || p.second) {
            out += ' ';
            Format(out, p, regional.long_time_format, ds, ts, 1);
          }
        }
        i += n;
        continue;
      default:
        break;
    }
    if (mask[i] == '/') {
      out += ds;
    } else if (mask[i] == ':') {
      out += ts;
    } else {
      out += mask[i];
    }
    ++i;
  }
}

// The empty text is refused, so an empty part, as in "5//2024", is an error and not a 0. ToInt
// relies on this check, since it subtracts '0' from whatever it gets.
bool AllDigits(std::string_view text) { return !text.empty() && StrIsNumber(text); }

// The digits' value, held at the largest int when they run past it: too large for any part of a date or time.
int ToInt(std::string_view text) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  int value = 0;
  for (const char c : text) {
    const int digit = c - '0';
    // Tested before the multiplication, so the sum cannot overflow. With a 32-bit int, 214748364
    // followed by 7 still fits, while followed by 8 it returns the limit.
    if (value > (kLargest - digit) / 10) return kLargest;
    value = value * 10 + digit;
  }
  return value;
}

// Empty parts are kept and there is at least one part: "1//2" gives "1", "" and "2". The parts are
// views, so the text must outlive them.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

[[noreturn]] void NotADate(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
}

// The order of day, month and year in a date mask, as the letters "dmy" in some order.
std::string DateOrder(std::string_view mask) {
  // Only the first appearance of a letter counts: "yyyy-mm-dd" gives "ymd". A mask that lacks one
  // of the three, such as "mm/yyyy", falls back to "dmy".
  std::string order;
  for (const char c : mask) {
    const char l = Lower(c);
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  return order.size() == 3 ? order : "dmy";
}

// 0 without a designator, 1 for AM, 2 for PM: "AM", "PM", "A", "P" or the user's own, before or after the time (a
// clock that shows AM/PM puts it where its format says), taken out of `text`.
int TakeDesignator(std::string_view& text) {
  const platform::RegionalFormats& regional = platform::UserRegionalFormats();
  // The order matters: were "A" tried before "AM", "AM 9:39" would lose only its first letter and
  // leave "M 9:39".
  const std::string_view names[][2] = {{regional.time_am_string, regional.time_pm_string}, {"AM", "PM"}, {"A", "P"}};
  for (const auto& pair : names) {
    for (int half = 1; half <= 2; ++half) {
      const std::string_view name = pair[half - 1];
      // An empty regional name would match any text, and a text no longer than the name has no
      // time left beside it.
      if (name.empty() || text.size() <= name.size()) continue;
      if (SameText(text.substr(text.size() - name.size()), name)) {
        text = Trim(text.substr(0, text.size() - name.size()));
        return half;
      }
      if (SameText(text.substr(0, name.size()), name)) {
        text = Trim(text.substr(name.size()));
        return half;
      }
    }
  }
  return 0;
}

// `fraction` is set only on success. Hours and minutes are required and seconds are optional.
bool ParseTime(std::string_view text, char ts, double& fraction) {
  text = Trim(text);
  const int half = TakeDesignator(text);
  const std::vector<std::string_view> parts = SplitOn(text, ts);
  if (parts.size() < 2 || parts.size() > 3) return false;
  int millisecond = 0;
  std::string_view seconds = parts.size() == 3 ? parts[2] : std::string_view("0");
  if (const std::size_t dot = seconds.find('.'); dot != std::string_view::npos) {
    const std::string_view fraction_digits = seconds.substr(dot + 1);
    if (!AllDigits(fraction_digits) || fraction_digits.size() > 3) return false;
    // The digits are a decimal fraction, scaled by their count: ".5" is 500 ms, ".25" is 250 and
    // ".007" is 7.
    millisecond = ToInt(fraction_digits) * (fraction_digits.size() == 1 ? 100 : fraction_digits.size() == 2 ? 10 : 1);
    seconds = seconds.substr(0, dot);
  }
  if (!AllDigits(parts[0]) || !AllDigits(parts[1]) || !AllDigits(seconds)) return false;
  int hour = ToInt(parts[0]);
  // With a designator the hour must be 1 to 12. Then 12 AM becomes 0, 12 PM stays 12 and 9 PM
  // becomes 21.
  if (half != 0 && (hour < 1 || hour > 12)) return false;
  if (half == 1 && hour == 12) hour = 0;
  if (half == 2 && hour < 12) hour += 12;
  const int minute = ToInt(parts[1]), second = ToInt(seconds);
  // Overlong digit runs, held at the largest int by ToInt, also stop here. The product below
  // therefore stays at or under 86399999, which fits an int, and the fraction stays below 1.
  if (hour > 23 || minute > 59 || second > 59) return false;
  fraction = (((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / 86'400'000.0;
  return true;
}

}  // namespace

std::string FormatDateTimeMask(DateTime ADate, std::string_view AFormat, char DateSeparator, char TimeSeparator) {
  std::string out;
  Format(out, ADate.Decode(), AFormat, DateSeparator, TimeSeparator, 0);
  return out;
}

std::string FormatDateTimeBr(DateTime ADate, std::string_view AFormat) {
  return FormatDateTimeMask(ADate, AFormat.empty() ? "DD/MM/YYYY hh:nn:ss" : AFormat, '/', ':');
}

std::string FormatDateBr(DateTime ADateTime, std::string_view AFormat) {
  // The time is cleared before formatting, so hour codes in a caller's mask show midnight.
  return FormatDateTimeBr(ADateTime.DateOnly(), AFormat.empty() ? "DD/MM/YYYY" : AFormat);
}

// The mask has no separators, so the two passed have no effect. Milliseconds are cut off.
std::string DTtoS(DateTime ADateTime) { return FormatDateTimeMask(ADateTime, "yyyymmddhhnnss", '/', ':'); }

DateTime StoD(std::string_view YYYYMMDDhhnnss) {
  const std::string_view text = Trim(YYYYMMDDhhnnss);
  const auto part = [&](std::size_t at, std::size_t size) {
    // The start is held at the text's end because substr throws beyond it. For "20240305" the
    // hour, minute and second parts are thus empty and count as 0.
    const std::string_view digits = text.substr(std::min(at, text.size()), size);
    return AllDigits(digits) ? ToInt(digits) : 0;
  };
  DateTime result;
  // A failed TryEncode leaves `result` at its initial 0, so its return value needs no check.
  DateTime::TryEncode({part(0, 4), part(4, 2), part(6, 2), part(8, 2), part(10, 2), part(12, 2), 0}, result);
  return result;
}

DateTime StringToDateTime(std::string_view DateTimeString, std::string_view Format) {
  if (DateTimeString.empty() || DateTimeString == "0") return {};
  const platform::RegionalFormats& regional = platform::UserRegionalFormats();
  std::string date_mask = regional.short_date_format;
  char ds = regional.date_separator;
  const char ts = regional.time_separator;
  if (!Format.empty()) {
    const std::size_t blank = Format.find(' ');
    // Only the part before the first blank sets the order of day, month and year.
    date_mask = std::string(Trim(Format.substr(0, blank)));
    if (ds != '/' && Format.find('/') != std::string_view::npos) {
      ds = '/';
    } else if (ds != '-' && Format.find('-') != std::string_view::npos) {
      ds = '-';
    } else if (ds != '.' && Format.find('.') != std::string_view::npos) {
      ds = '.';
    }
  }
  std::string text(Trim(DateTimeString));
  // The offset is removed without moving the time: "05/03/2024 10:00:00-03:00" reads as 10:00:00.
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
    text.pop_back();
  } else if (text.size() >= 6 && StrIsTimeZone(text.substr(text.size() - 6))) {
    text = FastStringReplace(text, text.substr(text.size() - 6), "");
  }
  // Milliseconds keep their "." while the date parts take the date separator.
  const std::size_t blank = std::string_view(Trim(text)).find(' ');
  // The blank was found in the trimmed text, but its position holds for `text` too, whose leading
  // blanks are already gone.
  std::string date_part = text.substr(0, blank), time_part = blank == std::string::npos ? "" : text.substr(blank + 1);
  // A time alone, "9:39:00 PM" or "PM 9:39:00", whose designator follows a blank.
  if (const std::string_view first = Trim(date_part);
      !time_part.empty() && first.find_first_of(".-/") == std::string_view::npos &&
      (first.find(ts) != std::string_view::npos || Trim(time_part).find(ts) != std::string_view::npos) &&
      Trim(text).find_first_of(".-/") == std::string_view::npos) {
    // The whole text goes to ParseTime, since the designator may stand on either side of the
    // blank. The time lands on the base day: "PM 9:39:00" gives about 0.902.
    double fraction = 0;
    if (!ParseTime(Trim(text), ts, fraction)) NotADate(DateTimeString);
    return DateTime::FromDays(fraction);
  }
  // Bringing the separators to one character lets SplitOn handle mixed forms such as "5.3/2024".
  for (const char separator : {'.', '-', '/'}) {
    if (separator == ds) continue;
    for (char& c : date_part) {
      if (c == separator) c = ds;
    }
  }
  if (ts != ':') {
    for (char& c : time_part) {
      if (c == ':') c = ts;
    }
  }
  date_part = std::string(Trim(date_part));
  // A time alone has no date separator.
  if (time_part.empty() && date_part.find(ds) == std::string::npos && date_part.find(ts) != std::string::npos) {
    double fraction = 0;
    if (!ParseTime(date_part, ts, fraction)) NotADate(DateTimeString);
    return DateTime::FromDays(fraction);
  }
  const std::vector<std::string_view> parts = SplitOn(date_part, ds);
  if (parts.size() < 2 || parts.size() > 3) NotADate(DateTimeString);
  const std::string order = DateOrder(date_mask);
  // A date of two parts takes the current local year: "5/3" in the order "dmy" is 5 March of this
  // year.
  int day = 0, month = 0, year = DateTime::Today().Decode().year;
  std::size_t index = 0;
  for (const char which : order) {
    // Skipping the year uses up no part, so "03/05" in the order "ymd" is month 3, day 5.
    if (which == 'y' && parts.size() == 2) continue;
    const std::string_view digits = Trim(parts[index++]);
    if (!AllDigits(digits) || digits.size() > 4) NotADate(DateTimeString);
    const int value = ToInt(digits);
    if (which == 'd') day = value;
    if (which == 'm') month = value;
    if (which == 'y') {
      year = value;
      if (digits.size() <= 2) {
        // Two-digit years fall within the century window around the current year.
        const int now = DateTime::Today().Decode().year;
        // The pivot is the earliest year a two-digit year can mean, and pivot + 99 the latest.
        // With 2025 and a window of 50 the pivot is 1975: "80" gives 1980, while "30" first gives
        // 1930 and then moves to 2030.
        const int pivot = now - regional.two_digit_year_century_window;
        year += pivot / 100 * 100;
        if (year < pivot) year += 100;
      }
    }
  }
  DateTime date;
  if (!DateTime::TryEncode({year, month, day}, date)) NotADate(DateTimeString);
  if (Trim(time_part).empty()) return date;
  double fraction = 0;
  if (!ParseTime(time_part, ts, fraction)) NotADate(DateTimeString);
  // Added as milliseconds and not as days, because before the base day the fraction of the day
  // count runs the other way. The 0.5 rounds to the nearest millisecond.
  return DateTime::FromMilliseconds(date.ToMilliseconds() +
                                    static_cast<std::int64_t>(fraction * DateTime::kMillisecondsPerDay + 0.5));
}

bool StrIsTimeZone(std::string_view aStr) {
  if (aStr.size() == 1) return aStr[0] == 'Z' || aStr[0] == 'z';
  // Only the shape is checked, so "+99:99" passes. Callers that need a real offset check the
  // ranges themselves.
  return aStr.size() == 6 && (aStr[0] == '+' || aStr[0] == '-') && CharIsNum(aStr[1]) && CharIsNum(aStr[2]) &&
         aStr[3] == ':' && CharIsNum(aStr[4]) && CharIsNum(aStr[5]);
}

bool StrHasTimeZone(std::string_view aStr) {
  if (aStr.empty()) return false;
  return StrIsTimeZone(aStr.substr(aStr.size() - 1)) ||
         (aStr.size() >= 6 && StrIsTimeZone(aStr.substr(aStr.size() - 6)));
}

int TimeZoneToBias(std::string_view aTimeZone) {
  // "+00:01" also gives -1, so a caller that must tell the two apart has to ask StrHasTimeZone
  // first.
  if (!StrHasTimeZone(aTimeZone)) return -1;
  if (aTimeZone.back() == 'Z' || aTimeZone.back() == 'z') return 0;
  const std::string_view offset = aTimeZone.substr(aTimeZone.size() - 6);
  const int minutes = ToInt(offset.substr(1, 2)) * 60 + ToInt(offset.substr(4, 2));
  return offset[0] == '+' ? -minutes : minutes;
}

std::optional<int> StatedOffset(std::string_view rest) {
  // For ".123-04:00" this leaves "-04:00". When only digits follow the point the search finds
  // nothing, and the minimum removes the whole text.
  if (rest.starts_with('.')) rest.remove_prefix(std::min(rest.find_first_not_of("0123456789", 1), rest.size()));
  if (rest == "Z") return 0;
  if (rest.size() != 6 || !StrIsTimeZone(rest)) return std::nullopt;
  // Both sides are two digits, so comparing them as text orders them as numbers.
  if (rest.substr(1, 2) > "14" || rest.substr(4, 2) > "59") return std::nullopt;
  // A bias is what local time needs to reach universal time, so the stated offset is its negative:
  // "-04:00" has bias 240 and gives -240.
  return -TimeZoneToBias(rest);
}

DateTime DateTimeUniversal(std::string_view AUTC, DateTime ADateTime) {
  const DateTime moment = ADateTime.Days() == 0 ? DateTime::Now() : ADateTime;
  const std::string offset = AUTC.empty() ? GetUTCSistema() : std::string(AUTC);
  // The length is tested first because the other tests index into the text. "Z" is refused here,
  // although TimeZoneToBias accepts it.
  if (offset.size() != 6 || (offset[0] != '+' && offset[0] != '-') || offset[3] != ':' ||
      !AllDigits(offset.substr(1, 2)) || !AllDigits(offset.substr(4, 2))) {
    return {};
  }
  if (ToInt(offset.substr(1, 2)) > 14 || ToInt(offset.substr(4, 2)) > 60) return {};
  // 10:00 at "-03:00" has bias 180 and becomes 13:00.
  return moment.AddMinutes(TimeZoneToBias(offset));
}

}  // namespace tarvo
