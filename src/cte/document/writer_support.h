// The fiscal helpers that the CT-e writer calls, under the names it uses for them.
#pragma once

#include <string>
#include <string_view>

#include "foundation/values/date_time.h"

namespace tarvo::cte {

// "#045" for 45: the IDs of address elements are counted from their group's.
std::string IdText(int id);
// The number with zeros before it up to `width` digits.
std::string ZeroPadded(int number, int width);

// Date, time and the UTC offset of state cUF: 25 characters.
std::string ZonedDateTime(DateTime value, int cUF);

// The 44-digit key. A code of 0 or -1 is drawn at random.
std::string AccessKey(int cUF, DateTime dhEmi, std::string_view CNPJ, int serie, int nCT, std::string_view tpEmis,
                      int cCT, int modelo);
// Of "CTe" and the key: its check digit and its numeric code.
int KeyCheckDigit(std::string_view id);
int KeyCode(std::string_view id);

bool ValidAccessKey(std::string_view key);
bool ValidUF(std::string_view uf);
bool ValidMunicipality(int cMun);
bool ValidStateCode(int cUF);
bool ValidIE(std::string_view ie, std::string_view uf);
bool ValidISUF(std::string_view isuf);

}  // namespace tarvo::cte
