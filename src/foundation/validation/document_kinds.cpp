// The rules for states, postal codes, PIS, cheques, SUFRAMA, RENAVAM, driving licences, health cards, credit cards,
// plates and e-mail addresses.
#include <algorithm>
#include <array>
#include <string>

#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/validation/validator.h"

namespace tarvo {
namespace {

// Both ends belong to the range and have eight digits, so comparing them as text orders them as
// numbers would be.
struct PostalRange {
  std::string_view from;
  std::string_view to;
  std::string_view uf;
};

// Tried in this order. Codes below 01000000 and from 78900000 to 78999999 belong to no state.
constexpr PostalRange kPostalRanges[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"77000000", "77999999", "TO"},
    {"78000000", "78899999", "MT"}, {"76800000", "76999999", "RO"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"},
};

// Characters that no e-mail address of ours may hold, the blank among them.
constexpr std::string_view kEmailForbidden = " àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³";

// Holds for 0 to 9 only; a larger value would give a character that is not a digit.
char Digit(int value) { return static_cast<char>('0' + value); }

// The repeated-digit numbers that pass every check-digit rule of eleven digits.
bool OneRepeatedDigit(std::string_view digits) {
  // An empty text would count as repeated, so the length is checked before the call.
  return std::ranges::all_of(digits, [&](char c) { return c == digits.front(); });
}

}  // namespace

// An empty result means valid, here and in the other rules. The qualified name is needed because
// this member hides the free function of the same name.
std::string TZarqValidador::ValidarUF(std::string_view uf) {
  if (::tarvo::ValidarUF(uf)) return {};
  return "UF inválido: " + std::string(uf);
}

std::string TZarqValidador::ValidarUF() { return ValidarUF(docto_); }

std::string TZarqValidador::ValidarCEP() {
  // Padding comes before the length test, so that a code that lost its leading zero, such as
  // 1001000, is read as 01001000.
  if (AjustarTamanho) docto_ = PadLeft(Trim(docto_), 8, '0');
  if (!HasDigits(8)) return "CEP deve ter 8 dígitos. (Apenas números)";
  Complemento = std::string(Trim(Complemento));
  if (!Complemento.empty()) {
    if (std::string problem = ValidarUF(Complemento); !problem.empty()) return problem;
  }
  // The state is tested together with the range: 01001000 lies in the range of SP, so with RJ in
  // Complemento no entry matches. The comparison is exact, capitals included.
  const bool found = std::ranges::any_of(kPostalRanges, [&](const PostalRange& range) {
    return range.from <= docto_ && docto_ <= range.to && (Complemento.empty() || range.uf == Complemento);
  });
  if (found) return {};
  return Complemento.empty() ? "CEP inválido !" : "CEP inválido para " + Complemento + " !";
}

std::string TZarqValidador::ValidarPIS() {
  AdjustLength(11);
  if (!HasDigits(11)) return "PIS deve ter 11 dígitos. (Apenas números)";
  // Ten digits take the weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 from the left; the eleventh, at index
  // 10, is the check digit and stays out of the sum.
  const int digit = Modulo.Calcular(docto_.substr(0, 10), {2, 9, frModulo10PIS});
  return CompareDigits({Digit(digit)}, 10, "PIS inválido.", ".. Dígito calculado: ");
}

std::string TZarqValidador::ValidarCheque() {
  if (!StrIsNumber(docto_)) return "Digite apenas os números do Cheque";
  // The last character is the check digit, whatever the length. The subtraction relies on
  // StrIsNumber having refused an empty text, since size() is unsigned.
  const int digit = Modulo.Calcular(std::string_view(docto_).substr(0, docto_.size() - 1));
  return CompareDigits({Digit(digit)}, docto_.size() - 1, "Número de Cheque inválido.", ".. Dígito correto: ");
}

std::string TZarqValidador::ValidarSuframa() {
  if (docto_.size() < 9 || !StrIsNumber(docto_)) return "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)";
  // Only the first eight digits enter the sum, even when the code is longer than nine; the check
  // digit stands at index 8.
  const int digit = Modulo.Calcular(docto_.substr(0, 8));
  return CompareDigits({Digit(digit)}, 8, "Número SUFRAMA inválido.", " Dígito calculado: ");
}

std::string TZarqValidador::ValidarRenavam() {
  AdjustLength(11);
  if (!HasDigits(11)) return "RENAVAM deve ter 11 dígitos. (Apenas números)";
  // The weights 3298765432 from the left and (sum * 10) mod 11, with 10 as 0, give the same digit as the usual
  // modulus-11 rule: (10 * sum) mod 11 is 11 minus the remainder, or 0.
  const int digit = Modulo.Calcular(docto_.substr(0, 10));
  // With a sum of 146 the remainder is 3 and the digit 8; the other form agrees, as 1460 mod 11 is
  // also 8.
  return CompareDigits({Digit(digit)}, 10, "RENAVAM inválido.", ".. Dígito calculado: ");
}

std::string TZarqValidador::ValidarEmail() {
  // Reads documento_, where the other rules here read docto_.
  const std::string_view address = documento_;
  if (address.empty()) return "e-mail não pode ser vazio!";
  if (Utf8Length(address) < 8) return "e-mail não pode conter menos do que 8 caracteres!";

  const std::size_t at = address.find('@');
  bool valid = at != std::string_view::npos && address.find('@', at + 1) == std::string_view::npos &&
               address.find("..") == std::string_view::npos && address.find('.', at + 1) != std::string_view::npos;
  valid = valid && address.front() != '.' && address.front() != '@' && address.back() != '.' && address.back() != '@';
  // The tests above must come first: they ensure that an "@" exists and is neither the first nor
  // the last character, so both neighbours can be read.
  valid = valid && address[at + 1] != '.' && address[at - 1] != '.';
  // Goes by whole characters, because a search for single bytes would refuse allowed ones: "©"
  // ends in the same byte as the forbidden "é".
  for (std::string_view rest = address; valid && !rest.empty();) {
    const std::string_view c = Utf8Left(rest, 1);
    rest.remove_prefix(c.size());
    valid = kEmailForbidden.find(c) == std::string_view::npos;
  }
  return valid ? std::string() : "e-mail inválido!";
}

std::string TZarqValidador::ValidarCNH() {
  if (!HasDigits(11)) return "C.N.H. deve ter 11 dígitos. (Apenas números)";
  if (OneRepeatedDigit(docto_)) return "C.N.H. não deve conter números repetidos !";

  constexpr std::array<int, 9> kDescending{9, 8, 7, 6, 5, 4, 3, 2, 1};
  constexpr std::array<int, 9> kAscending{1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The nine digits meet nine weights, so each weight list lines up with them from left to right
  // without repeating.
  const std::string_view base = std::string_view(docto_).substr(0, 9);
  int first = static_cast<int>(WeightedSum(base, kDescending) % 11);
  // Must be taken before the next line turns a first remainder of 10 into 0, since that 10 also
  // lowers the second digit by 2.
  const int correction = first == 10 ? -2 : 0;
  if (first > 9) first = 0;
  int second = static_cast<int>(WeightedSum(base, kAscending) % 11) + correction;
  // With the correction, a second remainder of 0 becomes -2 and then 9, while 1 becomes -1, then
  // 10, and ends as 0 on the next line.
  if (second < 0) second += 11;
  if (second > 9) second = 0;
  if (docto_[9] != Digit(first) || docto_[10] != Digit(second)) return "C.N.H. Inválida !!";
  return {};
}

std::string TZarqValidador::ValidarCNS() {
  AdjustLength(15);
  if (Utf8Length(docto_) != 15) return "O número do Cartão Nacional do SUS deve ter 15 dígitos";

  // The first digit chooses the rule; a number that starts with anything but 1, 2, 7, 8 or 9 stays
  // invalid.
  bool valid = false;
  if (docto_[0] == '1' || docto_[0] == '2') {
    // The card is the eleven digits of a personal number followed by "000" or "001" and a check digit.
    const std::string person = docto_.substr(0, 11);
    // Weights 5 to 15 from the right are those the eleven digits have in the full number, where
    // the last four places weigh 4, 3, 2 and 1.
    const int digit = Modulo.Calcular(person, {5, 15, frModulo11});
    std::string expected = person;
    if (Modulo.ModuloFinal() == 1) {
      // A remainder of 1 would need a check digit of 10. The 1 in "001" has weight 2 and adds 2 to
      // the sum, so the remainder becomes 3 and the number ends in "0018".
      expected += "001" + std::to_string(11 - static_cast<int>((Modulo.SomaDigitos() + 2) % 11));
    } else {
      // A remainder of 4 gives "0007", which brings the sum over all fifteen digits to a multiple
      // of 11.
      expected += "000" + std::to_string(digit);
    }
    valid = docto_ == expected;
  } else if (docto_[0] == '7' || docto_[0] == '8' || docto_[0] == '9') {
    // Called for the sum alone: here the check digit is part of the fifteen digits, so the
    // returned digit has no use.
    Modulo.Calcular(docto_, {1, 15, frModulo11});
    valid = Modulo.SomaDigitos() % 11 == 0;
  }
  return valid ? std::string() : "O número do Cartão Nacional do SUS informado é inválido!";
}

std::string TZarqValidador::ValidarCartaoCredito() {
  if (!StrIsNumber(docto_)) return "Cartão deve ter apenas Números";
  // Weights 2 and 1 from the right with folded products: the Luhn digit.
  const int digit = Modulo.Calcular(std::string_view(docto_).substr(0, docto_.size() - 1), {2, 1, frModulo10});
  // For 7992739871 the folded products add up to 67, the remainder by 10 is 7 and the last digit
  // must be 3.
  return CompareDigits({Digit(digit)}, docto_.size() - 1, "Numero do Cartão Inválido.", ".. Dígito calculado: ");
}

std::string TZarqValidador::ValidarPlaca() {
  // Tests only length and kind of character; the order of letters and digits is left open.
  if (docto_.size() != 7 || !std::ranges::all_of(docto_, CharIsAlphaNum))
    return "Placa deve ter 7 dígitos. (Somente letras e números)";
  return {};
}

}  // namespace tarvo
