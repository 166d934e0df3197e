/*
 * Checks municipality and registration codes by recomputing their last digit with WeightedSum, and
 * offers small text helpers. The digit checks turn their input into text first and compare the
 * computed digit with the character found there. Nothing here keeps state between calls.
 */
#include "foundation/fiscal/fiscal_checks.h"

#include <algorithm>
#include <array>

#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/validation/check_digit.h"

namespace tarvo {
namespace {

// The weighted rule gives another last digit for each of these; 2201919 sums to 19 and would end
// in 1.
constexpr int kExemptMunicipalities[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                         3152131, 4305871, 5203939, 5203962};

}  // namespace

bool ValidarMunicipio(int Municipio) {
  if (Municipio == 9999999) return true;
  const std::string code = std::to_string(Municipio);
  for (const int exempt : kExemptMunicipalities) {
    // Matching on six digits leaves the listed last digit as the one accepted: 2201911 satisfies
    // the weights but is refused here.
    if (std::to_string(exempt).substr(0, 6) == code.substr(0, 6)) return Municipio == exempt;
  }
  if (code.size() != 7 || !ValidarCodigoUF(std::stoi(code.substr(0, 2))) || code.substr(2, 4) == "0000") {
    return false;
  }
  static constexpr std::array<int, 7> kWeights{1, 2, 1, 2, 1, 2, 0};
  // 3550308 gives 3+1+5+0+3+0 = 12 (the product 10 folds to 1), so the digit is 8. The last
  // weight, 0, leaves the check digit out of the sum.
  const std::int64_t sum = WeightedSum(code, kWeights, Products::kFolded);
  const int digit = sum % 10 == 0 ? 0 : static_cast<int>(10 - sum % 10);
  return digit == code[6] - '0';
}

bool ValidarISUF(std::string_view ISUF) {
  const std::string digits = OnlyNumber(ISUF);
  if (digits.size() < 9) return false;
  static constexpr std::array<int, 8> kWeights{9, 8, 7, 6, 5, 4, 3, 2};
  const std::int64_t sum = WeightedSum(std::string_view(digits).substr(0, 8), kWeights);
  int digit = static_cast<int>(11 - sum % 11);
  // The subtraction gives 1 to 11, and both 10 and 11 become 0.
  if (digit > 9) digit = 0;
  return digit == digits[8] - '0';
}

bool ValidarNumeros(std::string_view s) { return StrIsNumber(s); }

bool SubStrEmSubStr(std::string_view SubStr1, std::string_view SubStr2) {
  for (std::size_t start = SubStr2.find('|'); start != std::string_view::npos;) {
    const std::size_t end = SubStr2.find('|', start + 1);
    if (end == std::string_view::npos) return false;
    const std::string_view item = SubStr2.substr(start + 1, end - start - 1);
    // An empty item would be a prefix of everything, so it is skipped.
    if (!item.empty() && SubStr1.substr(0, item.size()) == item) return true;
    start = end;
  }
  return false;
}

std::size_t RetornarPosEx(std::string_view SubStr, std::string_view S, std::size_t Offset) {
  return PosExA(SubStr, S, Offset);
}

namespace auxiliar {
std::string IntToStrZero(std::int64_t Numero, int tamanho) {
  if (tamanho <= 0) return {};
  // Prepending the full width in zeros guarantees enough characters to cut: 5 to width 3 is 0005,
  // then 005.
  const std::string text = std::string(static_cast<std::size_t>(tamanho), '0') + std::to_string(Numero);
  return text.substr(text.size() - static_cast<std::size_t>(tamanho));
}
}  // namespace auxiliar

}  // namespace tarvo
