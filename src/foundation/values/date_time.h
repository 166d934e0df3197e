// Dates and times of day as a count of days since 1899-12-30, the fraction being the time of day.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace tarvo {

// 0 means "no date". Before the base day the whole part counts back while the fraction still runs forward from
// midnight (-1.25 is 1899-12-29 06:00), which is how hosts hand these values in. Decoding rounds to the nearest
// millisecond, so a time encoded as 14:07:09 always decodes as 14:07:09, never as 14:07:08.999.
class DateTime {
 public:
  static constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

  struct Parts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
  };

  constexpr DateTime() = default;
  static constexpr DateTime FromDays(double days) { return DateTime(days); }
  constexpr double Days() const { return days_; }
  constexpr bool IsZero() const { return days_ == 0; }

  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);
  // False, and `result` untouched, for a date or time that does not exist (month 13, 30 February, hour 24).
  static bool TryEncode(const Parts& parts, DateTime& result);
  // The same, throwing EConvertError.
  static DateTime Encode(const Parts& parts);
  static DateTime Encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0) {
    return Encode(Parts{year, month, day, hour, minute, second, millisecond});
  }

  Parts Decode() const;
  // Monday 1 to Sunday 7.
  int DayOfWeek() const;

  // Midnight of the same day, and the time of day alone (a fraction of a day, 0 <= t < 1).
  DateTime DateOnly() const;
  double TimeOfDay() const;

  // Milliseconds on a straight line through the base day, where the negative encoding above is unfolded.
  std::int64_t ToMilliseconds() const;
  static DateTime FromMilliseconds(std::int64_t milliseconds);

  DateTime AddMilliseconds(std::int64_t count) const { return FromMilliseconds(ToMilliseconds() + count); }
  DateTime AddSeconds(std::int64_t count) const { return AddMilliseconds(count * 1000); }
  DateTime AddMinutes(std::int64_t count) const { return AddMilliseconds(count * 60'000); }
  DateTime AddHours(std::int64_t count) const { return AddMilliseconds(count * 3'600'000); }
  DateTime AddDays(std::int64_t count) const { return AddMilliseconds(count * kMillisecondsPerDay); }

  // Milliseconds since 1970-01-01 00:00, the clock's unit.
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  std::int64_t ToUnixMilliseconds() const;

  // The local time and universal time now, from the platform clock (which tests may replace).
  static DateTime Now();
  static DateTime NowUtc();
  // The local date at midnight.
  static DateTime Today() { return Now().DateOnly(); }

  // The UTC offset, in minutes, that the text this value was read from stated with it ("-04:00" is -240); none for a
  // value made here or handed in by a host. A stated offset is part of the document's data: writers keep it instead
  // of choosing one. It is dropped by arithmetic and ignored by comparisons.
  std::optional<int> StatedOffset() const { return offset_ == kNoOffset ? std::nullopt : std::optional<int>(offset_); }
  DateTime WithStatedOffset(int minutes) const {
    DateTime stated = *this;
    stated.offset_ = static_cast<std::int16_t>(minutes);
    return stated;
  }

  // Compared on the timeline, to the millisecond.
  bool operator==(const DateTime& other) const { return ToMilliseconds() == other.ToMilliseconds(); }
  std::strong_ordering operator<=>(const DateTime& other) const { return ToMilliseconds() <=> other.ToMilliseconds(); }

 private:
  constexpr explicit DateTime(double days) : days_(days) {}

  static constexpr std::int16_t kNoOffset = INT16_MIN;

  double days_ = 0;
  std::int16_t offset_ = kNoOffset;
};

}  // namespace tarvo
