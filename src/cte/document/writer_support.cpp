#include "cte/document/writer_support.h"

#include <cstdio>

#include "foundation/fiscal/states.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"
#include "foundation/validation/validator.h"

namespace tarvo::cte {

std::string IdText(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "#%03d", id);
  return text;
}

std::string ZeroPadded(int number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::string ZonedDateTime(DateTime value, int cUF) { return DateTimeWithTimeZone(value, cUF); }

bool ValidUF(std::string_view uf) { return ValidarUF(uf); }

bool ValidStateCode(int cUF) { return ValidarCodigoUF(cUF); }

bool ValidIE(std::string_view ie, std::string_view uf) { return validador::ValidarIE(ie, uf).empty(); }

bool ValidISUF(std::string_view isuf) { return validador::ValidarDocumento(docSuframa, isuf).empty(); }

}  // namespace tarvo::cte
