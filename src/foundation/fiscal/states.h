// The Brazilian states: statistics-institute code, abbreviation and standard UTC offset, in one table.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct StateInfo {
  int code;
  std::string_view uf;
  int offset_minutes;    // standard time, -180 for -03:00
  bool daylight_saving;  // observed daylight saving until it was abolished in 2019
};

inline constexpr StateInfo kStates[] = {
    {12, "AC", -300, false}, {27, "AL", -180, false}, {16, "AP", -180, false}, {13, "AM", -240, false},
    {29, "BA", -180, false}, {23, "CE", -180, false}, {53, "DF", -180, true},  {32, "ES", -180, true},
    {52, "GO", -180, true},  {21, "MA", -180, false}, {51, "MT", -240, true},  {50, "MS", -240, true},
    {31, "MG", -180, true},  {15, "PA", -180, false}, {25, "PB", -180, false}, {41, "PR", -180, true},
    {26, "PE", -180, false}, {22, "PI", -180, false}, {33, "RJ", -180, true},  {24, "RN", -180, false},
    {43, "RS", -180, true},  {11, "RO", -240, false}, {14, "RR", -240, false}, {42, "SC", -180, true},
    {35, "SP", -180, true},  {28, "SE", -180, false}, {17, "TO", -180, false},
};

// The entry of an abbreviation (upper case only) or of a code; null when there is none. The national bodies' codes
// 90 and 91 stand for DF.
const StateInfo* FindState(std::string_view uf);
const StateInfo* FindState(int code);

// The abbreviation of a code ("DF" for 90 and 91), or the empty text.
std::string CodigoParaUF(int codigo);
// The code of an abbreviation, or 0 ("EX", lower case and unknown texts included).
int UFparaCodigo(std::string_view UF);
// The 27 codes of the table, 90 and 91.
bool ValidarCodigoUF(int Codigo);
// Exactly one of the 27 abbreviations or "EX" (abroad), in upper case: a list such as "AC,AL" is no state.
bool ValidarUF(std::string_view UF);

}  // namespace tarvo
