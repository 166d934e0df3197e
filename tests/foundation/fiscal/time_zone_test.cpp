#include <gtest/gtest.h>

#include <optional>

#include "foundation/core/errors.h"
#include "foundation/fiscal/states.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/xml/field_reading.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

TEST(States, CodesAndAbbreviationsMatchExactly) {
  EXPECT_EQ(CodigoParaUF(35), "SP");
  EXPECT_EQ(CodigoParaUF(90), "DF");
  EXPECT_EQ(CodigoParaUF(91), "DF");
  EXPECT_EQ(CodigoParaUF(99), "");
  EXPECT_EQ(UFparaCodigo("RS"), 43);
  EXPECT_EQ(UFparaCodigo("rs"), 0);
  EXPECT_EQ(UFparaCodigo("EX"), 0);
  EXPECT_TRUE(ValidarCodigoUF(91));
  EXPECT_FALSE(ValidarCodigoUF(10));
  EXPECT_EQ(std::size(kStates), 27u);
  for (const char* uf : {"EX", "AC", "TO"}) EXPECT_TRUE(ValidarUF(uf)) << uf;
  for (const char* uf : {"AC,AL", "AC.AL", "C.A", "", ".", "sp", "S"}) EXPECT_FALSE(ValidarUF(uf)) << uf;
}

TEST(TimeZone, StateOffsetsFollowTheHistoricalDaylightSaving) {
  struct Case {
    const char* uf;
    DateTime when;
    const char* offset;
    const char* why;
  } cases[] = {
      {"SP", DateTime::Encode(2018, 12, 1, 12), "-02:00", "summer 2018/19"},
      {"SP", DateTime::Encode(2019, 2, 17), "-02:00", "the last midnight is still included"},
      {"SP", DateTime::Encode(2019, 2, 17, 0, 0, 1), "-03:00", "one second later it is over"},
      {"SP", DateTime::Encode(2019, 12, 1), "-03:00", "abolished from 2019"},
      {"SP", DateTime::Encode(2018, 11, 3, 23), "-03:00", "2018 began on the first Sunday of November"},
      {"SP", DateTime::Encode(2018, 11, 4), "-02:00", ""},
      {"MS", DateTime::Encode(2018, 1, 10), "-03:00", "MS goes from -04:00 to -03:00"},
      {"AM", DateTime::Encode(2018, 1, 10), "-04:00", "no daylight saving"},
      {"AC", DateTime::Encode(2018, 1, 10), "-05:00", ""},
      {"BA", DateTime::Encode(2018, 1, 10), "-03:00", ""},
      {"", DateTime::Encode(2018, 1, 10), "-02:00", "empty counts as DF"},
      {"91", DateTime::Encode(2018, 1, 10), "-02:00", "national bodies count as DF"},
      {"XX", DateTime::Encode(2018, 1, 10), "-03:00", "unknown"},
      {"SP", DateTime::Encode(2018, 2, 18), "-02:00", "Carnival Sunday was the 11th: ends on the third Sunday"},
      {"SP", DateTime::Encode(2018, 2, 19), "-03:00", ""},
      {"SP", DateTime::Encode(2012, 2, 26), "-02:00", "the third Sunday was Carnival: a week later"},
      {"SP", DateTime::Encode(2012, 2, 27), "-03:00", ""},
      {"SP", DateTime::Encode(2015, 10, 18), "-02:00", "third Sunday of October"},
      {"SP", DateTime::Encode(2015, 10, 17, 23), "-03:00", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUTCUF(c.uf, c.when), c.offset) << c.uf << " " << c.why;
  EXPECT_EQ(GetDataDaPascoa(2024), DateTime::Encode(2024, 3, 31));
  EXPECT_EQ(GetDataDoCarnaval(2012), DateTime::Encode(2012, 2, 21));
}

TEST(TimeZone, ManualOffsetsAreCheckedInOrder) {
  TTimeZoneConf conf;
  conf.SetTimeZoneStr("-04:00");
  EXPECT_EQ(conf.TimeZoneStr(), "") << "ignored outside manual mode";
  conf.SetModoDeteccao(tzManual);
  struct Case {
    const char* value;
    const char* message;
  } cases[] = {
      {"-0300", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
      {"003:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
      {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
      {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"-0a:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
  };
  for (const Case& c : cases) {
    try {
      conf.SetTimeZoneStr(c.value);
      ADD_FAILURE() << c.value << " was accepted";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.message) << c.value;
    }
  }
  conf.SetTimeZoneStr("+14:00");
  EXPECT_EQ(conf.TimeZoneStr(), "+14:00");
  const DateTime moment = DateTime::Encode(2021, 3, 5, 14, 7, 9);
  conf.SetTimeZoneStr("-04:00");
  EXPECT_EQ(DateTimeWithTimeZone(moment, "SP", conf), "2021-03-05T14:07:09-04:00");
  conf.SetModoDeteccao(tzKFN);
  EXPECT_EQ(conf.TimeZoneStr(), "");
  EXPECT_EQ(DateTimeWithTimeZone(moment, 12, conf), "2021-03-05T14:07:09-05:00");
}

TEST(TimeZone, SystemModeUsesTheMachineOffsetNow) {
  platform::ScopedSystemServices clock({.local_offset = [](std::int64_t) { return -150; }});
  EXPECT_EQ(GetUTCSistema(), "-02:30");
  TTimeZoneConf conf;
  EXPECT_EQ(GetUTC("AC", DateTime::Encode(2020, 1, 1), conf), "-02:30");
  conf.SetModoDeteccao(tzManual);
  EXPECT_EQ(conf.TimeZoneStr(), "-02:30") << "entering manual mode fills the machine's offset";
  conf.SetTimeZoneStr("  ");
  EXPECT_EQ(conf.TimeZoneStr(), "-02:30");
}

// A moment read from a document keeps the offset the document stated: written again it names the same moment,
// whatever this machine's offset or the settings say. One made here takes the settings' offset.
TEST(TimeZone, AStatedOffsetIsWrittenAsItWasRead) {
  platform::ScopedSystemServices clock({.local_offset = [](std::int64_t) { return -180; }});
  TTimeZoneConf manual;
  manual.SetModoDeteccao(tzManual);
  manual.SetTimeZoneStr("-02:00");
  const struct {
    const char* text;
    std::optional<int> offset;
    const char* written;  // under the manual setting
  } cases[] = {
      {"2026-12-01T10:15:00-04:00", -240, "2026-12-01T10:15:00-04:00"},
      {"2026-12-01T10:15:00+05:30", 330, "2026-12-01T10:15:00+05:30"},
      {"2026-12-01T10:15:00.250-01:00", -60, "2026-12-01T10:15:00-01:00"},
      {"2026-12-01T10:15:00Z", 0, "2026-12-01T10:15:00+00:00"},
      {"2026-12-01T10:15:00", std::nullopt, "2026-12-01T10:15:00-02:00"},
      {"2026-12-01T10:15:00-4:00", std::nullopt, "2026-12-01T10:15:00-02:00"},  // no offset of the layout
      {"01/12/2026 10:15:00", std::nullopt, "2026-12-01T10:15:00-02:00"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    const DateTime read = ReadField(tcDatHor, "dhEmi", row.text);
    EXPECT_EQ(read, DateTime::Encode(2026, 12, 1, 10, 15)) << "the clock time is the document's";
    EXPECT_EQ(read.StatedOffset(), row.offset);
    EXPECT_EQ(DateTimeWithTimeZone(read, "SP", manual), row.written);
  }
  EXPECT_FALSE(ReadField(tcDatHor, "dhEmi", "2026-12-01T10:15:00-04:00").AsDateTime().AddHours(1).StatedOffset())
      << "arithmetic makes a moment of our own";
}

}  // namespace
}  // namespace tarvo
