/*
 * Checks the conversions between DateTime and text: formatting by a pattern, the compact digits of
 * DTtoS and StoD, free text read by StringToDateTime, and zone offsets. The readers differ in how
 * they fail: StoD and DateTimeUniversal give the zero date, while StringToDateTime throws
 * EConvertError. Month and day names are taken from the machine's regional settings, so the
 * expected values look them up there too.
 */
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/values/date_text.h"
#include "platform/clock.h"
#include "platform/regional_formats.h"

namespace tarvo {
namespace {

// A Friday with one-digit day, month, minute and second, so missing zero-filling shows. The 45
// milliseconds reveal which functions drop them.
const DateTime kMoment = DateTime::Encode(2021, 3, 5, 14, 7, 9, 45);

TEST(DateText, FormatsWithFixedSeparators) {
  // The pattern letters depend on their surroundings: mm is the month in yyyy-mm-dd but the
  // minutes after hh. Single letters aren't filled, quoted text is copied, and am/pm turns hour 14
  // into 02. FormatDateBr drops the time first, hence 00:00.
  struct Case {
    std::string got, expected;
  } cases[] = {
      {FormatDateTimeBr(kMoment), "05/03/2021 14:07:09"},
      {FormatDateBr(kMoment), "05/03/2021"},
      {FormatDateBr(kMoment, "yyyy-mm-dd hh:nn"), "2021-03-05 00:00"},
      {FormatDateTimeBr(kMoment, "d/m/yy h:n:s.zzz"), "5/3/21 14:7:9.045"},
      {FormatDateTimeBr(kMoment, "hh:mm"), "14:07"},
      {FormatDateTimeBr(kMoment, "mmmm' de 'yyyy"), platform::UserRegionalFormats().long_month_names[2] + " de 2021"},
      {FormatDateTimeBr(kMoment, "dddd"), platform::UserRegionalFormats().long_day_names[5]},
      {FormatDateTimeBr(kMoment, "hh:nn am/pm"), "02:07 pm"},
      {DTtoS(kMoment), "20210305140709"},
      {DTtoS(DateTime::Encode(2026, 12, 28, 14, 7, 9)), "20261228140709"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(DateText, StoDGivesZeroForWhatIsNoDate) {
  EXPECT_EQ(StoD("20240510"), DateTime::Encode(2024, 5, 10));
  EXPECT_EQ(StoD(" 20240510143000 "), DateTime::Encode(2024, 5, 10, 14, 30));
  // Digits that can't be read count as zero here: the hour 14 is kept and the minutes and seconds
  // become 0. A part that reads but is out of range, such as hour 24, voids the whole date
  // instead.
  EXPECT_EQ(StoD("2024051014xx"), DateTime::Encode(2024, 5, 10, 14));
  EXPECT_TRUE(StoD("20240230").IsZero()) << "30 February";
  EXPECT_TRUE(StoD("20241301").IsZero());
  EXPECT_TRUE(StoD("20240510240000").IsZero()) << "hour 24";
  EXPECT_TRUE(StoD("").IsZero());
  EXPECT_EQ(StoD(DTtoS(kMoment)), DateTime::Encode(2021, 3, 5, 14, 7, 9));
}

TEST(DateText, StringToDateTimeReadsInTheFormatsOrder) {
  EXPECT_TRUE(StringToDateTime("0").IsZero());
  EXPECT_TRUE(StringToDateTime("").IsZero());
  EXPECT_EQ(StringToDateTime("05/03/2021 14:07:09", "dd/mm/yyyy hh:nn:ss"), DateTime::Encode(2021, 3, 5, 14, 7, 9));
  EXPECT_EQ(StringToDateTime("2021-03-05", "yyyy-mm-dd"), DateTime::Encode(2021, 3, 5));
  EXPECT_EQ(StringToDateTime("2021-03-05 14:07:09-03:00", "yyyy-mm-dd hh:nn:ss"),
            DateTime::Encode(2021, 3, 5, 14, 7, 9))
      << "the offset is dropped";
  EXPECT_EQ(StringToDateTime("05.03.2021", "dd/mm/yyyy"), DateTime::Encode(2021, 3, 5))
      << "any of the three date separators";
  // The format names only the date, yet a time that follows is still read, with its PM mark: 02
  // becomes 14.
  EXPECT_EQ(StringToDateTime("05/03/2021 02:07:09 PM", "dd/mm/yyyy"), DateTime::Encode(2021, 3, 5, 14, 7, 9));
  // The digits after the point are a fraction of a second, so .5 is 500 milliseconds, not 5.
  EXPECT_EQ(StringToDateTime("05/03/2021 14:07:09.5", "dd/mm/yyyy"), DateTime::Encode(2021, 3, 5, 14, 7, 9, 500));
  for (const char* bad : {"31/02/2021", "abc", "05/03/2021 25:00", "1/2/3/4", "05/03/2021 x"}) {
    EXPECT_THROW(StringToDateTime(bad, "dd/mm/yyyy"), EConvertError) << bad;
  }
}

TEST(DateText, OffsetsAndUniversalTime) {
  // The bias is the number of minutes to add to local time to reach universal time, so its sign is
  // the reverse of the offset's.
  EXPECT_EQ(TimeZoneToBias("2021-03-05T14:07:09-03:00"), 180);
  EXPECT_EQ(TimeZoneToBias("2021-03-05T14:07:09+02:00"), -120);
  EXPECT_EQ(TimeZoneToBias("2021-03-05T14:07:09Z"), 0);
  EXPECT_EQ(TimeZoneToBias("2021-03-05T14:07:09z"), 0);
  // No zone gives -1, because 0 already stands for Z.
  EXPECT_EQ(TimeZoneToBias("2021-03-05T14:07:09"), -1);
  EXPECT_FALSE(StrIsTimeZone("-0300"));
  EXPECT_TRUE(StrIsTimeZone("z"));
  EXPECT_FALSE(StrHasTimeZone(""));
  const DateTime ten = DateTime::Encode(2024, 5, 10, 10);
  // Ten o'clock at -03:00 is 13:00 universal, and at +14:00 it is 20:00 the day before. Sixty
  // minutes are accepted and carried, so -03:60 acts as four hours and gives 14:00. Offsets of the
  // wrong shape, with 61 minutes or of 15 hours give the zero date.
  struct Case {
    const char* offset;
    DateTime expected;
  } cases[] = {
      {"-03:00", DateTime::Encode(2024, 5, 10, 13)},
      {"+14:00", DateTime::Encode(2024, 5, 9, 20)},
      {"-12:00", DateTime::Encode(2024, 5, 10, 22)},
      {"-03:60", DateTime::Encode(2024, 5, 10, 14)},
      {"-3:00", DateTime()},
      {"-03:61", DateTime()},
      {"+15:00", DateTime()},
      {"03:00:", DateTime()},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTimeUniversal(c.offset, ten), c.expected) << c.offset;
  // Fixes the clock at 13:00 universal with a local offset of -180 minutes. Local time is then
  // 10:00, and converting it must lead back to 13:00.
  platform::ScopedSystemServices clock(
      {.utc_now = [] { return DateTime::Encode(2024, 5, 10, 13).ToUnixMilliseconds(); },
       .local_offset = [](std::int64_t) { return -180; }});
  EXPECT_EQ(DateTimeUniversal(), DateTime::Encode(2024, 5, 10, 13)) << "now, at the machine's offset";
}

}  // namespace
}  // namespace tarvo
