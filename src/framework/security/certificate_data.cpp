/*
 * Builds the record of one certificate from its DER bytes. ReadCertificateData takes the parsed
 * fields and hands the subject and issuer names to the setters, which derive the holder's name,
 * tax number and authority from them. The alternative names are consulted only when the subject
 * gives no valid tax number.
 */
#include "framework/security/certificate_data.h"

#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/validation/validator.h"
#include "framework/security/base64.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

// The text after the first "CN=" up to the first of the ends, or to the end.
std::string CommonNamePart(std::string_view name, std::initializer_list<std::string_view> ends) {
  // The ends are tried in the order listed, not by position: with "RFB" before ",", "CN=AC Modelo
  // RFB G1,O=X" gives "AC Modelo " and the comma is never looked for.
  const size_t start = name.find("CN=");
  if (start == std::string_view::npos) return {};
  const std::string_view rest = name.substr(start + 3);
  for (std::string_view end : ends) {
    if (const size_t found = rest.find(end); found != std::string_view::npos) return std::string(rest.substr(0, found));
  }
  return std::string(rest);
}

bool IsTaxId(const std::string& digits) {
  // The validators return an error message, so an empty result means the number is valid.
  return !digits.empty() && (validador::ValidarCNPJ(digits).empty() || validador::ValidarCPF(digits).empty());
}

std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }

}  // namespace

void TDadosCertificado::SetSubjectName(std::string_view name) {
  // Setting the same name again keeps the derived fields, including a CNPJ that was filled in from
  // the alternative name.
  if (name == subject_name_) return;
  subject_name_ = name;
  RazaoSocial = CommonNamePart(name, {":", ","});
  CNPJ.clear();
  const size_t start = name.find("CN=");
  if (start == std::string_view::npos) return;
  const size_t colon = name.find(':', start);
  if (colon == std::string_view::npos) return;
  // A CNPJ fills the 14 characters. After an 11-digit CPF they take in three more, such as ",OU",
  // which are dropped with the other non-digits.
  const std::string digits = OnlyNumber(name.substr(colon + 1, 14));
  if (IsTaxId(digits)) CNPJ = digits;
}

void TDadosCertificado::SetIssuerName(std::string_view name) {
  if (name == issuer_name_) return;
  issuer_name_ = name;
  Certificadora = Trimmed(CommonNamePart(name, {"RFB", ","}));
}

TDadosCertificado ReadCertificateData(std::string_view der, platform::Notation notation, TaxIdSearch search) {
  platform::CertificateFields fields;
  try {
    fields = platform::ReadCertificateFields(der, notation);
  } catch (const platform::CertificateError& error) {
    throw EZarqDFeException(error.what());
  }
  TDadosCertificado data;
  data.NumeroSerie = fields.serial;
  data.ThumbPrint = fields.thumbprint;
  data.SetSubjectName(fields.subject);
  if (data.CNPJ.empty()) {
    // ICP-Brasil puts the company's CNPJ, or the person's CPF from the 9th character, in the alternative name.
    if (auto cnpj = fields.other_names.find("2.16.76.1.3.3"); cnpj != fields.other_names.end()) {
      data.CNPJ = Trimmed(std::string_view(cnpj->second).substr(0, 14));
    }
    auto cpf = fields.other_names.find("2.16.76.1.3.1");
    // The size test keeps substr(8) from throwing on a short value and leaves at least one
    // character to take.
    if (data.CNPJ.empty() && search == TaxIdSearch::kCnpjOrCpf && cpf != fields.other_names.end() &&
        cpf->second.size() > 8) {
      data.CNPJ = Trimmed(std::string_view(cpf->second).substr(8, 11));
    }
  }
  // not_after is in seconds. The offset is asked for that instant, not for now, because daylight
  // saving may differ; an offset of -180 minutes takes off 10,800,000 ms.
  const std::int64_t utc_ms = fields.not_after * 1000;
  data.DataVenc = DateTime::FromUnixMilliseconds(utc_ms + platform::LocalOffsetMinutes(utc_ms) * 60'000LL);
  data.SetIssuerName(fields.issuer);
  data.DERBase64 = EncodeBase64(der);
  return data;
}

}  // namespace tarvo
