// The state-registration rule: one engine, and per state a length, a pattern of allowed characters and the weights
// of its check digits.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/validation/validator.h"

namespace tarvo {
namespace {

// The registration is examined right-aligned in this many positions.
constexpr std::size_t kPositions = 14;

// Row r, column c: the weight of position 15 - c, so that column 1 weighs the rightmost character.
constexpr int kPesos[14][14] = {
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},   {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5},
    {2, 0, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},   {0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0},   {0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 0, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5},   {0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8},
    {0, 0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7},   {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3, 0}, {0, 0, 0, 0, 10, 8, 7, 6, 5, 4, 3, 1, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 0, 0},  {0, 0, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7},
};

// How one check digit is worked out. Letters: A adds the tens of every product, B multiplies the sum by ten, C adds
// 5 + 4 * FatorF (A, B and C exclude one another, in that order); E makes the digit the modulus minus the remainder,
// else the remainder itself is the digit.
struct Pass {
  std::string_view letters;
  int modulus = 0;
  int row = 0;  // of kPesos; 0 for no pass
};

enum class Variant { kAny, kLength, kProducer };

struct StateRule {
  std::string_view uf;
  Variant variant;
  std::size_t when_length;  // for Variant::kLength
  std::size_t tamanho;
  // One entry per character, from the first; "x*n" stands for n entries "x". "DVX" and "DVY" are digits that hold
  // the first and the second check digit.
  std::string_view pattern;
  Pass first;
  Pass second;
  int fator_f = 0;  // what a check digit of 11 becomes
  int fator_g = 0;  // what a check digit of 10 becomes
};

constexpr Pass kE1{"E", 11, 1};

// A state's variants come before its entry for any other length.
constexpr StateRule kRules[] = {
    {"AC", Variant::kLength, 9, 9, "0 1 0-9*6 DVX", kE1, {}},
    {"AC", Variant::kAny, 0, 13, "0 1 0-9*9 DVX DVY", {"E", 11, 2}, kE1},
    {"AL", Variant::kAny, 0, 9, "2 4 0-9*6 DVX", {"BD", 11, 1}, {}},
    {"AP", Variant::kAny, 0, 9, "0 3 0-9*6 DVX", {"CE", 11, 1}, {}},
    {"AM", Variant::kAny, 0, 9, "0-9*8 DVX", kE1, {}},
    {"BA", Variant::kAny, 0, 9, "0-9*7 DVY DVX", {"E", 11, 2}, {"E", 11, 3}},
    {"CE", Variant::kAny, 0, 9, "0 0-9*7 DVX", kE1, {}},
    {"DF", Variant::kAny, 0, 13, "0 7,8 0-9*9 DVX DVY", {"E", 11, 2}, kE1},
    {"ES", Variant::kAny, 0, 9, "0-9*8 DVX", kE1, {}},
    {"GO", Variant::kAny, 0, 9, "1,2 0-9*7 DVX", kE1, {}},
    {"MA", Variant::kAny, 0, 9, "1 2 0-9*6 DVX", kE1, {}},
    {"MT", Variant::kAny, 0, 11, "0-9*10 DVX", kE1, {}},
    {"MS", Variant::kAny, 0, 9, "2 8 0-9*6 DVX", kE1, {}},
    {"MG", Variant::kAny, 0, 13, "0-9*11 DVX DVY", {"AE", 10, 10}, {"E", 11, 11}},
    {"PA", Variant::kAny, 0, 9, "1 5 0-9*6 DVX", kE1, {}},
    {"PB", Variant::kAny, 0, 9, "1 6 0-9*6 DVX", kE1, {}},
    {"PR", Variant::kAny, 0, 10, "0-9*8 DVX DVY", {"E", 11, 9}, {"E", 11, 8}},
    {"PE", Variant::kLength, 14, 14, "1 8 1-9 0-9*10 DVX", {"E", 11, 7}, {}, 1},
    {"PE", Variant::kAny, 0, 9, "0-9*7 DVX DVY", {"E", 11, 14}, {"E", 11, 7}},
    {"PI", Variant::kAny, 0, 9, "1 9 0-9*6 DVX", kE1, {}},
    {"RJ", Variant::kAny, 0, 8, "1,7,8,9 0-9*6 DVX", {"E", 11, 8}, {}},
    {"RN", Variant::kLength, 9, 9, "2 0 0-9*6 DVX", {"BD", 11, 1}, {}},
    {"RN", Variant::kAny, 0, 10, "2 0 0-9*7 DVX", {"BD", 11, 11}, {}},
    {"RS", Variant::kAny, 0, 10, "0-9*9 DVX", kE1, {}},
    {"RO", Variant::kLength, 9, 9, "1-9 0-9*7 DVX", {"E", 11, 4}, {}, 1},
    {"RO", Variant::kAny, 0, 14, "0-9*13 DVX", kE1, {}, 1},
    {"RR", Variant::kAny, 0, 9, "2 4 0-9*6 DVX", {"D", 9, 5}, {}},
    {"SC", Variant::kAny, 0, 9, "0-9*8 DVX", kE1, {}},
    {"SE", Variant::kAny, 0, 9, "0-9*8 DVX", kE1, {}},
    {"SP", Variant::kProducer, 0, 13, "P 0-9*8 DVX 0-9*3", {"D", 11, 12}, {}},
    {"SP", Variant::kAny, 0, 12, "0-9*8 DVX 0-9*2 DVY", {"D", 11, 12}, {"D", 11, 13}},
    {"TO", Variant::kLength, 11, 11, "2 9 0,9 1,2,3,9 0-9*6 DVX", {"E", 11, 6}, {}},
    {"TO", Variant::kAny, 0, 9, "0-9*8 DVX", kE1, {}},
};

const StateRule* FindRule(std::string_view uf, std::string_view registration) {
  for (const StateRule& rule : kRules) {
    if (rule.uf != uf) continue;
    if (rule.variant == Variant::kAny) return &rule;
    if (rule.variant == Variant::kLength && registration.size() == rule.when_length) return &rule;
    if (rule.variant == Variant::kProducer && registration.starts_with('P')) return &rule;
  }
  return nullptr;
}

// The pattern entries of the 14 positions; those before the registration are empty.
std::array<std::string_view, kPositions> Positions(std::string_view pattern) {
  std::vector<std::string_view> entries;
  while (!pattern.empty()) {
    const std::size_t end = pattern.find(' ');
    std::string_view token = pattern.substr(0, end);
    pattern.remove_prefix(end == std::string_view::npos ? pattern.size() : end + 1);
    std::size_t repeat = 1;
    if (const std::size_t star = token.find('*'); star != std::string_view::npos) {
      repeat = std::stoul(std::string(token.substr(star + 1)));
      token = token.substr(0, star);
    }
    entries.insert(entries.end(), repeat, token);
  }
  std::array<std::string_view, kPositions> positions{};
  std::copy(entries.begin(), entries.end(), positions.end() - static_cast<std::ptrdiff_t>(entries.size()));
  return positions;
}

bool Fits(char c, std::string_view entry) {
  if (entry.empty()) return c == ' ';
  if (entry == "DVX" || entry == "DVY" || entry == "0-9") return CharIsNum(c);
  if (entry.find(',') != std::string_view::npos) return entry.find(c) != std::string_view::npos;
  if (entry.find('-') != std::string_view::npos) return c >= entry[0] && (entry.size() < 3 || c <= entry[2]);
  return entry == std::string_view(&c, 1);
}

int CheckDigitOf(std::string_view aligned, const Pass& pass, int fator_f, int fator_g) {
  int sum = 0;
  int tens = 0;
  for (std::size_t position = 1; position <= kPositions; ++position) {
    const char c = aligned[position - 1];
    if (!CharIsNum(c)) continue;
    const int product = (c - '0') * kPesos[pass.row - 1][kPositions - position];
    sum += product;
    tens += product / 10;
  }
  const auto has = [&](char letter) { return pass.letters.find(letter) != std::string_view::npos; };
  if (has('A')) {
    sum += tens;
  } else if (has('B')) {
    sum *= 10;
  } else if (has('C')) {
    sum += 5 + 4 * fator_f;
  }
  int digit = sum % pass.modulus;
  if (has('E')) digit = pass.modulus - digit;
  if (digit == 10) digit = fator_g;
  if (digit == 11) digit = fator_f;
  return digit;
}

}  // namespace

std::string TZarqValidador::ValidarIE() {
  if (UpperLatin1(Trim(docto_)) == "ISENTO") return {};
  if (Complemento.empty()) return "Informe a UF no campo Complemento";
  if (std::string problem = ValidarUF(Complemento); !problem.empty()) return problem;
  if (docto_.size() < 2 || !(CharIsNum(docto_[0]) || docto_[0] == 'P') ||
      !StrIsNumber(std::string_view(docto_).substr(1)))
    return "Caracteres inválidos na Inscrição Estadual";

  // A state without an entry ("EX") expects length 0, so it always fails on length.
  StateRule rule{};
  if (Complemento == "BA" && docto_.size() < 9) docto_ = PadLeft(docto_, 9, '0');
  if (Complemento == "MT" && docto_.size() == 9) docto_ = PadLeft(docto_, 11, '0');
  if (const StateRule* found = FindRule(Complemento, docto_)) rule = *found;

  std::string problem;
  if (Complemento == "AP") {
    if (docto_ >= "030170010" && docto_ <= "030190229") {
      rule.fator_f = 1;
    } else if (docto_ >= "030190230") {
      rule.first.letters = "E";
    }
  } else if (Complemento == "BA") {
    const int modulus = std::string_view("0123458").find(docto_[1]) != std::string_view::npos ? 10 : 11;
    rule.first.modulus = modulus;
    rule.second.modulus = modulus;
  } else if (Complemento == "GO") {
    // A producer's "P" makes the prefix no number at all.
    const int prefix = CharIsNum(docto_[0]) ? (docto_[0] - '0') * 10 + (docto_[1] - '0') : 0;
    if (prefix != 10 && prefix != 11 && (prefix < 20 || prefix > 29))
      problem = "Prefixo IE Inválido 10 ou 11 / 20 a 29";
    if (docto_ >= "101031050" && docto_ <= "101199979") rule.fator_g = 1;
  }

  AdjustLength(rule.tamanho);
  const std::string aligned = PadLeft(docto_, static_cast<int>(kPositions), ' ');
  if (rule.tamanho == 0 || docto_.size() != rule.tamanho) {
    problem = "Tamanho inválido: Esperado " + std::to_string(rule.tamanho) +
              " caracteres, mas foram digitados somente " + std::to_string(docto_.size()) + " caracteres.";
  } else {
    const auto positions = Positions(rule.pattern);
    bool pattern_ok = true;
    int given_x = 0;
    int given_y = 0;
    for (std::size_t position = 0; position < kPositions && pattern_ok; ++position) {
      const char c = aligned[position];
      pattern_ok = Fits(c, positions[position]);
      if (!pattern_ok) {
        problem = "Dígito " + std::to_string(position + 1 - (kPositions - docto_.size())) + " deveria ser " +
                  std::string(positions[position]) + " ";
      } else if (positions[position] == "DVX") {
        given_x = c - '0';
      } else if (positions[position] == "DVY") {
        given_y = c - '0';
      }
    }
    for (const auto& [pass, given] : {std::pair{rule.first, given_x}, std::pair{rule.second, given_y}}) {
      if (!pattern_ok || pass.row == 0) break;
      const int digit = CheckDigitOf(aligned, pass, rule.fator_f, rule.fator_g);
      digito_calculado_ = std::to_string(digit);
      if (digit != given) {
        problem = "Dígito verificador inválido.";
        if (ExibeDigitoCorreto) problem += ".. Calculado: " + digito_calculado_;
        break;
      }
    }
  }
  docto_ = std::string(Trim(aligned));
  return problem.empty() ? problem : "Insc.Estadual inválida para " + Complemento + " " + problem;
}

}  // namespace tarvo
