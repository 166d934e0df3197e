/*
 * Converts the fields of one element into numbers and address records. StrictInt parses the text
 * itself and throws on anything but a whole number, while the address functions use the element's
 * own Text and Int. Both ReadAddress overloads share ReadStreet and add what only their type has.
 */
#include "cte/document/reader_fields.h"

#include <charconv>

#include "cte/document/text.h"
#include "foundation/core/errors.h"

namespace tarvo::cte::reading {

int StrictInt(const XmlElement& group, std::string_view name) {
  const std::string text = group.Text(name);
  const std::string_view digits = Trim(text);
  int value = 0;
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  // std::from_chars takes a minus sign but not a plus, so the plus is stepped over: "+12" gives
  // 12.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // Comparing end with last rejects trailing text: "12a" stops at the a. A number too large for
  // int is caught through error.
  if (digits.empty() || error != std::errc() || end != last) {
    throw EConvertError("'" + text + "' is not a valid integer value");
  }
  return value;
}

double Float(const XmlElement& group, std::string_view name) { return group.Decimal(name); }

double Float4(const XmlElement& group, std::string_view name) {
  return Currency::FromDouble(group.Decimal(name)).ToDouble();
}

namespace {

// What the two kinds of address share.
template <class Address>
void ReadStreet(const XmlElement& group, Address& address) {
  address.xLgr = group.Text("xLgr");
  address.nro = group.Text("nro");
  address.xCpl = group.Text("xCpl");
  address.xBairro = group.Text("xBairro");
  address.cMun = group.Int("cMun");
  address.xMun = group.Text("xMun");
  address.CEP = group.Int("CEP");
  address.UF = group.Text("UF");
}

}  // namespace

void ReadAddress(const XmlElement& group, TEndereco& address) {
  ReadStreet(group, address);
  address.cPais = group.Int("cPais");
  address.xPais = group.Text("xPais");
}

void ReadAddress(const XmlElement& group, TEnderEmit& address) {
  ReadStreet(group, address);
  address.fone = group.Text("fone");
}

// Does not go through ReadStreet, because no CEP is read for a TLocal.
void ReadLocal(const XmlElement& group, TLocal& place) {
  place.CNPJCPF = group.CnpjOrCpf();
  place.xNome = group.Text("xNome");
  place.xLgr = group.Text("xLgr");
  place.nro = group.Text("nro");
  place.xCpl = group.Text("xCpl");
  place.xBairro = group.Text("xBairro");
  place.cMun = group.Int("cMun");
  place.xMun = group.Text("xMun");
  place.UF = group.Text("UF");
}

}  // namespace tarvo::cte::reading
