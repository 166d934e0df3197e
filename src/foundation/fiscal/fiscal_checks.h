// Yes-or-no checks of fiscal identifiers, and small text helpers of the layouts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// A 7-digit municipality code: 9999999 (abroad), one of the codes exempt from the check digit, or a code of a valid
// state, not "0000" in digits 3 to 6, whose check digit (weights 1212120, products above 9 folded) matches.
bool ValidarMunicipio(int Municipio);
// The SUFRAMA registration: at least 9 digits, the 9th the modulus-11 digit of the first 8 (weights 9 down to 2).
bool ValidarISUF(std::string_view ISUF);
// One or more digits.
bool ValidarNumeros(std::string_view s);

// True when the document validator finds nothing wrong (its messages are validador::ValidarCPF and the others).
bool ValidarCNPJ(std::string_view numero);
bool ValidarCPF(std::string_view numero);
bool ValidarIE(std::string_view IE, std::string_view UF);

// `SubStr1` begins with one of the items of the bar list `SubStr2` ("|a|b|"); an item not closed by a bar, and an
// empty list, match nothing.
bool SubStrEmSubStr(std::string_view SubStr1, std::string_view SubStr2);
// The position (from 1) of `SubStr` in `S` at or after `Offset`; 0 when none or when `SubStr` is empty.
std::size_t RetornarPosEx(std::string_view SubStr, std::string_view S, std::size_t Offset = 1);

template <typename T>
T IIf(bool condicao, T Verdadeiro, T Falso) {
  return condicao ? Verdadeiro : Falso;
}

namespace auxiliar {
// Zero-filled to `tamanho`, keeping the LAST digits of a longer number (12345 to 4 gives "2345"), unlike
// tarvo::IntToStrZero, which keeps the first ones.
std::string IntToStrZero(std::int64_t Numero, int tamanho);
}  // namespace auxiliar

}  // namespace tarvo
