#include "cte/document/writer_support.h"

#include <charconv>
#include <cstdio>

#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/fiscal/time_zone.h"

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

bool ValidIE(std::string_view ie, std::string_view uf) { return ValidarIE(ie, uf); }

bool ValidISUF(std::string_view isuf) { return ValidarISUF(isuf); }

bool ValidMunicipality(int cMun) { return ValidarMunicipio(cMun); }

bool ValidAccessKey(std::string_view key) { return ValidarChave(key); }

std::string AccessKey(int cUF, DateTime dhEmi, std::string_view CNPJ, int serie, int nCT, std::string_view tpEmis,
                      int cCT, int modelo) {
  int emission = 0;  // a value without a code
  std::from_chars(tpEmis.data(), tpEmis.data() + tpEmis.size(), emission);
  return GerarChaveAcesso(cUF, dhEmi, CNPJ, serie, nCT, emission, cCT, modelo, -1);
}

int KeyCheckDigit(std::string_view id) { return ExtrairDigitoChaveAcesso(id); }

int KeyCode(std::string_view id) { return ExtrairCodigoChaveAcesso(id); }

}  // namespace tarvo::cte
