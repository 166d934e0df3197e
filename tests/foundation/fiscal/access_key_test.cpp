#include <gtest/gtest.h>

#include <set>

#include "foundation/fiscal/access_key.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

// Keys and check digits worked out by a separate script (weights 2 to 9 from the right, modulus 11).
constexpr char kKey[] = "35210311222333000181570010000001231876543213";
const DateTime kMarch2021 = DateTime::Encode(2021, 3, 5, 14, 7, 9);

TEST(AccessKey, BuildsThePartsInOrderAndCutsLongOnesToTheirFirstDigits) {
  struct Case {
    std::string got, expected;
    const char* why;
  } cases[] = {
      {GerarChaveAcesso(35, kMarch2021, "11.222.333/0001-81", 1, 123, 1, 87654321, 57), kKey, "eight-digit code"},
      {GerarChaveAcesso(35, kMarch2021, "11222333000181", 1, 123, 1, 87654321, 57, 2),
       "35210311222333000181570010000001231287654320", "a site and the code's first seven digits"},
      {GerarChaveAcesso(35, kMarch2021, "112223330001819", 1, 123, 1, 87654321, 57).substr(6, 14), "11222333000181",
       "a 15-digit CNPJ keeps its first 14"},
      {GerarChaveAcesso(35, kMarch2021, "11222333000181", 1, 1234567890, 1, 87654321, 57).substr(25, 9), "123456789",
       "a 10-digit number keeps its first nine"},
      {GerarChaveAcesso(35, kMarch2021, "11222333000181", 1, 123, 1, -5, 57).substr(35, 8), "00000000",
       "a code below -1 is written as zeros"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

TEST(AccessKey, DrawsACodeThatIsNeitherForbiddenNorTheNumber) {
  // A generator that first offers the forbidden codes, then the document number, then an acceptable one.
  const std::uint32_t draws[] = {0, 11111111, 12345678, 1234567, 90123456, 4242, 31415926};
  {
    std::size_t next = 0;
    platform::ScopedSystemServices random({.random = [&] { return draws[next++]; }});
    EXPECT_EQ(GerarCodigoDFe(4242), 31415926);
    next = 0;
    const std::string key = GerarChaveAcesso(35, kMarch2021, "11222333000181", 1, 4242, 1, -1, 57);
    EXPECT_EQ(key.substr(35, 8), "31415926") << "-1 draws a code too";
  }
  EXPECT_FALSE(ValidarCodigoDFe(123456, 1, 7));
  EXPECT_TRUE(ValidarCodigoDFe(123456, 1, 8));
  EXPECT_FALSE(ValidarCodigoDFe(77, 77));
  std::set<int> seen;
  for (int i = 0; i < 50; ++i) seen.insert(GerarCodigoDFe(1));  // the real generator
  EXPECT_GT(seen.size(), 45u);
}

TEST(AccessKey, CheckDigitAndFields) {
  int digit = -1;
  EXPECT_TRUE(GerarDigito(digit, std::string(kKey).substr(0, 43)));
  EXPECT_EQ(digit, 3);
  EXPECT_FALSE(GerarDigito(digit, kKey)) << "44 digits are not 43";
  EXPECT_EQ(digit, 3);
  EXPECT_FALSE(GerarDigito(digit, "123"));
  EXPECT_EQ(digit, 0);
  EXPECT_EQ(FormatarChaveAcesso(kKey), "3521 0311 2223 3300 0181 5700 1000 0001 2318 7654 3213");
  EXPECT_EQ(FormatarChaveAcesso(std::string(kKey) + "9").substr(50), "3213 9");
  EXPECT_EQ(ExtrairModeloChaveAcesso(kKey), "57");
  EXPECT_EQ(ExtrairUFChaveAcesso(kKey), 35);
  EXPECT_EQ(ExtrairSerieChaveAcesso(kKey), 1);
  EXPECT_EQ(ExtrairCodigoChaveAcesso(kKey), 87654321);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(kKey), 1);
  EXPECT_EQ(ExtrairDigitoChaveAcesso(kKey), 3);
  EXPECT_EQ(ExtrairDigitoChaveAcesso("no digits"), 0);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(kKey), "11222333000181");
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso("35210300012345678909570010000001233876543213"), "12345678909")
      << "a CT-e in emission type 3 is issued by a CPF";
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso("123"), "");
  EXPECT_TRUE(ValidarAAMM("2112"));
  EXPECT_FALSE(ValidarAAMM("2113"));
  EXPECT_FALSE(ValidarAAMM("2100"));
  EXPECT_FALSE(ValidarAAMM("211"));
}

}  // namespace
}  // namespace tarvo

#include "foundation/fiscal/fiscal_checks.h"

namespace tarvo {
namespace {

TEST(AccessKey, ValidationChecksEveryPart) {
  struct Case {
    const char* key;
    bool valid;
    const char* why;
  } cases[] = {
      {kKey, true, "a CNPJ issuer"},
      {"3521 0311.2223 3300 0181 5700 1000 0001 2318 7654 3213", true, "separators are ignored"},
      {"35210300012345678909570010000001233876543213", true, "a CPF issuer in emission type 3"},
      {"35210311222333000181570010000001231876543214", false, "wrong check digit"},
      {"35211311222333000181570010000001231876543216", false, "month 13 with a correct check digit"},
      {"3521031122233300018157001000000123187654321", false, "43 digits"},
      {"35210311222333000182570010000001231876543215", false, "the issuer's CNPJ is invalid"},
      {"99210311222333000181570010000001231876543210", false, "no such state, with a correct check digit"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidarChave(c.key), c.valid) << c.why;
  EXPECT_TRUE(ValidarCNPJ("11.222.333/0001-81"));
  EXPECT_FALSE(ValidarCNPJ("11.222.333/0001-82"));
  EXPECT_TRUE(ValidarCPF("123.456.789-09"));
  EXPECT_FALSE(ValidarCPF(""));
  EXPECT_TRUE(ValidarIE("ISENTO", "SP"));
}

}  // namespace
}  // namespace tarvo
