/*
 * Exercises the weighted check digit calculator through its settings, its one-call form and the
 * Modulo11 shortcut. Weights are dealt out from the last character to the first, the products are
 * summed, and the formula turns the sum into a remainder and a digit.
 */
#include "foundation/validation/check_digit.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// When the weights run out they start over: nine 1s with weights 2 to 9 use up eight weights, and
// the ninth takes 2 again, for a sum of 46.
TEST(CheckDigit, WeightsRunFromTheRightAndWrap) {
  const struct {
    const char* documento;
    // A current weight of 0 means that none is set, and the run starts at the first weight.
    int first, last, current;
    TZarqCalcDigFormula formula;
    int64_t sum;
    int remainder, digit;
    const char* reason;
  } cases[] = {
      {"111111111", 9, 2, 0, frModulo11, 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 9, 53 % 11, 11 - 53 % 11, "counting down"},
      {"111111111", 2, 9, 0, frModulo11, 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 2, 46 % 11, 11 - 46 % 11, "counting up"},
      {"11", 2, 9, 5, frModulo11, 5 + 6, 0, 0, "the current weight starts the run"},
      {"11", 9, 2, 5, frModulo11, 9 + 8, 17 % 11, 11 - 17 % 11, "no current weight when counting down"},
      {"1A1", 2, 9, 0, frModulo11, 2 + 0 + 4, 6, 5, "a letter counts as 0 but takes its weight"},
      {"9", 2, 2, 0, frModulo10, 9, 9, 1, "18 folds to 9"},
      {"", 2, 9, 0, frModulo10, 0, 0, 0, "10 becomes 0"},
      {"1", 2, 9, 0, frModulo10PIS, 2, 2, 9, "11 minus the remainder by 11"},
      {"5", 2, 9, 0, frModulo11, 10, 10, 1, "remainder 10 gives 1"},
      {"6", 2, 9, 0, frModulo11, 12, 1, 0, "remainder 1 gives 0"},
  };
  for (const auto& c : cases) {
    // A new calculator for each row keeps settings and results of one row out of the next.
    TZarqCalcDigito calculator;
    calculator.Documento = c.documento;
    calculator.MultiplicadorInicial = c.first;
    calculator.MultiplicadorFinal = c.last;
    calculator.MultiplicadorAtual = c.current;
    calculator.FormulaDigito = c.formula;
    calculator.Calcular();
    EXPECT_EQ(calculator.SomaDigitos(), c.sum) << c.reason;
    EXPECT_EQ(calculator.ModuloFinal(), c.remainder) << c.reason;
    EXPECT_EQ(calculator.DigitoFinal(), c.digit) << c.reason;
  }
}

TEST(CheckDigit, Modulo11AnswersOneDigit) {
  EXPECT_EQ(Modulo11("000", 2, 9), "0");
  // 1 * 2 = 2, remainder 2, digit 11 - 2 = 9.
  EXPECT_EQ(Modulo11("1", 2, 9), "9");
  // 5 * 2 + 2 * 3 = 16, remainder 5, digit 6.
  EXPECT_EQ(Modulo11("25"), "6");
}

TEST(CheckDigit, DefaultsAreRestoredButResultsKept) {
  TZarqCalcDigito calculator;
  // The weight starts at 5, so the sum is 5 and modulo 10 gives 10 - 5 = 5. CalculoPadrao then
  // resets the settings alone, and both results can still be read.
  calculator.Calcular("1", {5, 7, frModulo10});
  calculator.CalculoPadrao();
  EXPECT_EQ(calculator.MultiplicadorInicial, 2);
  EXPECT_EQ(calculator.MultiplicadorFinal, 9);
  EXPECT_EQ(calculator.FormulaDigito, frModulo11);
  EXPECT_EQ(calculator.SomaDigitos(), 5);
  EXPECT_EQ(calculator.DigitoFinal(), 5);
}

}  // namespace
}  // namespace tarvo
