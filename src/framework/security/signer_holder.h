// Whose certificate signed: the authority takes a document or an event of an issuer only under a certificate of that
// issuer, so a text signed again by anyone else is none it registered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/security/xml_dsig.h"

namespace tarvo {

// The check of xmldsig::VerifySignature by the certificate a signature carries (VerifyByCarriedCertificate), which
// also adds to `signers` each certificate (Base64 DER) whose key verified the signature: who signed, for OtherHolder.
// `signers` must outlive the check.
xmldsig::CheckFunction RecordingSigners(std::vector<std::string>& signers);

// The first holder that a certificate of `signers` (Base64 DER, as a signature carries them) names when that is not
// `issuer`: a CNPJ of another eight-digit root, or another CPF. `issuer` is a CNPJ, a CPF, or the 14 digits an access
// key gives, which hold a CPF after three zeros. Nothing when each names the issuer, or names no one (no CNPJ nor
// CPF, or only zeros). Throws when a certificate cannot be read.
std::optional<std::string> OtherHolder(const std::vector<std::string>& signers, std::string_view issuer);

}  // namespace tarvo
