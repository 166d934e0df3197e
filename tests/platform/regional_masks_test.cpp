// Windows' date and time pictures as the library's masks, on every build: the Windows build reads them from the user's
// settings, and a wrong letter shows in every date a host is given.
#include "platform/regional_masks.h"

#include <gtest/gtest.h>

namespace tarvo::platform {
namespace {

TEST(RegionalMasks, WindowsPicturesBecomeTheLibrarysMasks) {
  struct Case {
    std::string got, expected;
    const char* why;
  } cases[] = {
      {TimeMaskOfPicture("h:mm:ss tt"), "h:nn:ss AM/PM", "en-US: a 12-hour clock with its designator"},
      {TimeMaskOfPicture("h:mm tt"), "h:nn AM/PM", "en-US short time"},
      {TimeMaskOfPicture("tt hh:mm:ss"), "AM/PM hh:nn:ss", "the designator first"},
      {TimeMaskOfPicture("h:mm t"), "h:nn A/P", "a one-letter designator"},
      {TimeMaskOfPicture("HH:mm:ss"), "hh:nn:ss", "pt-BR: 24 hours"},
      {TimeMaskOfPicture("H:mm"), "h:nn", ""},
      {TimeMaskOfPicture("HH'h'mm 'tt'"), "hh'h'nn 'tt'", "quoted text as it stands"},
      {DateMaskOfPicture("M/d/yyyy"), "m/d/yyyy", "en-US short date"},
      {DateMaskOfPicture("dd/MM/yyyy"), "dd/mm/yyyy", "pt-BR short date"},
      {DateMaskOfPicture("dddd, d' de 'MMMM' de 'yyyy"), "dddd, d' de 'mmmm' de 'yyyy", "pt-BR long date"},
      {DateMaskOfPicture("'Mes' MM"), "'Mes' mm", "quoted text as it stands"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

}  // namespace
}  // namespace tarvo::platform
