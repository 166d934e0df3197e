// The fiscal helpers that the CT-e writer calls: the foundation's key, time-zone and validation routines, and two
// small texts of its own.
#pragma once

#include <string>
#include <string_view>

#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/values/date_time.h"

namespace tarvo::cte {

// "#045" for 45: the IDs of address elements are counted from their group's.
std::string IdText(int id);
// The number with zeros before it up to `width` digits.
std::string ZeroPadded(int number, int width);

// The 44-digit key, with the emission type as its layout code. A code of 0 or -1 is drawn at random.
std::string AccessKey(int cUF, DateTime dhEmi, std::string_view CNPJ, int serie, int nCT, std::string_view tpEmis,
                      int cCT, int modelo);

}  // namespace tarvo::cte
