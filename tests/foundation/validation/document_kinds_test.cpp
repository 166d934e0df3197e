/*
 * Feeds documents of many kinds to the validator and compares the exact message, where an empty
 * one means valid. Most cases are rows for ExpectMessages, which calls ValidarDocumento with the
 * kind, the document and a complement; for postal codes the complement is a state. Where a
 * document breaks several rules, the expected text also fixes which rule answers first, so
 * reordering checks in the validator can break rows here. Settings and the adjusted document are
 * out of reach of the table and are tested on a TZarqValidador.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/validation/validator.h"
#include "message_cases.h"

namespace tarvo {
namespace {

using test::ExpectMessages;

TEST(DocumentKinds, StatesArePlainMembers) {
  // The state is the document here, so it is cleaned and "ex" passes; as a complement, lower case
  // is refused. "AC,AL" and "C" would both pass a plain substring search in a comma-separated list
  // of states, which is why they must fail.
  ExpectMessages({
      {docUF, "SP", "", "", "a state"},
      {docUF, "ex", "", "", "abroad, upper-cased by the cleaning"},
      {docUF, "XX", "", "UF inválido: XX", "unknown"},
      {docUF, "AC,AL", "", "UF inválido: AC,AL", "a piece of the list is no state"},
      {docUF, "C", "", "UF inválido: C", "a piece of an abbreviation"},
  });
}

TEST(DocumentKinds, PostalCodes) {
  // Without a state the code may lie in the range of some state; with one it must lie in that
  // state's own ranges, and the message then names the state. A state may have more than one
  // range, so comparing with its lowest and highest code is not enough: 69350000 lies between the
  // two ranges of AM but belongs to RR.
  ExpectMessages({
      {docCEP, "01310-100", "SP", "", "in the state's range"},
      {docCEP, "01310-100", "", "", "in some range"},
      {docCEP, "01310-100", "RJ", "CEP inválido para RJ !", "another state's range"},
      {docCEP, "01310-100", "sp", "UF inválido: sp", "states are upper case"},
      {docCEP, "01310-100", "SP,RJ", "UF inválido: SP,RJ", "a list is no state"},
      {docCEP, "69350000", "RR", "", "RR lies between two ranges of AM"},
      {docCEP, "69450000", "AM", "", "AM's second range"},
      {docCEP, "78950000", "", "CEP inválido !", "the gap between MT and MS"},
      {docCEP, "00999999", "", "CEP inválido !", "below every range"},
      {docCEP, "1310100", "SP", "CEP deve ter 8 dígitos. (Apenas números)", "short"},
  });

  TZarqValidador validator;
  validator.TipoDocto = docCEP;
  // Blanks around the state are removed, and the trimmed value is written back to the public
  // field.
  validator.Complemento = " SP ";
  // With this setting "1310100" is filled with a zero in front to eight digits; without it the
  // same code is refused as short in the table above.
  validator.AjustarTamanho = true;
  validator.SetDocumento("1310100");
  EXPECT_TRUE(validator.Validar()) << validator.MsgErro();
  EXPECT_EQ(validator.Complemento, "SP") << "the state is kept trimmed";
  EXPECT_EQ(validator.DoctoValidado(), "01310100");
}

// Check digits worked out by hand; weights are listed from the first digit.
TEST(DocumentKinds, CheckDigitRules) {
  // Cleaning depends on the kind: points and dashes in a PIS are dropped, but blanks in a card
  // number are an error. RENAVAM multiplies the sum by 10 and takes the remainder itself as the
  // digit, instead of subtracting it from 11. The repeated CNH needs a rule of its own because its
  // digits are arithmetically right: 2 * 45 = 90 leaves remainder 2 in both passes, which matches
  // the final 22.
  ExpectMessages({
      // PIS: 3 2 9 8 7 6 5 4 3 2 over 1234567890 give 231, remainder 0, 11 becomes 0.
      {docPIS, "123.45678.90-0", "", "", "PIS"},
      // 2 * 3 = 6, remainder 6, digit 5.
      {docPIS, "20000000005", "", "", "PIS"},
      {docPIS, "20000000004", "", "PIS inválido.", "PIS check digit"},
      {docPIS, "2000000000", "", "PIS deve ter 11 dígitos. (Apenas números)", "PIS short"},
      // Cheque: 123456 weighted 7 6 5 4 3 2 give 77, remainder 0, digit 0.
      {docNumCheque, "1234560", "", "", "cheque"},
      {docNumCheque, "0", "", "", "a single 0 is its own digit over nothing"},
      {docNumCheque, "5", "", "Número de Cheque inválido.", "a single 5 is not"},
      {docNumCheque, "12A", "", "Digite apenas os números do Cheque", "letters"},
      // SUFRAMA: 10010000 weighted 9 to 2 give 9 + 6 = 15, remainder 4, digit 7; later digits are not examined.
      {docSuframa, "100100007", "", "", "SUFRAMA"},
      {docSuframa, "1001000079", "", "", "SUFRAMA longer"},
      {docSuframa, "100100008", "", "Número SUFRAMA inválido.", "SUFRAMA check digit"},
      {docSuframa, "10010000", "", "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)", "short"},
      // RENAVAM: 3 2 9 8 7 6 5 4 3 2 over 1000000001 give 5, times 10 is 50, mod 11 is 6.
      {docRenavam, "10000000016", "", "", "RENAVAM"},
      // Over 0000000005: 10, times 10 is 100, mod 11 is 1.
      {docRenavam, "00000000051", "", "", "RENAVAM"},
      {docRenavam, "10000000015", "", "RENAVAM inválido.", "RENAVAM check digit"},
      {docRenavam, "1000000001", "", "RENAVAM deve ter 11 dígitos. (Apenas números)", "RENAVAM short"},
      // CNH 123456789: 9 8 ... 1 give 165, remainder 0; 1 2 ... 9 give 285, remainder 10, which becomes 0.
      {docCNH, "12345678900", "", "", "CNH"},
      // CNH 100000001: 9 + 1 = 10 becomes 0 and carries -2; 1 + 9 = 10, less 2, is 8.
      {docCNH, "10000000108", "", "", "CNH with the carried correction"},
      {docCNH, "10000000100", "", "C.N.H. Inválida !!", "CNH without the correction"},
      {docCNH, "22222222222", "", "C.N.H. não deve conter números repetidos !", "CNH repeated"},
      {docCNH, "1234567890", "", "C.N.H. deve ter 11 dígitos. (Apenas números)", "CNH short"},
      // Luhn: 4 then fourteen 1s doubled alternately give 8 + 7 * 2 + 7 = 29, digit 1.
      {docCartaoCredito, "4111111111111111", "", "", "16 digits"},
      // 7992739871: from the right 1*2=2, 7, 8*2=16->7, 9, 3*2=6, 7, 2*2=4, 9, 9*2=18->9, 7: 67, digit 3.
      {docCartaoCredito, "79927398713", "", "", "11 digits"},
      {docCartaoCredito, "4111111111111112", "", "Numero do Cartão Inválido.", "check digit"},
      {docCartaoCredito, "4111 1111", "", "Cartão deve ter apenas Números", "blanks"},
  });
}

TEST(DocumentKinds, GtinAndItsPrefix) {
  // Shorter codes are filled with zeros to 14 places so that the weights 3 1 3 1 line up for every
  // length. The 12-digit row has an allowed length but fails on its digit: 0078910003155 gives 83,
  // so the digit would be 7 and not 0. The prefix is looked at only after the GTIN itself has
  // passed: 1400000000008 has a wrong digit as well as an unlisted prefix, and the digit is what
  // gets reported.
  ExpectMessages({
      // 0789100031550 weighted 3 1 3 1 ... from the left: 73, up to 80 is 7.
      {docGTIN, "7891000315507", "", "", "GTIN-13"},
      // 0000009638507: 27 + 6 + 9 + 8 + 15 + 0 + 21 = 86, digit 4.
      {docGTIN, "96385074", "", "", "GTIN-8"},
      {docGTIN, "7891000315508", "", "Código GTIN inválido.", "check digit"},
      {docGTIN, "789100031550", "", "Código GTIN inválido.", "GTIN-12 of the same digits"},
      {docGTIN, "78910003155", "", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.", "11"},
      {docGTIN, "7891000A15507", "", "Código GTIN inválido, o código GTIN deve conter somente números.", "letter"},
      {docPrefixoGTIN, "7891000315507", "", "", "GS1 Brasil"},
      {docPrefixoGTIN, "96385074", "", "", "a GTIN-8 takes its prefix after six zeros: 963"},
      // 140000000000: 1 + 4 * 3 = 13, digit 7.
      {docPrefixoGTIN, "1400000000007", "", "Prefixo \"140\" do GTIN \"1400000000007\" informado inválido", "no range"},
      {docPrefixoGTIN, "1400000000008", "", "Código GTIN inválido.", "the GTIN rule speaks first"},
  });
}

TEST(DocumentKinds, HealthCards) {
  // The first digit selects the rule. For an ordinary card, remainder 1 would call for the digit
  // 10, so the three digits before the last become "001". That 1 stands at weight 2 and raises the
  // sum from 23 to 25, remainder 3, digit 8. The complete number then weighs 23 + 2 + 8 = 33, a
  // multiple of 11, the same condition that a provisional card must meet directly.
  ExpectMessages({
      // Weights 15 to 5 over the first eleven digits. 10000000000: 15, remainder 4, "000" and 7.
      {docCNS, "100000000000007", "", "", "an ordinary card"},
      // 10000001000: 15 + 8 = 23, remainder 1: "001" and 11 - (25 mod 11) = 8.
      {docCNS, "100000010000018", "", "", "remainder 1"},
      {docCNS, "100000010000007", "", "O número do Cartão Nacional do SUS informado é inválido!", "not with 000"},
      // 10000000010: 15 + 6 = 21, remainder 10: "000" and 1.
      {docCNS, "100000000100001", "", "", "remainder 10"},
      // Weights 15 to 1 over all fifteen: 7 * 15 + 1 * 5 = 110, a multiple of 11.
      {docCNS, "700000000010000", "", "", "a provisional card"},
      {docCNS, "700000000020000", "", "O número do Cartão Nacional do SUS informado é inválido!", "not a multiple"},
      {docCNS, "300000000000007", "", "O número do Cartão Nacional do SUS informado é inválido!", "first digit"},
      {docCNS, "10000000000007", "", "O número do Cartão Nacional do SUS deve ter 15 dígitos", "short"},
  });
}

TEST(DocumentKinds, PlatesAndAddresses) {
  // Plates are cleaned before they are measured, but e-mail addresses are not trimmed, so a blank
  // at either end is an error. Three blanks are reported as empty, not as too short, so emptiness
  // must be tested before length. The malformed addresses have at least eight characters, which
  // lets them get past the length rule to the layout rule.
  ExpectMessages({
      {docPlacaMercosul, "ABC1D23", "", "", "new layout"},
      {docPlacaMercosul, "abc-1234", "", "", "old layout, cleaned"},
      {docPlacaMercosul, "AB1234", "", "Placa deve ter 7 dígitos. (Somente letras e números)", "short"},
      {docPlacaMercosul, "ABÇ1234", "", "Placa deve ter 7 dígitos. (Somente letras e números)", "a letter outside A-Z"},
      {docEmail, "ab@c.com", "", "", "eight characters"},
      {docEmail, "a@b.com", "", "e-mail não pode conter menos do que 8 caracteres!", "seven"},
      {docEmail, " ab@cd.com", "", "e-mail inválido!", "a blank before"},
      {docEmail, "ab@cd.com ", "", "e-mail inválido!", "a blank after"},
      {docEmail, "a+b@cd.com", "", "e-mail inválido!", "a plus"},
      {docEmail, "josé@cd.com", "", "e-mail inválido!", "an accent"},
      {docEmail, "ab@cd@ef.com", "", "e-mail inválido!", "two at signs"},
      {docEmail, "ab@.cd.com", "", "e-mail inválido!", "a point after the at sign"},
      {docEmail, "ab.@cd.com", "", "e-mail inválido!", "a point before it"},
      {docEmail, "ab@cd..com", "", "e-mail inválido!", "two points"},
      {docEmail, "ab.cd@com", "", "e-mail inválido!", "no point after the at sign"},
      {docEmail, "abcdef.com", "", "e-mail inválido!", "no at sign"},
      {docEmail, "   ", "", "E-Mail não pode ser vazio.", "blank"},
  });
}

}  // namespace
}  // namespace tarvo
