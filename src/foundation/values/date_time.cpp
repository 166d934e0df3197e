/*
 * Converts between calendar parts, the stored day count and a straight line of milliseconds.
 * Encoding checks the parts, counts civil days from 1970, shifts them to the base day and folds
 * the result in FromMilliseconds. Decoding unfolds with ToMilliseconds and goes back the same way.
 * Day and time are split on that line with FloorDiv, so values before the base day need no special
 * case.
 */
#include "foundation/values/date_time.h"

#include <cmath>

#include "foundation/core/errors.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

// The base day 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kBaseDayFromUnix = -25569;

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The day of the March-based year, from 0. The 153 / 5 pattern yields the days before each
  // month: April is month 1 and gives 155 / 5 = 31.
  const unsigned doy = (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365. Day 1460, a 29 February, gives 1459 / 365 = 3
  // and stays in its year, where a plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Rounds down where C++ division rounds toward zero: one millisecond before the base day belongs
// to day -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The check also guards the table index.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool DateTime::TryEncode(const Parts& p, DateTime& result) {
  if (!IsValidDate(p.year, p.month, p.day)) return false;
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59 ||
      p.millisecond < 0 || p.millisecond > 999) {
    return false;
  }
  // The base day constant is negative, so subtracting it adds: 1970-01-01 becomes day 25569.
  const std::int64_t day = DaysFromCivil(p.year, p.month, p.day) - kBaseDayFromUnix;
  const std::int64_t time = ((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + p.millisecond;
  result = FromMilliseconds(day * kMillisecondsPerDay + time);
  return true;
}

DateTime DateTime::Encode(const Parts& parts) {
  DateTime result;
  if (!TryEncode(parts, result)) throw EConvertError("Invalid argument to date encode");
  return result;
}

std::int64_t DateTime::ToMilliseconds() const {
  // The whole part keeps its sign and the fraction counts forward: -1.25 gives -86400000 +
  // 21600000 = -64800000. A fraction that rounds up to a full day carries into the next one.
  const double day = std::trunc(days_);
  const auto time = static_cast<std::int64_t>(std::llround(std::fabs(days_ - day) * kMillisecondsPerDay));
  return static_cast<std::int64_t>(day) * kMillisecondsPerDay + time;
}

DateTime DateTime::FromMilliseconds(std::int64_t milliseconds) {
  const std::int64_t day = FloorDiv(milliseconds, kMillisecondsPerDay);
  const double time = static_cast<double>(milliseconds - day * kMillisecondsPerDay) / kMillisecondsPerDay;
  const auto whole = static_cast<double>(day);
  // The reverse fold: -64800000 is day -1 with time 0.25, stored as -1 - 0.25 = -1.25.
  return DateTime(day >= 0 ? whole + time : whole - time);
}

DateTime::Parts DateTime::Decode() const {
  const std::int64_t line = ToMilliseconds();
  const std::int64_t day = FloorDiv(line, kMillisecondsPerDay);
  auto time = static_cast<int>(line - day * kMillisecondsPerDay);
  Parts parts;
  CivilFromDays(day + kBaseDayFromUnix, parts.year, parts.month, parts.day);
  parts.millisecond = time % 1000;
  time /= 1000;
  parts.second = time % 60;
  time /= 60;
  parts.minute = time % 60;
  parts.hour = time / 60;
  return parts;
}

int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const std::int64_t day = FloorDiv(ToMilliseconds(), kMillisecondsPerDay) + kBaseDayFromUnix;
  // Day 0 gives 3 + 1 = 4, Thursday. Adding 7 keeps the remainder from going negative before 1970:
  // day -1 gives 3, Wednesday.
  return static_cast<int>(((day % 7) + 7 + 3) % 7) + 1;
}

DateTime DateTime::DateOnly() const {
  return FromMilliseconds(FloorDiv(ToMilliseconds(), kMillisecondsPerDay) * kMillisecondsPerDay);
}

double DateTime::TimeOfDay() const {
  const std::int64_t line = ToMilliseconds();
  return static_cast<double>(line - FloorDiv(line, kMillisecondsPerDay) * kMillisecondsPerDay) / kMillisecondsPerDay;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  return FromMilliseconds(milliseconds - kBaseDayFromUnix * kMillisecondsPerDay);
}

std::int64_t DateTime::ToUnixMilliseconds() const { return ToMilliseconds() + kBaseDayFromUnix * kMillisecondsPerDay; }

DateTime DateTime::NowUtc() { return FromUnixMilliseconds(platform::UtcNowMilliseconds()); }

DateTime DateTime::Now() {
  const std::int64_t utc = platform::UtcNowMilliseconds();
  // The offset is asked for the same instant that was read, so both belong together even around a
  // clock change.
  return FromUnixMilliseconds(utc + std::int64_t{platform::LocalOffsetMinutes(utc)} * 60'000);
}

}  // namespace tarvo
