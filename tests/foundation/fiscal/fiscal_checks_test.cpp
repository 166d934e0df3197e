#include <gtest/gtest.h>

#include "foundation/fiscal/fiscal_checks.h"

namespace tarvo {
namespace {

TEST(FiscalChecks, MunicipalityCodes) {
  struct Case {
    int code;
    bool valid;
    const char* why;
  } cases[] = {
      {3550308, true, "weighted sum 12, check digit 8"},
      {3550309, false, "wrong check digit"},
      {2201919, true, "exempt from the check digit"},
      {2201910, false, "shares six digits with an exempt code"},
      {9999999, true, "abroad"},
      {9950308, false, "99 is no state"},
      {3500001, false, "digits 3 to 6 are 0000"},
      {355030, false, "six digits"},
      {-3550308, false, "negative"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidarMunicipio(c.code), c.valid) << c.code << ": " << c.why;
}

TEST(FiscalChecks, SufframaListsAndPadding) {
  EXPECT_TRUE(ValidarISUF("10.0100.139"));
  EXPECT_TRUE(ValidarISUF("2000000049")) << "digits after the ninth are not examined";
  EXPECT_FALSE(ValidarISUF("100100138"));
  EXPECT_FALSE(ValidarISUF("10010013"));
  EXPECT_TRUE(ValidarNumeros("0123"));
  EXPECT_FALSE(ValidarNumeros(""));
  EXPECT_TRUE(SubStrEmSubStr("57 CT-e", "|55|57|"));
  EXPECT_FALSE(SubStrEmSubStr("58", "|55|57|"));
  EXPECT_FALSE(SubStrEmSubStr("57", "|55|57")) << "an item not closed by a bar";
  EXPECT_FALSE(SubStrEmSubStr("57", ""));
  EXPECT_EQ(RetornarPosEx("b", "abab", 3), 4u);
  EXPECT_EQ(RetornarPosEx("", "abab"), 0u);
  EXPECT_EQ(auxiliar::IntToStrZero(12345, 4), "2345");
  EXPECT_EQ(auxiliar::IntToStrZero(5, 3), "005");
  EXPECT_EQ(IIf(true, 1, 2), 1);
}

}  // namespace
}  // namespace tarvo
