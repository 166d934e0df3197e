/*
 * Checks TZarqValidador, which cleans a document's text, checks its digits for the chosen kind and
 * words the result as a Portuguese message. A caller sets TipoDocto and the options, passes the
 * text to SetDocumento, calls Validar, then reads MsgErro, DoctoValidado and DigitoCalculado. The
 * later tests reuse one validator across several steps, so they also show which state lasts from
 * one document to the next. An empty message means that the document is valid.
 */
#include "foundation/validation/validator.h"
#include "message_cases.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/core/errors.h"

namespace tarvo {
namespace {

using test::ExpectMessages;

// Check digits worked out by hand:
//   CPF 123456789-09: 1*10 + 2*9 + ... + 9*2 = 210, remainder 1 gives 0; then 1*11 + ... + 9*3 + 0*2 = 255,
//     remainder 2 gives 9.
//   CPF 01234567890: 0*10 + 1*9 + 2*8 + ... + 8*2 = 156, remainder 2 gives 9; then ... + 9*2 = 210, remainder 1 gives
//   0. CNPJ 11222333000181: weights 5 4 3 2 9 8 7 6 5 4 3 2 give 102, remainder 3, digit 8; then 6 5 4 3 2 9 8 7 6 5 4
//   3 2
//     over the 13 digits give 120, remainder 10, digit 1.
//   CNPJ 11111111111111: 58, remainder 3, digit 8; then 62 + 8 * 2 = 78, remainder 1, digit 0.
//   CAEPF 123456789001: the CNPJ pair is 8 and 8; 88 + 12 = 100, less 100: "00".
//   CAEPF 112223330001: the CNPJ pair is 81; 81 + 12 = 93.
TEST(Validator, TaxpayerNumbers) {
  // A row holds the kind, the text, the complement (a state such as SP), the expected message and
  // the reason for the case. The messages separate wrong length, wrong digits and no content, so a
  // change in the order of those checks shows up here. A CPF of one repeated digit has its own
  // wording, "CPF inválido !", while other failures end in a point.
  ExpectMessages({
      {docCPF, "123.456.789-09", "", "", "punctuation is dropped"},
      {docCPF, "12345678909", "", "", "bare digits"},
      {docCPF, "123 456 789 09", "", "CPF deve ter 11 dígitos. (Apenas números)", "inner blanks stay"},
      {docCPF, "1234567890", "", "CPF deve ter 11 dígitos. (Apenas números)", "short, without AjustarTamanho"},
      {docCPF, "111.111.111-11", "", "CPF inválido !", "one repeated digit"},
      {docCPF, "123.456.789-08", "", "CPF inválido.", "second check digit"},
      {docCPF, "", "", "CPF não pode ser vazio.", "empty"},
      {docCNPJ, "11.222.333/0001-81", "", "", "valid"},
      {docCNPJ, "11.111.111/1111-11", "", "CNPJ inválido.", "repeated digits fail on their check digits"},
      {docCNPJ, "00000000000000", "", "CNPJ inválido.", "all zeros"},
      {docCNPJ, "1122233300018", "", "CNPJ deve ter 14 dígitos. (Apenas números)", "short"},
      {docCNPJ, " ", "", "CNPJ não pode ser vazio.", "blank"},
      {docCAEPF, "123.456.789/001-00", "", "", "the pair wraps past 99"},
      {docCAEPF, "12345678900188", "", "CAEPF inválido.", "the plain CNPJ pair is not a CAEPF's"},
      {docCAEPF, "00000000000000", "", "CAEPF inválido.", "all zeros"},
      {docCAEPF, "123", "", "CAEPF deve ter 14 dígitos. (Apenas números)", "short"},
      {docInscEst, "", "SP", "Inscrição Estadual não pode ser vazio.", "empty registration"},
  });
  // The free functions give the message straight back, with no validator object to set up.
  EXPECT_EQ(validador::ValidarCPF("12345678909"), "");
  EXPECT_EQ(validador::ValidarCNPJ(""), "CNPJ não pode ser vazio.");
}

TEST(Validator, ShowsTheRightDigitsWhenAsked) {
  TZarqValidador validator;
  // With this option the message names the digits that would have been right. 12345678900 ends in
  // 00, but the sums over 123456789 give 09, so the text ends in "calculado: 09".
  validator.ExibeDigitoCorreto = true;
  const struct {
    TZarqValTipoDocto kind;
    const char* documento;
    const char* message;
    const char* digits;
  } cases[] = {
      {docCPF, "12345678900", "CPF inválido... Dígito calculado: 09", "09"},
      {docCNPJ, "11111111111111", "CNPJ inválido... Digito calculado: 80", "80"},
      {docCAEPF, "11222333000181", "CAEPF inválido... Digito calculado: 93", "93"},
  };
  // One validator serves the three kinds. TipoDocto is set before Validar, which reads it at the
  // time of the call, and DigitoCalculado must hold the new pair after each round, not the one
  // before.
  for (const auto& c : cases) {
    validator.TipoDocto = c.kind;
    validator.SetDocumento(c.documento);
    EXPECT_FALSE(validator.Validar()) << c.documento;
    EXPECT_EQ(validator.MsgErro(), c.message);
    EXPECT_EQ(validator.DigitoCalculado(), c.digits);
  }
  // The last round was a CAEPF. Its plain CNPJ pair is 81, so finding 93 here proves that the
  // adjusted value was stored back in Modulo.
  EXPECT_EQ(validator.Modulo.DigitoFinal(), 93) << "the CAEPF rule leaves its digits in the calculator";
}

TEST(Validator, AdjustsTheLengthWhenAsked) {
  TZarqValidador validator;
  validator.AjustarTamanho = true;
  // No kind is set, and the default is CPF. Ten digits gain one zero on the left: 1234567890
  // becomes 01234567890, whose check digits are 90.
  validator.SetDocumento("1234567890");
  EXPECT_TRUE(validator.Validar()) << validator.MsgErro();
  EXPECT_EQ(validator.DoctoValidado(), "01234567890");
  EXPECT_EQ(validator.DigitoCalculado(), "90");

  validator.SetDocumento("123456789091");
  EXPECT_TRUE(validator.Validar()) << "a long text is cut to its first 11 digits";
  EXPECT_EQ(validator.DoctoValidado(), "12345678909");
}

TEST(Validator, MessageLifecycle) {
  TZarqValidador validator;
  validator.SetDocumento("12345678900");
  // Until Validar has run, MsgErro gives this notice, so a caller can't take a document that was
  // not checked for a valid one.
  EXPECT_EQ(validator.MsgErro(), "Função Validar não foi chamada");
  EXPECT_FALSE(validator.Validar());
  EXPECT_EQ(validator.MsgErro(), "CPF inválido.");

  validator.SetDocumento("12345678900");
  EXPECT_EQ(validator.MsgErro(), "CPF inválido.") << "an equal value changes nothing";

  // Only the kind changes; the text still has 11 digits, so the CNPJ check stops at its length.
  validator.TipoDocto = docCNPJ;
  EXPECT_FALSE(validator.Validar()) << "the kind is read again at each validation";
  EXPECT_EQ(validator.MsgErro(), "CNPJ deve ter 14 dígitos. (Apenas números)");
}

TEST(Validator, EmptyDocuments) {
  TZarqValidador validator;
  int calls = 0;
  validator.OnMsgErro = [&](const std::string&) { ++calls; };
  validator.PermiteVazio = true;
  // After the punctuation is dropped and the blanks trimmed nothing is left, so this counts as
  // empty. PermiteVazio then accepts it and the event stays silent.
  validator.SetDocumento(" ./- ");
  EXPECT_TRUE(validator.Validar());
  EXPECT_EQ(calls, 0);

  validator.PermiteVazio = false;
  // The emptiness check runs before the kind is looked up, so even an unknown kind gets a plain
  // message and one event call. With content, as below, the lookup is reached and throws.
  validator.TipoDocto = static_cast<TZarqValTipoDocto>(99);
  EXPECT_FALSE(validator.Validar());
  EXPECT_EQ(validator.MsgErro(), "Documento não pode ser vazio.") << "a kind outside the list has no name";
  EXPECT_EQ(calls, 1);

  validator.SetDocumento("1");
  EXPECT_THROW(validator.Validar(), Exception) << "a kind outside the list cannot be checked";
}

TEST(Validator, RaisesAfterTellingTheEvent) {
  TZarqValidador validator;
  // RaiseExcept turns a failed validation into an exception. OnMsgErro must run first, otherwise
  // told would still be empty in the handler.
  validator.RaiseExcept = true;
  std::string told;
  validator.OnMsgErro = [&](const std::string& mensagem) { told = mensagem; };
  validator.SetDocumento("111.111.111-11");
  try {
    validator.Validar();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(told, "CPF inválido !");
    EXPECT_EQ(e.what(), told);
  }
}

TEST(Validator, CleaningAndFormatting) {
  TZarqValidador validator;
  EXPECT_EQ(validator.LimpaDocto(" ab.c-d/e "), "ABCDE");
  validator.IgnorarChar = "";
  EXPECT_EQ(validator.LimpaDocto(" ab.c "), "AB.C") << "nothing is dropped, but the text is trimmed";
  validator.TipoDocto = docEmail;
  EXPECT_EQ(validator.LimpaDocto(" Ab.c@d.e\t"), "Ab.c@d.e") << "an address keeps its case and points";

  const struct {
    TZarqValTipoDocto kind;
    const char* documento;
    const char* complemento;
    const char* formatted;
  } cases[] = {
      {docCPF, "12345678909", "", "123.456.789-09"},
      {docCNPJ, "11.222.333/0001-81", "", "11.222.333/0001-81"},
      {docInscEst, "110.042.490.114", "SP", "110.042.490.114"},
      {docCEP, "1310100", "", "01310-100"},
      {docPlacaMercosul, "abc1d23", "", "ABC-1D23"},
      {docGTIN, "7891000315507", "", "7891000315507"},
  };
  // The marks were emptied above and have to be set again, or the points and strokes in the CNPJ
  // and registration rows would count as content. The CEP row also shows filling: seven digits,
  // 1310100, gain a leading zero before the hyphen goes in.
  validator.IgnorarChar = "./-";
  for (const auto& c : cases) {
    validator.TipoDocto = c.kind;
    validator.Complemento = c.complemento;
    validator.SetDocumento(c.documento);
    EXPECT_EQ(validator.Formatar(), c.formatted) << c.documento;
  }
}

}  // namespace
}  // namespace tarvo
