// The value forms of the INI forms against the clocks and offsets the world uses.
#include "framework/ini/ini_form.h"

#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/values/date_text.h"
#include "platform/regional_masks.h"

namespace tarvo::ini {
namespace {

// A user whose clock shows AM/PM (en-US): what the library writes with those formats it reads again, and so does it
// read a host's text written with them. The day equals the month, so that the order of the date's parts is no matter.
TEST(IniValues, AClockThatShowsAmPmReadsItsOwnText) {
  const std::string mask = platform::DateMaskOfPicture("M/d/yyyy") + " " + platform::TimeMaskOfPicture("h:mm:ss tt");
  const struct {
    DateTime moment;
    const char* text;
  } cases[] = {
      {DateTime::Encode(2024, 6, 6, 21, 39, 0), "6/6/2024 9:39:00 PM"},
      {DateTime::Encode(2024, 6, 6, 0, 5, 7), "6/6/2024 12:05:07 AM"},
      {DateTime::Encode(2024, 6, 6, 12, 0, 1), "6/6/2024 12:00:01 PM"},
  };
  for (const auto& c : cases) {
    const std::string text = FormatDateTimeMask(c.moment, mask, '/', ':');
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(StringToDateTime(text), c.moment) << text;
    EXPECT_EQ(DateOf(text), c.moment) << text;
    const std::string time = text.substr(text.find(' ') + 1);
    EXPECT_EQ(TimeOf(time), DateTime::FromMilliseconds(c.moment.ToMilliseconds() % DateTime::kMillisecondsPerDay))
        << time;
  }
  EXPECT_EQ(TimeOf("PM 9:39"), DateTime::FromMilliseconds((21 * 60 + 39) * 60'000)) << "the designator first";
  EXPECT_EQ(StringToDateTime("9:39:00 pm"), DateTime::FromMilliseconds((21 * 60 + 39) * 60'000));
  for (const char* no_time : {"13:00 PM", "0:10 AM", "9:39 XM", "06/06/2024", "9:39:00 PM PM"}) {
    EXPECT_THROW(TimeOf(no_time), EConvertError) << no_time;
  }
}

// In the user's formats, whatever they are: the offset follows the seconds.
TEST(IniValues, ADateTimeKeepsItsStatedOffset) {
  const DateTime moment = DateTime::Encode(2026, 12, 29, 10, 20, 30);
  const std::string plain = DateTimeText(moment);
  EXPECT_FALSE(plain.ends_with("00")) << "none stated, none written: " << plain;
  EXPECT_EQ(DateTimeText(moment.WithStatedOffset(-240)), plain + "-04:00");
  EXPECT_EQ(DateTimeText(moment.WithStatedOffset(330)), plain + "+05:30");
  const struct {
    std::string text;
    std::optional<int> offset;
  } cases[] = {{plain + "-04:00", -240}, {plain + " -03:00", -180}, {plain + "+00:00", 0}, {plain, std::nullopt}};
  for (const auto& c : cases) {
    const DateTime read = DateOf(c.text);
    EXPECT_EQ(read, moment) << c.text;
    EXPECT_EQ(read.StatedOffset(), c.offset) << c.text;
  }
  EXPECT_EQ(DateOf(DateText(moment) + " 10:20:30Z").StatedOffset(), 0) << "Z after the seconds";
  EXPECT_THROW(DateOf(plain + "-15:00"), EConvertError) << "no such offset";
}

}  // namespace
}  // namespace tarvo::ini
