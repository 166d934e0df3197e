#include "export/boundary.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvo::exports {
namespace {

TEST(Boundary, ResultsLiveUntilTheNextCall) {
  const TarvoText first = ReturnText("Conhecimento Á");
  EXPECT_EQ(std::u16string(first), u"Conhecimento Á");
  EXPECT_EQ(ReturnText(""), nullptr);
  const TarvoAnsiText ansi = ReturnAnsiText("");
  ASSERT_NE(ansi, nullptr);
  EXPECT_EQ(*ansi, '\0');
  EXPECT_EQ(std::string(ReturnAnsiText("ç")), "\xE7") << "code page 1252";
}

TEST(Boundary, ArgumentsFromTheHost) {
  EXPECT_EQ(HostText(nullptr), "");
  EXPECT_EQ(HostText("S\xC3O PAULO"), "SÃO PAULO");
  const struct {
    double value;
    std::int64_t scaled;
  } cases[] = {
      // Exact halves go to the even neighbour; anything else to the nearest.
      {1.5, 15000},       {0.00005, 0},     {0.00025, 2},         {0.00035, 4},
      {-2.00025, -20002}, {1.00005, 10001}, {123.45678, 1234568},
  };
  for (const auto& row : cases) EXPECT_EQ(CurrencyFromDouble(row.value).ToScaled(), row.scaled) << row.value;
}

TEST(Boundary, GuardTurnsEveryFailureIntoItsMessage) {
  EXPECT_EQ(std::u16string(Guard([]() -> std::string { throw std::runtime_error("Falhou"); })), u"Falhou");
  EXPECT_EQ(std::u16string(Guard([]() -> std::string { throw 42; })), u"Erro desconhecido");
  EXPECT_EQ(std::u16string(Guard([] { return std::string("OK"); })), u"OK");
}

}  // namespace
}  // namespace tarvo::exports
