/*
 * Computes check digits by weighting the characters of a text from right to left and reducing the
 * sum by a modulus. Each route to a digit ends in TZarqCalcDigito::Calcular(), which spreads the
 * public weight range over the document, lets WeightedSum add the products and keeps the sum,
 * remainder and digit for the accessors. Those three describe the last calculation, so a changed
 * document or rule shows in them only after another call.
 */
#include "foundation/validation/check_digit.h"

#include <vector>

namespace tarvo {
namespace {

// Cuts a longer product to its first two digits, then adds those: 120 becomes 12 and gives 3, 18
// gives 9.
int64_t Fold(int64_t product) {
  while (product > 99) product /= 10;
  return product > 9 ? product / 10 + product % 10 : product;
}

// One weight for each character of the calculator's document, from left to right.
std::vector<int> Weights(const TZarqCalcDigito& calculator) {
  const int first = calculator.MultiplicadorInicial;
  const int last = calculator.MultiplicadorFinal;
  const int current = calculator.MultiplicadorAtual;
  const int step = first <= last ? 1 : -1;

  std::vector<int> weights(calculator.Documento.size());
  // A starting weight of 0 lies outside 2 to 9, so ten characters get 3, 2, 9, 8, 7, 6, 5, 4, 3, 2
  // from left to right.
  int weight = first <= current && current <= last ? current : first;
  for (auto place = weights.rbegin(); place != weights.rend(); ++place) {
    *place = weight;
    weight = weight == last ? first : weight + step;
  }
  return weights;
}

}  // namespace

int64_t WeightedSum(std::string_view digits, std::span<const int> weights, Products products) {
  if (weights.empty()) return 0;
  int64_t sum = 0;
  auto weight = weights.rbegin();
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit >= '0' && *digit <= '9') {
      const int64_t product = int64_t{*digit - '0'} * *weight;
      sum += products == Products::kFolded ? Fold(product) : product;
    }
    if (++weight == weights.rend()) weight = weights.rbegin();
  }
  return sum;
}

int CheckDigit(std::string_view digits, const CheckDigitRule& rule) { return TZarqCalcDigito().Calcular(digits, rule); }

std::string Modulo11(std::string_view documento, int peso, int base) {
  return std::to_string(CheckDigit(documento, {peso, base, frModulo11}));
}

void TZarqCalcDigito::CalculoPadrao() {
  MultiplicadorInicial = 2;
  MultiplicadorFinal = 9;
  MultiplicadorAtual = 0;
  FormulaDigito = frModulo11;
}

void TZarqCalcDigito::Calcular() {
  const bool by_ten = FormulaDigito == frModulo10;
  const int modulus = by_ten ? 10 : 11;
  soma_digitos_ = WeightedSum(Documento, Weights(*this), by_ten ? Products::kFolded : Products::kWhole);
  modulo_final_ = static_cast<int>(soma_digitos_ % modulus);
  // By 11, a remainder of 1 leaves 10, which is no single digit and becomes 0; a remainder of 4
  // gives 7.
  digito_final_ = modulus - modulo_final_ > 9 ? 0 : modulus - modulo_final_;
}

int TZarqCalcDigito::Calcular(std::string_view documento, const CheckDigitRule& rule) {
  Documento = documento;
  MultiplicadorInicial = rule.first;
  MultiplicadorFinal = rule.last;
  // Drops a starting weight set for an earlier document, which could otherwise shift this one's
  // weights.
  MultiplicadorAtual = 0;
  FormulaDigito = rule.formula;
  Calcular();
  return digito_final_;
}

}  // namespace tarvo
