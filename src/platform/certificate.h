#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/digest.h"

namespace tarvo::platform {

// A failure of the certificate layer, with a message fit for the user.
class CertificateError : public std::runtime_error {
 public:
  enum Kind {
    kOther,
    kNotPfx,
    kWrongPassword,
    kNoPrivateKey,  // there is none, or its provider cannot be reached
    kKeyNotExportable,
    kUnsupportedDigest,
    kStoreUnavailable,
  };

  CertificateError(Kind failure, const std::string& message, std::uint32_t system_code = 0)
      : std::runtime_error(message), kind(failure), code(system_code) {}

  Kind kind;
  std::uint32_t code;  // the system's error code, when it gave one
};

// What a TLS library needs to present a certificate. The key is not encrypted: never store or log it.
struct PemCredentials {
  std::string certificates;  // the certificate, then its issuers
  std::string private_key;
};

// An X.509 certificate and, when it has one, the way to its private key. It keeps alive whatever it needs (store, key
// container), so a holder may use it from any thread and after its source was unloaded. Operations on the key throw
// CertificateError.
class Certificate {
 public:
  virtual ~Certificate() = default;

  virtual const std::string& Der() const = 0;

  // The DER of every certificate in the PFX this one was opened from; empty for one of the system's store.
  virtual std::vector<std::string> Bundle() const { return {}; }

  // Windows: the PCCERT_CONTEXT, linked to the private key and valid while this object lives. Elsewhere: null.
  virtual const void* NativeContext() const = 0;

  // Throws kKeyNotExportable for a key that may not leave its provider, such as a smart card's.
  virtual PemCredentials ExportPem() const = 0;
  virtual std::string ExportPfx(std::string_view password) const = 0;

  // RSA PKCS #1 v1.5 signature of the digest of `bytes`, most significant byte first, as long as the modulus.
  virtual std::string Sign(DigestAlgorithm algorithm, std::string_view bytes) const = 0;

  // Whether the key is on a token or smart card.
  virtual bool IsHardware() const { return false; }

  // Presents the PIN (UTF-8) of a hardware key, or clears it when empty. Returns the system's status, 0 on success.
  virtual std::uint32_t PresentPin(std::string_view /*pin*/) const { return 0; }
};

using CertificatePtr = std::shared_ptr<const Certificate>;

// The certificate of a PFX that matches its private key; older RC2 and 3DES files load too. The key stays in memory:
// on Windows a key container is made only for NativeContext(), and is deleted with the certificate.
// Throws kNotPfx, kWrongPassword or kNoPrivateKey.
CertificatePtr OpenPfx(std::string_view pfx, std::string_view password);

// A certificate without a private key; null when the bytes are not a DER certificate.
CertificatePtr OpenPublicCertificate(std::string_view der);

// Whether `signature` is what the certificate's key gives for `bytes`. Trust and validity are not judged.
bool VerifySignature(const Certificate& certificate, DigestAlgorithm algorithm, std::string_view bytes,
                     std::string_view signature);

// How serial numbers and names are written: as Windows shows them (sign byte kept; "S=", "E=", quoted values), or as
// OpenSSL does.
enum class Notation { kWindows, kOpenSsl };

struct CertificateFields {
  std::string serial;      // upper-case hexadecimal
  std::string thumbprint;  // SHA-1, upper-case hexadecimal
  std::string subject;     // UTF-8, "C=BR, O=..., CN=..." in the certificate's order
  std::string issuer;
  std::int64_t not_after = 0;                      // seconds since 1970, UTC
  std::map<std::string, std::string> other_names;  // otherName entries of the alternative name, by dotted OID
};

// Throws CertificateError when the bytes are not a DER certificate.
CertificateFields ReadCertificateFields(std::string_view der, Notation notation);

}  // namespace tarvo::platform
