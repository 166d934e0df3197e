#pragma once

#include <string>
#include <string_view>

#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "framework/security/ssl_types.h"
#include "platform/certificate.h"

namespace tarvo {

// What is known about one certificate.
class TDadosCertificado {
 public:
  std::string ThumbPrint;     // SHA-1, upper-case hexadecimal
  std::string Certificadora;  // issuing authority
  std::string CNPJ;           // the holder's CNPJ or CPF
  DateTime DataVenc;          // end of validity, local time
  std::string NumeroSerie;    // upper-case hexadecimal
  std::string RazaoSocial;    // the holder's name
  TSSLTipoCertificado Tipo = tpcDesconhecido;
  std::string DERBase64;

  // A new issuer derives Certificadora.
  const std::string& IssuerName() const { return issuer_name_; }
  void SetIssuerName(std::string_view name);

  // A new subject derives RazaoSocial and CNPJ from a common name of the form "NAME:number".
  const std::string& SubjectName() const { return subject_name_; }
  void SetSubjectName(std::string_view name);

  void Clear() { *this = {}; }

 private:
  std::string issuer_name_;
  std::string subject_name_;
};

using TListaCertificados = TZarqObjectList<TDadosCertificado>;

// Whether the holder's CPF stands in for a CNPJ that the alternative name does not give.
enum class TaxIdSearch { kCnpjOrCpf, kCnpjOnly };

// Everything but Tipo, read from a DER certificate. Throws EZarqDFeException for other bytes.
TDadosCertificado ReadCertificateData(std::string_view der, platform::Notation notation,
                                      TaxIdSearch search = TaxIdSearch::kCnpjOrCpf);

}  // namespace tarvo
