#pragma once

#include <string>
#include <string_view>

// Punctuation of document numbers, for display. Nothing here validates or fails: unless said otherwise, a short number
// is filled with zeros on the left and a long one is cut to its first characters.
namespace tarvo {

std::string FormatarCPF(std::string_view value);    // 123.456.789-09
std::string FormatarCNPJ(std::string_view value);   // 11.222.333/0001-81
std::string FormatarCAEPF(std::string_view value);  // 123.456.789/001-07
// A CNPJ for exactly 14 digits, the empty text for none, else a CPF.
std::string FormatarCNPJouCPF(std::string_view value);
std::string FormatarPlaca(std::string_view value);    // ABC-1D23; never filled
std::string FormatarCheque(std::string_view value);   // 123456-7
std::string FormatarPIS(std::string_view value);      // 12.34567.890.1
std::string FormatarSUFRAMA(std::string_view value);  // unchanged

// 01234-567. Up to five digits are taken for the part before the hyphen.
std::string FormatarCEP(std::string_view value);
std::string FormatarCEP(int value);

// By the number of digits, from 1234-5678 to +55(11)91234-5678; the empty text when all are zeros. `ddd_padrao` is the
// area code for a number that has none.
std::string FormatarFone(std::string_view value, std::string_view ddd_padrao = {});

// A state registration in the mask of its state; "ISENTO" stays as it is.
std::string FormatarIE(std::string_view value, std::string_view uf);
std::string MascaraIE(std::string_view value, std::string_view uf);

// Lays the value into the "*" places of the mask from the right: missing characters become zeros, and those left over
// at the value's start are dropped.
std::string FormatarMascaraNumerica(std::string_view value, std::string_view mascara);

}  // namespace tarvo
