/*
 * Pads identifiers and numbers with zeros for the CT-e writer, and turns the emission type from
 * text into the integer that the key routine takes.
 */
#include "cte/document/writer_support.h"

#include <charconv>
#include <cstdio>

namespace tarvo::cte {

std::string IdText(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "#%03d", id);
  return text;
}

std::string ZeroPadded(int number, int width) {
  std::string text = std::to_string(number);
  // Text already at or past the width stays whole: 1234 at width 3 gives "1234".
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::string AccessKey(int cUF, DateTime dhEmi, std::string_view CNPJ, int serie, int nCT, std::string_view tpEmis,
                      int cCT, int modelo) {
  int emission = 0;  // a value without a code
  std::from_chars(tpEmis.data(), tpEmis.data() + tpEmis.size(), emission);
  return GerarChaveAcesso(cUF, dhEmi, CNPJ, serie, nCT, emission, cCT, modelo, -1);
}

}  // namespace tarvo::cte
