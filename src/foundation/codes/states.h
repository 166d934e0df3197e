// The 27 states with their statistics-institute codes: the one state table of the library.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvo {

struct StateCode {
  int code;
  std::string_view uf;
};

// In the layouts' order, which is not the order of the codes.
inline constexpr std::array<StateCode, 27> kStates{{
    {12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"}, {32, "ES"}, {52, "GO"},
    {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"}, {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"},
    {33, "RJ"}, {24, "RN"}, {43, "RS"}, {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"},
}};

// The abbreviation of a state code; the empty text for any number that is not one of the 27.
std::string CUFtoUF(int CUF);

// The entry whose abbreviation is exactly `uf` (upper case, nothing around it), or null.
const StateCode* FindState(std::string_view uf);

}  // namespace tarvo
