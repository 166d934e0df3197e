/*
 * Checks how documents, phones, masks and state registrations are laid out for display. The
 * formatters do not validate: they drop punctuation, fill with zeros or cut to the expected length
 * and then insert separators, so even an empty CPF gets a full layout. Some kinds instead return
 * their input untouched or an empty string, and the rows fix which.
 */
#include "foundation/validation/formatters.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Formatters, DocumentNumbers) {
  // A CPF is filled on the left but cut on the right: twelve digits lose the last one.
  // FormatarCNPJouCPF treats exactly 14 digits as a CNPJ and cuts 13 or 15 to the 11 of a CPF. A
  // CEP of three or five digits is taken as the first part and gets "-000", while seven digits are
  // taken as a full code that lost its leading zero.
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {FormatarCPF(""), "000.000.000-00"},
      {FormatarCPF("123456789091"), "123.456.789-09"},
      {FormatarCPF("1.2"), "000.000.000-12"},
      {FormatarCNPJ(""), "00.000.000/0000-00"},
      {FormatarCNPJ("11222333000181"), "11.222.333/0001-81"},
      {FormatarCAEPF("12345678900100"), "123.456.789/001-00"},
      {FormatarCNPJouCPF(""), ""},
      {FormatarCNPJouCPF("abc"), ""},
      {FormatarCNPJouCPF("11.222.333/0001-81"), "11.222.333/0001-81"},
      {FormatarCNPJouCPF("1122233300018"), "112.223.330-00"},
      {FormatarCNPJouCPF("112223330001811"), "112.223.330-00"},
      {FormatarPlaca(" abc1d23 "), "ABC-1D23"},
      {FormatarPlaca(""), "-"},
      {FormatarCheque("1234560"), "123456-0"},
      {FormatarCheque("45"), "000004-5"},
      {FormatarPIS("12345678900"), "12.34567.890.0"},
      {FormatarSUFRAMA(" 1.0 "), " 1.0 "},
      {FormatarCEP(""), "00000-000"},
      {FormatarCEP("12345"), "12345-000"},
      {FormatarCEP("1234567"), "01234-567"},
      {FormatarCEP("123"), "00123-000"},
      {FormatarCEP("123456789"), "12345-678"},
      {FormatarCEP(1234567), "01234-567"},
      {FormatarCEP(0), "00000-000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Formatters, Phones) {
  // Zeros in front are dropped before the places are counted, also after the country code 55, so
  // "0000" leaves nothing and gives an empty result even with an area code. The number of places
  // left then decides which parts are set apart.
  const struct {
    const char* number;
    const char* ddd;
    const char* expected;
  } cases[] = {
      {"0800 123 4567", "", "0800-123-4567"},
      {"12345678", "11", "(11)1234-5678"},
      {"912345678", "11", "(11)91234-5678"},
      {"12345678", "", "1234-5678"},
      {"912345678", "", "91234-5678"},
      {"(011) 3333-4444", "", "(11)3333-4444"},
      {"5511912345678", "", "+55(11)91234-5678"},
      {"551133334444", "", "+55(11)3333-4444"},
      {"55011912345678", "", "+55(11)91234-5678"},
      {"0000", "11", ""},
      {"", "11", ""},
      // A one-digit area code still counts as two: 7 + 2 = 9 places.
      {"1234567", "1", "01123-4567"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatarFone(c.number, c.ddd), c.expected) << c.number;
}

TEST(Formatters, MasksAndStateRegistrations) {
  // The mask is filled from the right: missing places become 0, and surplus digits are lost at the
  // front, as the next line shows.
  EXPECT_EQ(FormatarMascaraNumerica("123", "**-**"), "01-23");
  EXPECT_EQ(FormatarMascaraNumerica("123456", "**-**"), "34-56");
  EXPECT_EQ(FormatarMascaraNumerica(" 12 ", ""), "");

  // The length picks the layout where a state has several, as with PE's 14 and 9 digits. AC's nine
  // digits are filled to thirteen first. "EX" leaves the text alone, while the unknown "XX" drops
  // the point from "123.45" but keeps six places, with a zero in front.
  const struct {
    const char* ie;
    const char* uf;
    const char* expected;
  } cases[] = {
      {" isento ", "SP", " isento "},
      {"110042490011", "sp", "110.042.490.011"},
      {"P011004243016", "SP", "P-01100424.3/016"},
      {"0620003160059", "MG", "062.000.316/0059"},
      {"18100000000021", "PE", "18.1.000.0000002-1"},
      {"032141840", "PE", "0321418-40"},
      {"2004004010", "RN", "20.0.400.401-0"},
      {"200400401", "RN", "20.040.040-1"},
      {"00000000625213", "RO", "0000000062521-3"},
      {"101110001", "RO", "101.11000-1"},
      {"29030000009", "TO", "29.03.000000-9"},
      {"290227836", "TO", "29.022.783-6"},
      {"012345679", "AC", "00.000.123/456-79"},
      {"12345", "EX", "12345"},
      {"123.45", "XX", "012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatarIE(c.ie, c.uf), c.expected) << c.uf << ' ' << c.ie;
}

}  // namespace
}  // namespace tarvo
