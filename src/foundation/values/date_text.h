// Date-time texts: the day/month/year form, the compact YYYYMMDDhhnnss form, parsing, and UTC offsets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/values/date_time.h"

namespace tarvo {

// Date masks, letters in any case: d dd (day), ddd dddd (day name), ddddd dddddd (short and long date), m mm
// (month; minutes right after an hour), mmm mmmm (month name), yy yyyy, h hh, n nn, s ss, z zzz, t tt (short and
// long time), c (short date and long time), am/pm, a/p, "/" and ":" (the separators given), text in quotes as it
// stands. Names and the short and long forms come from the user's regional formats.
std::string FormatDateTimeMask(DateTime ADate, std::string_view AFormat, char DateSeparator, char TimeSeparator);

// "DD/MM/YYYY hh:nn:ss" by default, with "/" and ":" whatever the locale.
std::string FormatDateTimeBr(DateTime ADate, std::string_view AFormat = {});
// The date part alone, "DD/MM/YYYY" by default.
std::string FormatDateBr(DateTime ADateTime, std::string_view AFormat = {});
// YYYYMMDDhhnnss.
std::string DTtoS(DateTime ADateTime);
// The reverse, after trimming: a missing or non-numeric part counts as 0 (eight digits give midnight), and a
// combination that is no date-time (month 0, 30 February, hour 24) gives 0. Never throws.
DateTime StoD(std::string_view YYYYMMDDhhnnss);

// Reads a date and an optional time in the order of `Format`'s date part ("dd/mm/yyyy hh:nn:ss"; the user's short
// date format when empty). ".", "-" and "/" all separate date parts, and a trailing UTC offset is dropped. The empty
// text and "0" give 0; anything unreadable throws EConvertError.
DateTime StringToDateTime(std::string_view DateTimeString, std::string_view Format = {});

// "Z" in any case, or a sign, two digits, ":" and two digits.
bool StrIsTimeZone(std::string_view aStr);
// The text ends in such an offset.
bool StrHasTimeZone(std::string_view aStr);
// Minutes that, added to the local time, give universal time (-03:00 gives 180, "Z" 0); -1 without an offset.
int TimeZoneToBias(std::string_view aTimeZone);
// The UTC offset after the seconds of an ISO date-time ("-04:00", "+05:30", "Z"), past any fraction of a second, as
// DateTime::WithStatedOffset takes it; nothing for any other text (an hour beyond 14 or a minute beyond 59 names no
// offset).
std::optional<int> StatedOffset(std::string_view rest);
// The universal time of `ADateTime` (now when 0) at the offset `AUTC` (the machine's when empty). An offset that
// is not a sign, hours 00 to 14, ":" and minutes 00 to 60 gives 0.
DateTime DateTimeUniversal(std::string_view AUTC = {}, DateTime ADateTime = {});

}  // namespace tarvo
