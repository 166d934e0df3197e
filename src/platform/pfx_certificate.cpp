// Certificates whose key is held in memory by OpenSSL: those of PFX files, and public ones without a key.
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <mutex>

#include "platform/certificate.h"
#include "platform/crypto_context.h"
#include "platform/native_pfx.h"

namespace tarvo::platform {
namespace {

using X509List = std::vector<OpenSslPtr<X509>>;
using KeyList = std::vector<OpenSslPtr<EVP_PKEY>>;

// Copies the bytes out, since they belong to the BIO and go with it.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

// The bags of a PFX, decrypted in our own library context so that RC2 and 3DES files open too. The library's own
// PKCS12_parse would decrypt in the default context, which lacks the legacy ciphers.
class PfxReader {
 public:
  // Keeps a reference, so the password must outlive the reader.
  PfxReader(const std::string& password) : password_(password) {}

  // Goes through the safes, plain or encrypted with the password, and collects certificates and
  // keys in file order. Stops at the first safe that does not open. A wrong password and damaged
  // content both give false, so the caller cannot tell them apart here.
  bool Read(PKCS12* pfx) {
    STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(pfx);
    if (!safes) return false;
    bool ok = true;
    for (int i = 0; ok && i < sk_PKCS7_num(safes); ++i) {
      PKCS7* safe = sk_PKCS7_value(safes, i);
      STACK_OF(PKCS12_SAFEBAG)* bags = nullptr;
      switch (OBJ_obj2nid(safe->type)) {
        case NID_pkcs7_data:
          bags = PKCS12_unpack_p7data(safe);
          break;
        case NID_pkcs7_encrypted:
          if (safe->d.encrypted && safe->d.encrypted->enc_data) {
            bags = static_cast<STACK_OF(PKCS12_SAFEBAG)*>(
                PKCS12_item_decrypt_d2i_ex(safe->d.encrypted->enc_data->algorithm, ASN1_ITEM_rptr(PKCS12_SAFEBAGS),
                                           password_.data(), static_cast<int>(password_.size()),
                                           safe->d.encrypted->enc_data->enc_data, 1, CryptoContext(), nullptr));
          }
          break;
        default:
          // Safes of other kinds, such as those encrypted to a public key, are passed over without
          // failing the file.
          continue;
      }
      ok = bags && ReadBags(bags);
      // What ReadBags collected has its own references or is a new object, so it survives the
      // bags.
      sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(safes, PKCS7_free);
    return ok;
  }

  X509List certificates;
  KeyList keys;

 private:
  // Calls itself for bags nested in bags. A key that does not decrypt fails the whole read, while
  // unknown bags and certificates that do not parse are skipped.
  bool ReadBags(const STACK_OF(PKCS12_SAFEBAG) * bags) {
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
      const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
      switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_keyBag:
          // The key info belongs to the bag, so AddKey must not free it; the decrypted one below
          // is ours and must be freed.
          AddKey(PKCS12_SAFEBAG_get0_p8inf(bag), false);
          break;
        case NID_pkcs8ShroudedKeyBag: {
          PKCS8_PRIV_KEY_INFO* info = PKCS12_decrypt_skey_ex(bag, password_.data(), static_cast<int>(password_.size()),
                                                             CryptoContext(), nullptr);
          if (!info) return false;
          AddKey(info, true);
          break;
        }
        case NID_certBag:
          if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate) {
            if (X509* certificate = PKCS12_SAFEBAG_get1_cert(bag)) certificates.emplace_back(certificate);
          }
          break;
        case NID_safeContentsBag:
          if (!ReadBags(PKCS12_SAFEBAG_get0_safes(bag))) return false;
          break;
        default:
          break;
      }
    }
    return true;
  }

  void AddKey(const PKCS8_PRIV_KEY_INFO* info, bool owned) {
    // A key that OpenSSL cannot convert is left out without an error; if it was the one needed,
    // OpenPfx ends with kNoPrivateKey.
    if (EVP_PKEY* key = info ? EVP_PKCS82PKEY_ex(info, CryptoContext(), nullptr) : nullptr) keys.emplace_back(key);
    if (owned) PKCS8_PRIV_KEY_INFO_free(const_cast<PKCS8_PRIV_KEY_INFO*>(info));
  }

  const std::string& password_;
};

// Signs in two passes: the first, without a buffer, asks for the largest size, and the second
// writes the signature. Anything that fails up to the size query counts as an unsupported digest.
std::string SignWith(EVP_PKEY* key, DigestAlgorithm algorithm, std::string_view bytes) {
  OpenSslPtr<EVP_MD_CTX> context(EVP_MD_CTX_new());
  // Belongs to `context` and is freed with it.
  EVP_PKEY_CTX* key_context = nullptr;
  size_t size = 0;
  if (!context ||
      EVP_DigestSignInit_ex(context.get(), &key_context, DigestName(algorithm), CryptoContext(), nullptr, key,
                            nullptr) != 1 ||
      (EVP_PKEY_is_a(key, "RSA") && EVP_PKEY_CTX_set_rsa_padding(key_context, RSA_PKCS1_PADDING) != 1) ||
      EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size()) != 1) {
    // OpenSSL's error queue belongs to the thread, so entries left there could be mistaken for the
    // failure of a later, unrelated call. The other methods clear it for the same reason.
    ERR_clear_error();
    throw CertificateError(CertificateError::kUnsupportedDigest,
                           std::string("A chave não assina com o digest ") + DigestName(algorithm));
  }
  std::string signature(size, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
    ERR_clear_error();
    throw CertificateError(CertificateError::kOther, "Falha ao assinar com a chave privada");
  }
  // The first size is an upper bound: an ECDSA signature on a 256-bit curve may take 72 bytes and
  // come out with 70 or 71.
  signature.resize(size);
  return signature;
}

// A certificate with its key, if it has one, and the others of its file. Nothing changes after
// construction but native_, which is made on first use under its own lock.
class OpenSslCertificate : public Certificate {
 public:
  OpenSslCertificate(OpenSslPtr<X509> certificate, OpenSslPtr<EVP_PKEY> key, X509List others)
      : certificate_(std::move(certificate)),
        key_(std::move(key)),
        others_(std::move(others)),
        der_(CertificateDer(certificate_.get())) {}

  const std::string& Der() const override { return der_; }

  // The certificate itself comes first, then the others in the order the file held them.
  std::vector<std::string> Bundle() const override {
    std::vector<std::string> bundle{der_};
    for (const auto& other : others_) bundle.push_back(CertificateDer(other.get()));
    return bundle;
  }

  const void* NativeContext() const override {
    if (!key_) return nullptr;
    // Held through the import, so that threads asking at the same time create one key container
    // and not several.
    std::lock_guard lock(native_lock_);
    if (!native_) {
      OpenSslPtr<BIO> blob(BIO_new(BIO_s_mem()));
      if (i2b_PrivateKey_bio(blob.get(), key_.get()) <= 0) {
        ERR_clear_error();
        throw CertificateError(CertificateError::kOther, "A chave privada não pôde ser passada ao sistema");
      }
      // If this throws, native_ stays empty and the next call tries again. Once set it is never
      // replaced, so the pointer returned holds as long as this object.
      native_ = ImportNativeKey(der_, BioText(blob.get()));
    }
    return native_.get();
  }

  PemCredentials ExportPem() const override {
    RequireKey();
    OpenSslPtr<BIO> certificates(BIO_new(BIO_s_mem()));
    OpenSslPtr<BIO> key(BIO_new(BIO_s_mem()));
    // The order matters to TLS, which expects the holder's certificate before those of its
    // issuers.
    PEM_write_bio_X509(certificates.get(), certificate_.get());
    for (const auto& other : others_) PEM_write_bio_X509(certificates.get(), other.get());
    // Without a cipher the key is written unencrypted, so the caller must wipe it after use, as
    // the curl transport does.
    PEM_write_bio_PrivateKey(key.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {BioText(certificates.get()), BioText(key.get())};
  }

  std::string ExportPfx(std::string_view password) const override {
    RequireKey();
    STACK_OF(X509)* chain = sk_X509_new_null();
    for (const auto& other : others_) sk_X509_push(chain, other.get());
    // The view need not end in a zero byte, which c_str() guarantees.
    const std::string pass(password);
    PKCS12* pfx = PKCS12_create_ex(pass.c_str(), nullptr, key_.get(), certificate_.get(), chain, 0, 0, 0, 0, 0,
                                   CryptoContext(), nullptr);
    // Frees the list alone; its certificates were added without a reference of their own and still
    // belong to others_.
    sk_X509_free(chain);
    if (!pfx) {
      ERR_clear_error();
      throw CertificateError(CertificateError::kOther, "Falha ao exportar o certificado em PFX");
    }
    OpenSslPtr<PKCS12> owned(pfx);
    unsigned char* bytes = nullptr;
    const int size = i2d_PKCS12(pfx, &bytes);
    std::string result(reinterpret_cast<const char*>(bytes), size > 0 ? size : 0);
    // i2d_PKCS12 allocated the buffer because it was given a null pointer, so it goes back to
    // OpenSSL.
    OPENSSL_free(bytes);
    return result;
  }

  std::string Sign(DigestAlgorithm algorithm, std::string_view bytes) const override {
    RequireKey();
    return SignWith(key_.get(), algorithm, bytes);
  }

  EVP_PKEY* PublicKey() const { return X509_get0_pubkey(certificate_.get()); }

 private:
  void RequireKey() const {
    if (!key_) throw CertificateError(CertificateError::kNoPrivateKey, "O certificado não tem chave privada");
  }

  OpenSslPtr<X509> certificate_;
  OpenSslPtr<EVP_PKEY> key_;
  X509List others_;
  // Must stay declared after certificate_: members are initialized in this order, and der_ is
  // computed from it.
  std::string der_;
  mutable std::mutex native_lock_;
  mutable std::shared_ptr<const void> native_;
};

// A file without a MAC passes, and the password is then judged by whether the reader can decrypt
// with it.
bool MacMatches(PKCS12* pfx, const std::string& password) {
  if (!PKCS12_mac_present(pfx)) return true;
  return PKCS12_verify_mac(pfx, password.data(), static_cast<int>(password.size())) == 1;
}

}  // namespace

// Parses the file, checks the password against its MAC, reads its content and pairs a key with its
// certificate. The first certificate that matches any of the keys is chosen; keys left over are
// dropped.
CertificatePtr OpenPfx(std::string_view pfx, std::string_view password) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(pfx.data());
  OpenSslPtr<PKCS12> parsed(d2i_PKCS12(nullptr, &bytes, static_cast<long>(pfx.size())));
  if (!parsed) {
    ERR_clear_error();
    throw CertificateError(CertificateError::kNotPfx, "Os dados informados não são um PFX válido");
  }
  const std::string pass(password);
  if (!MacMatches(parsed.get(), pass)) {
    ERR_clear_error();
    throw CertificateError(CertificateError::kWrongPassword, "A senha do PFX está errada");
  }
  PfxReader reader(pass);
  if (!reader.Read(parsed.get())) {
    ERR_clear_error();
    throw CertificateError(CertificateError::kWrongPassword, "A senha do PFX está errada");
  }
  // With an authority, an intermediate and the holder's certificate in the file and one key, the
  // first two do not match, the third is chosen, and the other two become `others` in that order.
  for (size_t i = 0; i < reader.certificates.size(); ++i) {
    for (auto& key : reader.keys) {
      if (X509_check_private_key(reader.certificates[i].get(), key.get()) != 1) continue;
      OpenSslPtr<X509> certificate = std::move(reader.certificates[i]);
      X509List others;
      for (auto& other : reader.certificates) {
        // The chosen certificate was moved out above, so its place is null and is skipped.
        if (other) others.push_back(std::move(other));
      }
      ERR_clear_error();
      return std::make_shared<OpenSslCertificate>(std::move(certificate), std::move(key), std::move(others));
    }
  }
  ERR_clear_error();
  throw CertificateError(CertificateError::kNoPrivateKey, "O PFX não tem certificado com a sua chave privada");
}

CertificatePtr OpenPublicCertificate(std::string_view der) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  OpenSslPtr<X509> certificate(d2i_X509(nullptr, &bytes, static_cast<long>(der.size())));
  // d2i_X509 moves the pointer past what it read, so bytes after the certificate make the input
  // invalid. Bad input gives null here, where OpenPfx throws.
  if (!certificate || bytes != reinterpret_cast<const unsigned char*>(der.data() + der.size())) {
    ERR_clear_error();
    return nullptr;
  }
  return std::make_shared<OpenSslCertificate>(std::move(certificate), nullptr, X509List{});
}

// Works from the DER, so any kind of Certificate will do, with or without a key. A wrong
// signature, an unreadable certificate and an unsupported digest all give false, and OpenSSL's
// errors are discarded.
bool VerifySignature(const Certificate& certificate, DigestAlgorithm algorithm, std::string_view bytes,
                     std::string_view signature) {
  const auto* der = reinterpret_cast<const unsigned char*>(certificate.Der().data());
  OpenSslPtr<X509> parsed(d2i_X509(nullptr, &der, static_cast<long>(certificate.Der().size())));
  // Borrowed from `parsed`, which must live until the verification is over.
  EVP_PKEY* key = parsed ? X509_get0_pubkey(parsed.get()) : nullptr;
  OpenSslPtr<EVP_MD_CTX> context(EVP_MD_CTX_new());
  EVP_PKEY_CTX* key_context = nullptr;
  const bool verified =
      key && context &&
      EVP_DigestVerifyInit_ex(context.get(), &key_context, DigestName(algorithm), CryptoContext(), nullptr, key,
                              nullptr) == 1 &&
      (!EVP_PKEY_is_a(key, "RSA") || EVP_PKEY_CTX_set_rsa_padding(key_context, RSA_PKCS1_PADDING) == 1) &&
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
  ERR_clear_error();
  return verified;
}

}  // namespace tarvo::platform
