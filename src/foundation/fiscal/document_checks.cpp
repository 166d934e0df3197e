// The checks that consult the document validator.
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/validation/validator.h"

namespace tarvo {

bool ValidarCNPJ(std::string_view numero) { return validador::ValidarCNPJ(numero).empty(); }
bool ValidarCPF(std::string_view numero) { return validador::ValidarCPF(numero).empty(); }
bool ValidarIE(std::string_view IE, std::string_view UF) { return validador::ValidarIE(IE, UF).empty(); }

bool ValidarChave(std::string_view chave) {
  const std::string digits = OnlyNumber(chave);
  if (digits.size() != 44) return false;
  int digit = 0;
  // The result is ignored because the length test has already ensured 43 digits here; the computed
  // digit is what counts.
  GerarDigito(digit, std::string_view(digits).substr(0, 43));
  if (digit != digits[43] - '0') return false;
  // Keys that begin with 90 or 91 pass too, since ValidarCodigoUF counts those codes as valid.
  if (!ValidarCodigoUF(ExtrairUFChaveAcesso(digits))) return false;
  if (!ValidarAAMM(digits.substr(2, 4))) return false;
  const std::string issuer = ExtrairCNPJCPFChaveAcesso(digits);
  // The issuer is told apart by length: 11 digits go to the CPF check, anything else to the CNPJ
  // check.
  return issuer.size() == 11 ? ValidarCPF(issuer) : ValidarCNPJ(issuer);
}

}  // namespace tarvo
