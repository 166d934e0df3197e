/*
 * Tests state registrations against one table of valid numbers, used twice: as it stands, and with
 * a check digit altered to see whether the validator reports the right one. Further tests fix the
 * wording and precedence of the messages and the effect of adjusting the length. One-off checks go
 * through ValidarIE, which answers with the message or an empty string; tests that need settings
 * or the calculated digit use a TZarqValidador.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/validation/validator.h"

namespace tarvo {
namespace {

// One valid registration for every state and variant. Each check digit was worked out by hand from the state's
// weights, listed from the first character; "mod" is the remainder and "->" the digit. `first_dv` is the position
// (from 0) of the digit that the first pass computes.
struct Registration {
  const char* uf;
  const char* ie;
  // This is not always the leftmost check digit: BA computes its last digit first, and the eighth
  // depends on it.
  std::size_t first_dv;
  const char* working;
};

// A state has several rows where the length, a leading P, the second digit or the number's range
// changes the rule. A dot in a list of weights marks a position that is left out. For BA's
// 123456748 the first pass gives 112, remainder 2, digit 8 at the end; the second adds that 8 * 2
// to 140 for 156, remainder 6, digit 4, and the dot stands for the very digit being computed.
constexpr Registration kValid[] = {
    {"AC", "012345679", 8, "9 8 7 6 5 4 3 2: 112 mod 11 = 2 -> 9"},
    {"AC", "0123456789001", 11,
     "4 3 2 9 8 7 6 5 4 3 2: 231 mod 11 = 0 -> 11 -> 0; 5 4 3 2 9 8 7 6 5 4 3 2: 252 mod 11 = 10 -> 1"},
    {"AL", "240000013", 8, "9 8 7 6 5 4 3 2: 52 * 10 = 520 mod 11 = 3 -> 3 (the remainder is the digit)"},
    {"AL", "240000030", 8, "56 * 10 = 560 mod 11 = 10 -> 0"},
    {"AP", "030123459", 8, "below 030170010: 74 + 5 = 79 mod 11 = 2 -> 9"},
    {"AP", "030180131", 8, "from 030170010 to 030190229: 79 + 9 = 88 mod 11 = 0 -> 11 -> 1"},
    {"AP", "030200008", 8, "from 030190230 on nothing is added: 36 mod 11 = 3 -> 8"},
    {"AM", "041234561", 8, "9 8 7 6 5 4 3 2: 109 mod 11 = 10 -> 1"},
    {"BA", "123456748", 8,
     "second digit 2, modulus 10: 8 7 6 5 4 3 2: 112 mod 10 = 2 -> 8; 9 8 7 6 5 4 3 . 2: 156 mod 10 = 6 -> 4"},
    {"BA", "173456747", 8, "second digit 7, modulus 11: 147 mod 11 = 4 -> 7; 194 mod 11 = 7 -> 4"},
    {"CE", "060000015", 8, "9 8 7 6 5 4 3 2: 50 mod 11 = 6 -> 5"},
    {"DF", "0730000100109", 11,
     "4 3 2 9 8 7 6 5 4 3 2: 34 mod 11 = 1 -> 0; 5 4 3 2 9 8 7 6 5 4 3 2: 46 mod 11 = 2 -> 9"},
    {"ES", "081234562", 8, "141 mod 11 = 9 -> 2"},
    {"GO", "109876547", 8, "202 mod 11 = 4 -> 7"},
    {"GO", "101100061", 8, "from 101031050 to 101199979 a 10 is 1: 34 mod 11 = 1 -> 10 -> 1"},
    {"MA", "120000385", 8, "50 mod 11 = 6 -> 5"},
    {"MT", "00130000019", 10, "3 2 9 8 7 6 5 4 3 2: 35 mod 11 = 2 -> 9"},
    {"MS", "281234566", 8, "159 mod 11 = 5 -> 6"},
    {"MG", "0620003160059", 11,
     "1 2 1 1 2 1 2 1 2 1 2: 33 + tens 2 = 35 mod 10 = 5 -> 5; 3 2 11 10 9 8 7 6 5 4 3 2: 101 mod 11 = 2 -> 9"},
    {"PA", "159999995", 8, "292 mod 11 = 6 -> 5"},
    {"PB", "160000017", 8, "59 mod 11 = 4 -> 7"},
    {"PR", "1234567850", 8, "3 2 7 6 5 4 3 2: 138 mod 11 = 6 -> 5; 4 3 2 7 6 5 4 3 2: 166 mod 11 = 1 -> 10 -> 0"},
    {"PE", "18100000000021", 13, "5 4 3 2 1 9 8 7 6 5 4 3 2: 44 mod 11 = 0 -> 11 -> 1"},
    {"PE", "032141840", 7, "8 7 6 5 4 3 2: 73 mod 11 = 7 -> 4; 9 8 7 6 5 4 3 2: 100 mod 11 = 1 -> 10 -> 0"},
    {"PI", "193016567", 8, "158 mod 11 = 4 -> 7"},
    {"RJ", "99123451", 7, "2 7 6 5 4 3 2: 131 mod 11 = 10 -> 1"},
    {"RN", "200400401", 8, "9 8 7 6 5 4 3 2: 54 * 10 = 540 mod 11 = 1 -> 1"},
    {"RN", "2004004010", 9, "10 9 8 7 6 5 4 3 2: 66 * 10 = 660 mod 11 = 0 -> 0"},
    {"RS", "0224000012", 9, "2 9 8 7 6 5 4 3 2: 64 mod 11 = 9 -> 2"},
    {"RO", "101110001", 8, "0 0 0 6 5 4 3 2: 6 + 5 = 11 mod 11 = 0 -> 11 -> 1"},
    {"RO", "00000000625213", 13, "6 5 4 3 2 9 8 7 6 5 4 3 2: 74 mod 11 = 8 -> 3"},
    {"RR", "240066281", 8, "1 2 3 4 5 6 7 8: 154 mod 9 = 1 -> 1 (the remainder is the digit)"},
    {"SC", "251040003", 8, "85 mod 11 = 8 -> 3"},
    {"SE", "271234563", 8, "151 mod 11 = 8 -> 3"},
    {"SP", "P011004243016", 9, "producer, P 1 3 4 5 6 7 8 10: 91 mod 11 = 3 -> 3"},
    {"SP", "110042490011", 8, "1 3 4 5 6 7 8 10: 164 mod 11 = 10 -> 0; 3 2 10 9 8 7 6 5 4 3 2: 122 mod 11 = 1 -> 1"},
    {"TO", "29030000009", 10, "9 8 . . 7 6 5 4 3 2: 90 mod 11 = 2 -> 9"},
    {"TO", "290227836", 8, "170 mod 11 = 5 -> 6"},
};

// Only messages that arise under a state's own rules carry this opening; those about a missing
// state or bad characters come without it.
std::string Prefixed(const std::string& uf, const std::string& message) {
  return "Insc.Estadual inválida para " + uf + " " + message;
}

TEST(StateRegistration, AValidRegistrationForEveryState) {
  for (const Registration& r : kValid) {
    EXPECT_EQ(validador::ValidarIE(r.ie, r.uf), "") << r.uf << ' ' << r.ie << ": " << r.working;
  }
}

TEST(StateRegistration, AWrongCheckDigitTellsTheRightOne) {
  TZarqValidador validator;
  validator.TipoDocto = docInscEst;
  // Adds the calculated digit to the message; without it the text ends after "inválido", as in the
  // GO row further down.
  validator.ExibeDigitoCorreto = true;
  for (const Registration& r : kValid) {
    std::string wrong = r.ie;
    const char right = wrong[r.first_dv];
    // The replacement is still a digit and always differs from the right one, so the character
    // rules hold and only the check digit is wrong. AC's 012345679 becomes 012345670.
    wrong[r.first_dv] = right == '9' ? '0' : static_cast<char>(right + 1);
    validator.Complemento = r.uf;
    validator.SetDocumento(wrong);
    EXPECT_FALSE(validator.Validar()) << r.uf << ' ' << wrong;
    // The altered position is not among those weighed in the first pass, so the calculated digit
    // is still the one from the table.
    EXPECT_EQ(validator.MsgErro(), Prefixed(r.uf, std::string("Dígito verificador inválido... Calculado: ") + right))
        << r.uf << ' ' << wrong;
  }

  // A wrong second digit reports the second one.
  validator.Complemento = "SP";
  // The ninth digit, 0, is right, so the first pass succeeds; the second gives 122 mod 11 = 1
  // against the 9 at the end.
  validator.SetDocumento("110042490019");
  EXPECT_FALSE(validator.Validar());
  EXPECT_EQ(validator.DigitoCalculado(), "1");
}

TEST(StateRegistration, Messages) {
  // The rows also fix an order of precedence. Exemption is recognised before the state is looked
  // at, and a single character is a matter of characters, not of length. A digit outside the
  // state's pattern comes before the check digit: AL's 250000013 is wrong in both, as 60 * 10 =
  // 600 mod 11 = 6 and not 3, but the second digit is reported. Positions in these messages count
  // from 1.
  const struct {
    const char* ie;
    const char* uf;
    std::string message;
    const char* reason;
  } cases[] = {
      {" isento ", "SP", "", "exempt, in any case"},
      {"Isento", "", "", "exempt needs no state"},
      {"ISENTO", "XX", "", "nor a known one"},
      {"110042490011", "", "Informe a UF no campo Complemento", "no state"},
      {"110042490011", "sp", "UF inválido: sp", "states are upper case"},
      {"110042490011", "AC,SP", "UF inválido: AC,SP", "a list of states is no state"},
      {"062.000.316/0059", "MG", "", "points and slashes are dropped"},
      {"062 000 316 0059", "MG", "Caracteres inválidos na Inscrição Estadual", "blanks stay"},
      {"1", "SP", "Caracteres inválidos na Inscrição Estadual", "one character"},
      {"01234567", "AC",
       Prefixed("AC", "Tamanho inválido: Esperado 13 caracteres, mas foram digitados somente 8 caracteres."),
       "eight digits measure against thirteen"},
      {"1100424900111", "SP",
       Prefixed("SP", "Tamanho inválido: Esperado 12 caracteres, mas foram digitados somente 13 caracteres."), "long"},
      {"012345679", "EX",
       Prefixed("EX", "Tamanho inválido: Esperado 0 caracteres, mas foram digitados somente 9 caracteres."),
       "abroad has no registrations"},
      {"250000013", "AL", Prefixed("AL", "Dígito 2 deveria ser 4 "), "a fixed digit"},
      {"P25104000", "SC", Prefixed("SC", "Dígito 1 deveria ser 0-9 "), "a producer's P elsewhere"},
      {"079876547", "GO", Prefixed("GO", "Dígito 1 deveria ser 1,2 "), "one of a list"},
      {"001000001", "RO", Prefixed("RO", "Dígito 1 deveria ser 1-9 "), "a range"},
      {"30000000100109", "DF",
       Prefixed("DF", "Tamanho inválido: Esperado 13 caracteres, mas foram digitados somente 14 caracteres."),
       "DF has one length"},
      {"0930000100109", "DF", Prefixed("DF", "Dígito 2 deveria ser 7,8 "), "DF's second digit"},
      // 1 2 3 4 5 6 7 8 weighted 9 to 2 give 156, remainder 2, digit 9: right, but 12 is no prefix of GO.
      {"123456789", "GO", Prefixed("GO", "Prefixo IE Inválido 10 ou 11 / 20 a 29"), "the prefix stays the last word"},
      {"123456780", "GO", Prefixed("GO", "Dígito verificador inválido."), "unless a check digit is wrong"},
      // BA fills "12345663" to "012345663" at once; its second digit 1 makes the modulus 10. 0 1 2 3 4 5 6
      // weighted 8 to 2 give 77 -> 3, the last digit; with that 3 weighted 2, 9 to 3 give 104 -> 6, the eighth.
      {"12345663", "BA", "", "eight digits are filled to nine"},
      // MT: 9 digits are filled to 11 whatever the setting.
      {"130000019", "MT", "", "nine digits are filled to eleven"},
  };
  for (const auto& c : cases) {
    // No settings are passed here, so the rows of BA and MT show filling that happens without
    // AjustarTamanho.
    EXPECT_EQ(validador::ValidarIE(c.ie, c.uf), c.message) << c.reason;
  }
}

TEST(StateRegistration, AdjustingTheLength) {
  TZarqValidador validator;
  validator.TipoDocto = docInscEst;
  // Short registrations are filled with zeros in front and long ones cut, so the state's length is
  // met before its other rules are applied.
  validator.AjustarTamanho = true;

  validator.Complemento = "RS";
  validator.SetDocumento("224000012");
  EXPECT_TRUE(validator.Validar()) << validator.MsgErro();
  EXPECT_EQ(validator.DoctoValidado(), "0224000012");

  validator.Complemento = "AC";
  // Sixteen digits are cut to thirteen. The result is still invalid, but for another reason, so
  // the test only rules out the message about length.
  validator.SetDocumento("1234567890123456");
  EXPECT_FALSE(validator.Validar());
  EXPECT_EQ(validator.MsgErro().find("Tamanho"), std::string::npos) << "cut to 13, never of the wrong length";

  // The zeros go in front of the producer's P.
  validator.Complemento = "SP";
  // With its P this has twelve characters and is filled to the thirteen of a producer's
  // registration. The zero pushes the P to the second place, so the pattern fails at the first.
  validator.SetDocumento("P01100424301");
  EXPECT_FALSE(validator.Validar());
  EXPECT_EQ(validator.MsgErro(), Prefixed("SP", "Dígito 1 deveria ser P "));
  // The adjusted text can be read even though validation failed.
  EXPECT_EQ(validator.DoctoValidado(), "0P01100424301");
}

}  // namespace
}  // namespace tarvo
