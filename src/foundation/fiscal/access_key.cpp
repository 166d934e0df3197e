#include "foundation/fiscal/access_key.h"

#include <algorithm>

#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/validation/check_digit.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

constexpr int kForbidden7[] = {0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666, 7777777, 8888888, 9999999,
                               1234567, 2345678, 3456789, 4567890, 5678901, 6789012, 7890123, 8901234, 9012345, 123456};
constexpr int kForbidden8[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                               77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                               56789012, 67890123, 78901234, 89012345, 90123456, 1234567};

// The number in digits `from` to `to` (1-based, inclusive) of the key's digits; 0 when they are missing.
int Digits(std::string_view digits, std::size_t from, std::size_t to) {
  if (digits.size() < to) return 0;
  int value = 0;
  for (std::size_t i = from - 1; i < to; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

}  // namespace

bool ValidarCodigoDFe(int AcDF, int AnDF, int ADigitos) {
  if (AcDF == AnDF) return false;
  const auto& forbidden = ADigitos == 7 ? kForbidden7 : kForbidden8;
  return std::find(std::begin(forbidden), std::end(forbidden), AcDF) == std::end(forbidden);
}

int GerarCodigoDFe(int AnDF, int ADigitos) {
  int range = 1;
  for (int i = 0; i < ADigitos && i < 9; ++i) range *= 10;
  const auto count = static_cast<std::uint32_t>(range - 1);  // codes 0 to ADigitos nines, less one
  // Draws past the last whole multiple of `count` are thrown back, so every code is equally likely.
  const std::uint32_t limit = 0xFFFFFFFFu - 0xFFFFFFFFu % count;
  while (true) {
    const std::uint32_t draw = platform::RandomNumber();
    if (draw >= limit) continue;
    const auto code = static_cast<int>(draw % count);
    if (ValidarCodigoDFe(code, AnDF, ADigitos)) return code;
  }
}

std::string GerarChaveAcesso(int AUF, DateTime ADataEmissao, std::string_view ACNPJ, int ASerie, int ANumero,
                             int AtpEmi, int ACodigo, int AModelo, int ASiteAutorizador, const TTimeZoneConf& conf) {
  int code = ACodigo == -1 ? 0 : ACodigo;
  if (code == 0) code = GerarCodigoDFe(ANumero, 8);
  if (code < -1) code = 0;
  std::string offset;
  const DateTime::Parts emission = AjustarDataHoraParaUf(CodigoParaUF(AUF), ADataEmissao, offset, conf).Decode();
  std::string key = Poem_Zeros(AUF, 2) + Poem_Zeros(emission.year % 100, 2) + Poem_Zeros(emission.month, 2) +
                    PadLeft(OnlyNumber(ACNPJ), 14, '0') + Poem_Zeros(AModelo, 2) + Poem_Zeros(ASerie, 3) +
                    Poem_Zeros(ANumero, 9) + Poem_Zeros(AtpEmi, 1);
  if (ASiteAutorizador != -1) {
    key += Poem_Zeros(ASiteAutorizador, 1) + Poem_Zeros(code, 7);
  } else {
    key += Poem_Zeros(code, 8);
  }
  return key + std::to_string(CheckDigit(key));
}

std::string FormatarChaveAcesso(std::string_view AValue) {
  const std::string digits = OnlyNumber(AValue);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); i += 4) {
    if (i > 0) out += ' ';
    out += digits.substr(i, 4);
  }
  return out;
}

bool GerarDigito(int& Digito, std::string_view chave) {
  const std::string digits = OnlyNumber(chave);
  Digito = 0;
  if (digits.size() < 43) return false;
  Digito = CheckDigit(std::string_view(digits).substr(0, 43));
  return digits.size() == 43;
}

bool ValidarAAMM(std::string_view AAMM) {
  if (AAMM.size() != 4 || !StrIsNumber(AAMM)) return false;
  const int month = (AAMM[2] - '0') * 10 + (AAMM[3] - '0');
  return month >= 1 && month <= 12;
}

std::string ExtrairModeloChaveAcesso(std::string_view AChave) {
  return AChave.size() >= 22 ? std::string(AChave.substr(20, 2))
                             : std::string(AChave.substr(std::min<std::size_t>(20, AChave.size())));
}

int ExtrairUFChaveAcesso(std::string_view AChave) { return Digits(OnlyNumber(AChave), 1, 2); }

int ExtrairSerieChaveAcesso(std::string_view AChave) {
  const std::string digits = OnlyNumber(AChave);
  return Digits(digits, 21, 22) == 59 ? Digits(digits, 23, 31) : Digits(digits, 23, 25);
}

int ExtrairCodigoChaveAcesso(std::string_view AChave) {
  const std::string digits = OnlyNumber(AChave);
  switch (Digits(digits, 21, 22)) {
    case 66:
      return Digits(digits, 37, 43);
    case 59:
      return Digits(digits, 38, 43);
    default:
      return Digits(digits, 36, 43);
  }
}

int ExtrairTipoEmissaoChaveAcesso(std::string_view AChave) {
  const std::string digits = OnlyNumber(AChave);
  return Digits(digits, 21, 22) == 59 ? 0 : Digits(digits, 35, 35);
}

int ExtrairDigitoChaveAcesso(std::string_view AChave) {
  const std::string digits = OnlyNumber(AChave);
  return digits.empty() ? 0 : digits.back() - '0';
}

std::string ExtrairCNPJCPFChaveAcesso(std::string_view AChave) {
  const std::string digits = OnlyNumber(AChave);
  if (digits.size() != 44) return {};
  const int model = Digits(digits, 21, 22), series = Digits(digits, 23, 25), emission = Digits(digits, 35, 35);
  bool cpf = false;
  if (model == 55 || model == 65) {
    cpf = emission == 3 ? digits[29] == '2' : series >= 910 && series <= 969;
  } else if (model == 57) {
    cpf = emission == 3;
  } else if (model == 58) {
    cpf = series >= 920 && series <= 969;
  }
  return cpf ? digits.substr(9, 11) : digits.substr(6, 14);
}

}  // namespace tarvo
