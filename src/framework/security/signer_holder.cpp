/*
 * Records which certificates verified a signature, then looks among them for a holder other than
 * the issuer.
 */
#include "framework/security/signer_holder.h"

#include "foundation/core/errors.h"
#include "framework/security/base64.h"
#include "framework/security/certificate_data.h"
#include "framework/security/key_operations.h"

namespace tarvo {

xmldsig::CheckFunction RecordingSigners(std::vector<std::string>& signers) {
  return [&signers](std::string_view certificate, TSSLDgst digest, std::string_view bytes, std::string_view value) {
    const std::optional<bool> verified = VerifyByCarriedCertificate(certificate, digest, bytes, value);
    // Neither a failed check nor one without an answer records a signer.
    if (verified.value_or(false)) signers.emplace_back(certificate);
    return verified;
  };
}

std::optional<std::string> OtherHolder(const std::vector<std::string>& signers, std::string_view issuer) {
  for (const std::string& certificate : signers) {
    const std::optional<std::string> der = DecodeBase64(certificate);
    if (!der) throw EZarqDFeException("Base64 inválido");
    const std::string holder = ReadCertificateData(*der, platform::Notation::kOpenSsl).CNPJ;
    // Also true of an empty holder.
    if (holder.find_first_not_of('0') == std::string::npos) continue;
    // A 14-digit holder matches on its first eight digits, so 12345678000100 and 12345678000200
    // count as the same. An 11-digit holder 11122233344 matches itself or 00011122233344.
    const bool same = holder.size() == 14 ? issuer.size() == 14 && holder.compare(0, 8, issuer, 0, 8) == 0
                                          : holder == issuer || (issuer.size() == 14 && issuer == "000" + holder);
    if (!same) return holder;
  }
  return std::nullopt;
}

}  // namespace tarvo
