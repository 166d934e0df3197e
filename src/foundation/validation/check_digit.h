#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

// How a weighted sum becomes a check digit.
enum TZarqCalcDigFormula : int {
  frModulo11,     // 11 minus the remainder by 11; remainders 0 and 1 give 0
  frModulo10PIS,  // the same digit, under the name that the PIS rule gives it
  frModulo10,     // products are folded (12 counts as 3); 10 minus the remainder by 10; remainder 0 gives 0
};

enum class Products {
  kWhole,
  kFolded,  // a product above 9 counts as the sum of its first two digits
};

// The sum under every check digit. The last weight falls on the last character, and the weights repeat leftwards when
// the text is longer. A character that is not a digit counts as 0 but takes its weight.
int64_t WeightedSum(std::string_view digits, std::span<const int> weights, Products products = Products::kWhole);

// Weights that run from `first`, on the rightmost digit, up or down to `last`, and then start again.
struct CheckDigitRule {
  int first = 2;
  int last = 9;
  TZarqCalcDigFormula formula = frModulo11;
};

// The check digit of `digits`, 0 to 9. The default rule is that of the CNPJ and the access key.
int CheckDigit(std::string_view digits, const CheckDigitRule& rule = {});

// The modulus-11 check digit, as text, with weights from `peso` to `base`.
std::string Modulo11(std::string_view documento, int peso = 2, int base = 9);

// The calculator behind CheckDigit, for callers that also need the sum or the remainder.
class TZarqCalcDigito {
 public:
  int MultiplicadorInicial = 2;
  int MultiplicadorFinal = 9;  // below the initial one, the weights count down
  int MultiplicadorAtual = 0;  // weight of the rightmost digit, if it lies from the initial up to the final one
  TZarqCalcDigFormula FormulaDigito = frModulo11;
  std::string Documento;

  // Restores the default weights and formula; the document and the results stay.
  void CalculoPadrao();
  void Calcular();
  // Sets the document and the rule, calculates and returns the digit.
  int Calcular(std::string_view documento, const CheckDigitRule& rule = {});

  int DigitoFinal() const { return digito_final_; }
  int64_t SomaDigitos() const { return soma_digitos_; }
  int ModuloFinal() const { return modulo_final_; }

 private:
  friend class TZarqValidador;  // the CAEPF rule adjusts the digit

  int digito_final_ = 0;
  int64_t soma_digitos_ = 0;
  int modulo_final_ = 0;
};

}  // namespace tarvo
