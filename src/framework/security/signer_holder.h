// Whose certificate signed: the authority takes a document or an event of an issuer only under a certificate of that
// issuer, so a text signed again by anyone else is none it registered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The holder that `certificate` (Base64 DER, as a signature carries it) names when that is not `issuer`: a CNPJ of
// another eight-digit root, or another CPF. `issuer` is a CNPJ, a CPF, or the 14 digits an access key gives, which
// hold a CPF after three zeros. Nothing when the certificate names the issuer, or names no one (no CNPJ nor CPF, or
// only zeros). Throws when the certificate cannot be read.
std::optional<std::string> OtherHolder(std::string_view certificate, std::string_view issuer);

}  // namespace tarvo
