#include "framework/security/signer_holder.h"

#include "foundation/core/errors.h"
#include "framework/security/base64.h"
#include "framework/security/certificate_data.h"

namespace tarvo {

std::optional<std::string> OtherHolder(std::string_view certificate, std::string_view issuer) {
  const std::optional<std::string> der = DecodeBase64(certificate);
  if (!der) throw EZarqDFeException("Base64 inválido");
  const std::string holder = ReadCertificateData(*der, platform::Notation::kOpenSsl).CNPJ;
  if (holder.find_first_not_of('0') == std::string::npos) return std::nullopt;
  const bool same = holder.size() == 14 ? issuer.size() == 14 && holder.compare(0, 8, issuer, 0, 8) == 0
                                        : holder == issuer || (issuer.size() == 14 && issuer == "000" + holder);
  if (same) return std::nullopt;
  return holder;
}

}  // namespace tarvo
