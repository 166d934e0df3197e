// The one reader of certificate fields, whichever back-end asks and however it writes them.
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>

#include "platform/certificate.h"
#include "platform/crypto_context.h"

namespace tarvo::platform {
namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Windows writes the DER content of the integer, sign byte included; OpenSSL its magnitude.
std::string SerialText(const ASN1_INTEGER* serial, Notation notation) {
  // OpenSSL stores the magnitude without the sign byte, so a serial whose DER content is 00 80 is
  // written "80" here and "0080" by the branch below.
  if (notation == Notation::kOpenSsl) return Hex(ASN1_STRING_get0_data(serial), ASN1_STRING_length(serial));
  unsigned char* der = nullptr;
  const int size = i2d_ASN1_INTEGER(serial, &der);
  if (size <= 0) return {};
  const unsigned char* content = der;
  long length = 0;
  int tag = 0;
  int klass = 0;
  std::string text;
  // ASN1_get_object moves `content` past the tag and length bytes: 02 02 00 80 leaves 00 80. Bit
  // 0x80 of its result marks an error, and the text then stays empty.
  if (!(ASN1_get_object(&content, &length, &tag, &klass, size) & 0x80)) text = Hex(content, length);
  OPENSSL_free(der);
  return text;
}

// Converts from whatever ASN.1 string type the value has, into a buffer that OpenSSL allocates. A
// negative size is a failed conversion and gives an empty string.
std::string Utf8(const ASN1_STRING* value) {
  unsigned char* utf8 = nullptr;
  const int size = ASN1_STRING_to_UTF8(&utf8, value);
  if (size < 0) return {};
  std::string text(reinterpret_cast<const char*>(utf8), size);
  OPENSSL_free(utf8);
  return text;
}

// The attribute names of CertNameToStr's X.500 form.
std::string WindowsAttributeName(const ASN1_OBJECT* object) {
  switch (OBJ_obj2nid(object)) {
    case NID_commonName:
      return "CN";
    case NID_countryName:
      return "C";
    case NID_organizationName:
      return "O";
    case NID_organizationalUnitName:
      return "OU";
    case NID_localityName:
      return "L";
    case NID_stateOrProvinceName:
      return "S";
    case NID_streetAddress:
      return "STREET";
    case NID_pkcs9_emailAddress:
      return "E";
    case NID_domainComponent:
      return "DC";
    case NID_serialNumber:
      return "SERIALNUMBER";
    case NID_title:
      return "T";
    case NID_givenName:
      return "G";
    case NID_surname:
      return "SN";
    case NID_initials:
      return "I";
    default:
      break;
  }
  // A type outside the list is written by number, as in "OID.2.5.4.13". The last argument, 1, asks
  // for digits even when OpenSSL knows a name for it.
  char oid[128];
  OBJ_obj2txt(oid, sizeof oid, object, 1);
  return std::string("OID.") + oid;
}

std::string OpenSslAttributeName(const ASN1_OBJECT* object) {
  const int nid = OBJ_obj2nid(object);
  // OpenSSL's short names differ from the list above: a state is "ST" here and "S" there. A type
  // it does not know falls back to the bare dotted number.
  if (nid != NID_undef) return OBJ_nid2sn(nid);
  char oid[128];
  OBJ_obj2txt(oid, sizeof oid, object, 1);
  return oid;
}

// CryptoAPI quotes a value that holds a separator or would lose its blanks, doubling the quotes inside.
std::string WindowsValue(const std::string& value) {
  // The empty test comes first because front() and back() need at least one character; an empty
  // value is written as a pair of quotes. `A "B"` becomes `"A ""B"""`.
  const bool quote = value.empty() || value.find_first_of(",+=\"\n<>#;") != std::string::npos || value.front() == ' ' ||
                     value.back() == ' ';
  if (!quote) return value;
  std::string text = "\"";
  for (char c : value) {
    if (c == '"') text += '"';
    text += c;
  }
  return text + '"';
}

std::string NameText(const X509_NAME* name, Notation notation) {
  std::string text;
  int previous_set = -1;
  for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
    const int set = X509_NAME_ENTRY_set(entry);
    // Entries of one multi-valued part of the name share a set number and are joined by a plus
    // sign; a new number starts the next part after a comma.
    if (i > 0) text += set == previous_set ? " + " : ", ";
    previous_set = set;
    const ASN1_OBJECT* object = X509_NAME_ENTRY_get_object(entry);
    const std::string value = Utf8(X509_NAME_ENTRY_get_data(entry));
    if (notation == Notation::kWindows) {
      text += WindowsAttributeName(object) + '=' + WindowsValue(value);
    } else {
      text += OpenSslAttributeName(object) + '=' + value;
    }
  }
  return text;
}

// Days from 1970-01-01 to a Gregorian date. The year is made to start in March, so that a leap day
// falls at its end, and is split into eras of 400 years, which have 146097 days each. 1970-01-01
// becomes day 306 of year 369 in era 4: 584388 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - static_cast<int>(era * 400);
  // With months counted from March as 0, (153 * m + 2) / 5 is the number of days before month m:
  // for April, 155 / 5 = 31.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// OpenSSL reads a two-digit year by the X.509 rule: 50 to 99 are 19xx, the rest 20xx.
std::int64_t EpochSeconds(const ASN1_TIME* time) {
  std::tm parts{};
  // ASN1_TIME_to_tm takes a null time as the current time, hence the test before it. An absent or
  // unreadable time gives 0, which reads as 1970-01-01.
  if (!time || !ASN1_TIME_to_tm(time, &parts)) return 0;
  return DaysFromCivil(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday) * 86400 + parts.tm_hour * 3600 +
         parts.tm_min * 60 + parts.tm_sec;
}

// A string value gives its characters; any other type its DER.
std::string OtherNameValue(const ASN1_TYPE* value) {
  if (!value) return {};
  switch (value->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_VISIBLESTRING:
    case V_ASN1_T61STRING:
    case V_ASN1_BMPSTRING:
      // A BMPString holds two bytes per character, so it is converted to UTF-8; the other types in
      // this group are copied byte for byte.
      if (value->type == V_ASN1_BMPSTRING) return Utf8(value->value.asn1_string);
      return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(value->value.asn1_string)),
                         ASN1_STRING_length(value->value.asn1_string));
    default:
      break;
  }
  unsigned char* der = nullptr;
  const int size = i2d_ASN1_TYPE(value, &der);
  if (size <= 0) return {};
  std::string bytes(reinterpret_cast<const char*>(der), size);
  OPENSSL_free(der);
  return bytes;
}

std::map<std::string, std::string> OtherNames(X509* certificate) {
  std::map<std::string, std::string> names;
  // OpenSSL decodes the extension into a new list, which is ours to free. It gives null when the
  // extension is absent or cannot be decoded, and the map is then empty.
  auto* general = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
  if (!general) return names;
  for (int i = 0; i < sk_GENERAL_NAME_num(general); ++i) {
    const GENERAL_NAME* name = sk_GENERAL_NAME_value(general, i);
    if (name->type != GEN_OTHERNAME) continue;
    char oid[128];
    if (OBJ_obj2txt(oid, sizeof oid, name->d.otherName->type_id, 1) <= 0) continue;
    names.emplace(oid, OtherNameValue(name->d.otherName->value));  // the first of an identifier wins
  }
  GENERAL_NAMES_free(general);
  return names;
}

}  // namespace

CertificateFields ReadCertificateFields(std::string_view der, Notation notation) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  OpenSslPtr<X509> certificate(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
  if (!certificate) throw CertificateError(CertificateError::kOther, "Os dados não são um certificado X.509");
  CertificateFields fields;
  fields.serial = SerialText(X509_get0_serialNumber(certificate.get()), notation);
  unsigned char sha1[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The digest comes from our own context. If SHA-1 cannot be fetched or fails, the thumbprint
  // stays empty and the other fields are still read.
  OpenSslPtr<EVP_MD> md(EVP_MD_fetch(CryptoContext(), "SHA1", nullptr));
  if (md && X509_digest(certificate.get(), md.get(), sha1, &size)) fields.thumbprint = Hex(sha1, size);
  fields.subject = NameText(X509_get_subject_name(certificate.get()), notation);
  fields.issuer = NameText(X509_get_issuer_name(certificate.get()), notation);
  fields.not_after = EpochSeconds(X509_get0_notAfter(certificate.get()));
  fields.other_names = OtherNames(certificate.get());
  return fields;
}

}  // namespace tarvo::platform
